#pragma once
// A picture that exercises the drawing layer: a bevelled disc of gradients,
// a path gradient, dashed outlines and centred text.

#include "platform/graphics/Gdiplus.h"

// A new bitmap of the given size holding the picture, owned by the caller;
// null when the bitmap cannot be made.
Gdiplus::Bitmap* DrawTestPicture(int width, int height);
