#pragma once
// A reference-counted, read-only stream over a private copy of some bytes:
// the part of COM's IStream that image decoding needs. A bitmap decoded from
// a stream holds a reference to it, so the bytes live as long as the bitmap.

#include <atomic>
#include <vector>

#include "platform/graphics/GdiplusBase.h"

namespace Gdiplus {

enum StreamSeekOrigin : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

class IStream : public GdiplusBase {
 public:
  ULONG AddRef();
  ULONG Release();  // deletes the stream when the last reference goes

  HRESULT Read(void* buffer, ULONG count, ULONG* bytesRead);
  HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition);
  ULONGLONG Size() const { return bytes.size(); }

 private:
  friend IStream* SHCreateMemStream(const BYTE* init, UINT size);
  friend struct Bridge;
  explicit IStream(std::vector<BYTE> bytes);
  ~IStream();

  std::vector<BYTE> bytes;
  ULONGLONG position = 0;
  std::atomic<ULONG> references{1};
};

// A new stream over a copy of size bytes at init (init may be null when size
// is 0), with one reference for the caller; null when memory runs out.
IStream* SHCreateMemStream(const BYTE* init, UINT size);

}  // namespace Gdiplus
