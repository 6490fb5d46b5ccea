#pragma once
// Private: where GDI+ puts the lines of a string in a layout rectangle.

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <vector>

#include "platform/graphics/StringFormat.h"

namespace Gdiplus::detail {

struct TextLine {
  QString text;
  QPointF baselineStart;  // where the painter draws the line
};

struct TextBlock {
  std::vector<TextLine> lines;
  QRectF box;  // what MeasureString reports
};

// Lines break at line feeds only (no word wrapping). Each line is as wide as
// its advances, trailing spaces left out unless the format measures them, and
// one cell (ascent + descent) high. The alignments place each line along the
// rectangle's width and the block along its height; a rectangle without width
// (or height) aligns about its left (or top) edge instead: Center centres on
// it, Far ends at it.
TextBlock LayOutText(const QString& text, const QFontMetricsF& metrics, double ascent,
                     double lineHeight, const QRectF& layout, const StringFormat& format);

}  // namespace Gdiplus::detail
