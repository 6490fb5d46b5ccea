#pragma once
// Private to the drawing layer: large resampled image draws, in bands of
// whole device rows.
//
// Qt's raster engine hands a draw of more than about a hundred rows to its
// shared thread pool in segments and waits for them. For draws the size of a
// gauge that hand-over costs more than it saves (each wake-up of a pool
// thread is a kernel round trip). So the layer hands at most one half of a
// large draw to one pool thread, where the engine never splits a draw again,
// and draws the other half itself in bands small enough that the engine does
// not split them either.
//
// Every band is whole device rows. The engine starts each span where the
// drawn shape or the device begins, and where a span starts and ends decides
// how the engine samples along it; cutting rows only never moves either, so
// a banded draw has the pixels of the same draw made at once.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <functional>
#include <optional>

namespace Gdiplus::detail {

// What a second painter on the same pixels needs to draw as painter does.
struct SharedTarget {
  QImage* pixels = nullptr;             // the bitmap painter draws on
  std::optional<QRegion> clip;          // the graphics' clip, in device pixels
};

// Calls draw with painter, restricted to the device rows of rows (and
// whatever painter clips already), in bands. When target.pixels is set and
// the rows are many, half of them are drawn on one pool thread with a painter
// of its own on the same pixels, set up as painter is (hints, composition
// mode, opacity, transform, clip); the call returns when both halves are
// drawn. draw must only draw, the same way whichever painter it gets.
void DrawInRowBands(QPainter& painter, const SharedTarget& target, const QRect& rows,
                    const std::function<void(QPainter&)>& draw);

}  // namespace Gdiplus::detail
