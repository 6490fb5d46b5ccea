#pragma once
// A switch for tests: makes the drawing layer fail to make its objects as it
// would when memory runs out. Off unless a test turns it on; while off,
// making an object costs one relaxed atomic read more.
//
// The objects counted are bitmaps (made, decoded or cloned), graphics,
// paths, brushes, pens and fonts. The one that fails is made invalid, as a
// real allocation failure leaves it, and answers OutOfMemory.

namespace Gdiplus::injection {

// From now on counts the objects made, in every thread, and makes the nth
// of them (1 = the next) fail. 0 counts without failing any.
void FailNthObject(long nth);

// From now on counts the objects made and makes every one of them fail, as
// while memory stays short.
void FailEveryObject();

// Turns the switch off; the count stays readable.
void StopFailing();

// The objects counted since FailNthObject was last called.
long ObjectsCounted();

}  // namespace Gdiplus::injection
