#pragma once
// The common base of every object of the drawing layer: it keeps the object's
// last failure and counts the objects alive, so that tests can prove that a
// path frees everything it makes.

#include "platform/graphics/GdiplusTypes.h"

namespace Gdiplus {

class GdiplusBase {
 public:
  GdiplusBase(const GdiplusBase&) = delete;
  GdiplusBase& operator=(const GdiplusBase&) = delete;

  // The most recent failure since the previous call, or Ok; reading it resets it.
  Status GetLastStatus() const {
    Status last = lastResult;
    lastResult = Ok;
    return last;
  }

 protected:
  GdiplusBase();
  struct LibraryOwned {};
  // For the few objects that belong to the layer itself and live for the
  // whole process (the generic string formats); they are not counted.
  explicit GdiplusBase(LibraryOwned) : counted(false) {}
  ~GdiplusBase();

  // Records a failure as the last status and hands the status back.
  Status SetStatus(Status status) const {
    if (status != Ok) lastResult = status;
    return status;
  }

 private:
  mutable Status lastResult = Ok;
  bool counted = true;
};

// Objects of the layer alive now, in every thread (streams included).
long LiveObjectCount();

}  // namespace Gdiplus
