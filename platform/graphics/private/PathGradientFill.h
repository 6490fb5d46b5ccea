#pragma once
// Private: filling an area with a path gradient, which the painter has no brush for.

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "platform/graphics/private/Bridge.h"

namespace Gdiplus::detail {

// Fills area (world coordinates) on the painter with the gradient of the
// brush; coverage maps world coordinates to the device pixels the area
// covers, sampling to the device pixel centres its colours are taken at. The
// surround colours on the brush's outline blending into the centre colour at
// the centre point. Nothing is painted outside the brush's outline.
//
// How: a fan of triangles from the centre point to the flattened outline is
// drawn, each with the linear gradient from its apex to its base edge (which
// is exact, since the colour is constant along lines parallel to the edge),
// into an off-screen tile in device pixels; the area, clipped to the
// outline, is then filled with that tile with the painter's own edge quality.
void FillPathGradient(QPainter& painter, const QTransform& coverage, const QTransform& sampling,
                      const QPainterPath& area,
                      const PathGradientData& brush, bool antialias);

}  // namespace Gdiplus::detail
