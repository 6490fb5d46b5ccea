#pragma once
// Private to the drawing layer: where an object's making asks the test
// switch of FailureInjection.h whether it fails.

namespace Gdiplus::detail {

// Counts one object made and answers whether the switch makes it fail.
// False at once while the switch is off.
bool MakingFails();

}  // namespace Gdiplus::detail
