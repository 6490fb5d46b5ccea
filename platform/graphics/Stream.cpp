/*
 * Implements the in-memory stream. SHCreateMemStream copies the caller's bytes into a new stream
 * holding one reference. Read and Seek share a single position over those bytes, and Release
 * deletes the stream when the atomic count reaches zero.
 */
#include "platform/graphics/Stream.h"

#include <cstring>
#include <new>

namespace Gdiplus {

IStream::IStream(std::vector<BYTE> data) : bytes(std::move(data)) {}

IStream::~IStream() = default;

ULONG IStream::AddRef() { return ++references; }

ULONG IStream::Release() {
  // The count is kept in a local because no member may be read after delete this.
  const ULONG left = --references;
  if (left == 0) delete this;
  return left;
}

HRESULT IStream::Read(void* buffer, ULONG count, ULONG* bytesRead) {
  if (buffer == nullptr && count > 0) return E_INVALIDARG;
  // Seek may leave the position past the end; nothing is then available and Read copies no bytes.
  const ULONGLONG available = position < bytes.size() ? bytes.size() - position : 0;
  const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(count, available));
  if (n > 0) std::memcpy(buffer, bytes.data() + position, n);
  position += n;
  if (bytesRead != nullptr) *bytesRead = n;
  // A short read, including one at or past the end, answers S_FALSE with the count actually read.
  return n == count ? S_OK : S_FALSE;
}

HRESULT IStream::Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) {
  LONGLONG base = 0;
  switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position); break;
    case STREAM_SEEK_END: base = static_cast<LONGLONG>(bytes.size()); break;
    default: return E_INVALIDARG;
  }
  LONGLONG target = 0;
  // A sum that overflows, or a target before the start, is refused and leaves the position
  // unchanged.
  if (__builtin_add_overflow(base, move, &target) || target < 0) return E_INVALIDARG;
  position = static_cast<ULONGLONG>(target);
  if (newPosition != nullptr) *newPosition = position;
  return S_OK;
}

IStream* SHCreateMemStream(const BYTE* init, UINT size) {
  if (init == nullptr && size > 0) return nullptr;
  try {
    std::vector<BYTE> copy(init, init + size);
    return new IStream(std::move(copy));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace Gdiplus
