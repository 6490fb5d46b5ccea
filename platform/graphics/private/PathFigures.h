#pragma once
// Private: reading a painter path as GDI+ sees it, a list of figures of points.

#include <QPainterPath>
#include <vector>

#include "platform/graphics/GdiplusTypes.h"

namespace Gdiplus {

// The number of points GDI+ would count: a closed polygon does not count its
// closing point twice.
INT PathPointCount(const QPainterPath& path);

// The centroid of the area the path encloses (the middle of its bounds when
// it encloses none): the default centre of a path gradient.
PointF PointCentroid(const QPainterPath& path);

struct OutlineVertex {
  QPointF point;
  ARGB color;
};

// Each figure of the path as a closed polygon of vertices: curves flattened
// finely, every vertex coloured by the surround colour of the path point it
// comes from (the last colour repeats); along a curve the colour runs from
// the colour of its start point to that of its end point.
std::vector<std::vector<OutlineVertex>> FlattenWithColors(const QPainterPath& path,
                                                          const std::vector<ARGB>& colors);

}  // namespace Gdiplus
