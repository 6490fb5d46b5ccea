#pragma once
// A card-like picture for the turned-image kernel's tests and benchmark: a
// translucent dark ring with white ticks and a letter, smooth edges, a
// transparent centre and corners; premultiplied ARGB32. Needs a
// QGuiApplication (for the letter's font).

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::test {

// The ring's outer and inner radius for a card of that size.
inline double TurnCardOuterRadius(int width, int height) { return std::min(width, height) * 0.45; }
inline double TurnCardInnerRadius(int width, int height) { return TurnCardOuterRadius(width, height) * 0.6; }

inline QImage TurnCard(int width, int height) {
  QImage card(width, height, QImage::Format_ARGB32_Premultiplied);
  card.fill(Qt::transparent);
  QPainter painter(&card);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width / 2.0, height / 2.0);
  const double radius = TurnCardOuterRadius(width, height);
  QPainterPath ring;
  ring.addEllipse(centre, radius, radius);
  const double inner = TurnCardInnerRadius(width, height);
  ring.addEllipse(centre, inner, inner);
  painter.fillPath(ring, QColor(30, 30, 40, 230));
  painter.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.0, radius / 60)));
  for (int tick = 0; tick < 72; ++tick) {
    const double a = tick * 5 * std::numbers::pi / 180;
    const QPointF outward(std::sin(a), -std::cos(a));
    painter.drawLine(centre + outward * radius * (tick % 6 == 0 ? 0.78 : 0.88), centre + outward * radius * 0.97);
  }
  QFont font;
  font.setPixelSize(std::max(4, static_cast<int>(radius / 6)));
  painter.setFont(font);
  painter.setPen(QColor(250, 200, 60));
  painter.drawText(QRectF(centre.x() - radius, centre.y() - radius * 0.78, radius * 2, radius * 0.3), Qt::AlignCenter,
                   QStringLiteral("N"));
  return card;
}

}  // namespace orvane::test
