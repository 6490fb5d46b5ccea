#pragma once
// Private: reading a path's points as GDI+ keeps them, figure by figure.

#include <vector>

#include "platform/graphics/private/Bridge.h"

namespace Gdiplus {

// The centroid of the area the path encloses (the middle of its points when
// it encloses none): the default centre of a path gradient.
PointF PointCentroid(const detail::PathData& path);

struct OutlineVertex {
  QPointF point;
  ARGB color;
};

// Each figure of the path as a closed polygon of vertices: curves flattened
// finely, every vertex coloured by the surround colour of the path point it
// comes from (the last colour repeats); along a curve the colour runs from
// the colour of its start point to that of its end point.
std::vector<std::vector<OutlineVertex>> FlattenWithColors(const detail::PathData& path,
                                                          const std::vector<ARGB>& colors);

}  // namespace Gdiplus
