/*
 * Places each line of a string in a layout rectangle and returns the lines with their baseline
 * origins and the box they cover. Lines are split on newlines, and a trailing carriage return is
 * dropped from each. Alignment fractions of 0, 0.5 and 1 shift each line across and the whole
 * block down.
 */
#include "platform/graphics/private/TextLayout.h"

#include <QStringList>
#include <algorithm>

namespace Gdiplus::detail {

namespace {

double AlignmentFraction(StringAlignment alignment) {
  switch (alignment) {
    case StringAlignmentCenter: return 0.5;
    case StringAlignmentFar: return 1.0;
    default: return 0.0;
  }
}

QString WithoutTrailingSpaces(const QString& line) {
  qsizetype end = line.size();
  while (end > 0 && line[end - 1].isSpace()) --end;
  return line.left(end);
}

}  // namespace

TextBlock LayOutText(const QString& text, const QFontMetricsF& metrics, double ascent,
                     double lineHeight, const QRectF& layout, const StringFormat& format) {
  TextBlock block;
  // Splitting an empty string would give one empty line, so empty text gives no lines and a block
  // of zero height.
  QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);

  const bool measureSpaces = format.GetFormatFlags() & StringFormatFlagsMeasureTrailingSpaces;
  const double across = AlignmentFraction(format.GetAlignment());
  const double down = AlignmentFraction(format.GetLineAlignment());
  const double blockHeight = lines.size() * lineHeight;
  // With no height, the rectangle's top is the anchor; for example, Center with 2 lines of 10
  // starts the block 10 above y.
  const double top = layout.height() > 0 ? layout.y() + (layout.height() - blockHeight) * down
                                         : layout.y() - blockHeight * down;

  double left = layout.x(), right = layout.x();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString measured = measureSpaces ? lines[i] : WithoutTrailingSpaces(lines[i]);
    const double width = metrics.horizontalAdvance(measured);
    const double x = layout.width() > 0 ? layout.x() + (layout.width() - width) * across
                                        : layout.x() - width * across;
    block.lines.push_back({lines[i], QPointF(x, top + ascent + i * lineHeight)});
    // The first line seeds both edges, so the box does not start from layout.x.
    if (i == 0) left = x, right = x + width;
    left = std::min(left, x);
    right = std::max(right, x + width);
  }
  block.box = QRectF(left, top, right - left, blockHeight);
  return block;
}

}  // namespace Gdiplus::detail
