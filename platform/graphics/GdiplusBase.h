#pragma once
// The common base of every object of the drawing layer: it keeps the object's
// last failure and, for an object whose making failed, that failure (the
// object is broken), and counts the objects alive, so that tests can prove
// that a path frees everything it makes.

#include "platform/graphics/GdiplusTypes.h"

namespace Gdiplus {

class GdiplusBase {
 public:
  GdiplusBase(const GdiplusBase&) = delete;
  GdiplusBase& operator=(const GdiplusBase&) = delete;

  // The most recent failure since the previous call, or Ok; reading it resets
  // it. A broken object always answers the failure that broke it.
  Status GetLastStatus() const {
    Status last = lastResult;
    lastResult = Ok;
    return broken != Ok ? broken : last;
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

  // Marks the object broken: its construction failed with this status. From
  // then on every call answers it, changes nothing and draws nothing; calls
  // that answer a value answer their type's empty one.
  Status SetBroken(Status status) {
    broken = status;
    return SetStatus(status);
  }
  // The failure that broke the object; Ok for a good object.
  Status Broken() const { return broken; }
  // True, with the object broken as by a failed allocation, when the test
  // switch of FailureInjection.h fails this object's making. Called first by
  // the constructors of bitmaps, graphics, paths, brushes, pens and fonts.
  bool MakingFailed();

 private:
  friend struct Bridge;
  mutable Status lastResult = Ok;
  Status broken = Ok;
  bool counted = true;
};

// Objects of the layer alive now, in every thread (streams included).
long LiveObjectCount();

}  // namespace Gdiplus
