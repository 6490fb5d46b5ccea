#pragma once
// Private to the window layer: the boundary between Qt's logical pixels and
// the device pixels that the layer's callers see. Like a DPI-aware program,
// callers get client rectangles, window rectangles, positions and text
// extents in device pixels; widgets keep their geometry in logical pixels,
// which Qt lays out and scales by the screen's device pixel ratio. At a
// ratio of 1 the two are the same numbers.

#include <QPoint>
#include <QRect>

#include "platform/window/WinUser.h"

class QWidget;

// Device pixels per logical pixel on the screen the widget shows on; for a
// null widget, the primary screen's. 1 without a GUI application.
double DeviceScale(const QWidget* widget);

// A length or coordinate in device pixels, rounded to the nearest.
int ToDevice(int logical, double scale);
// A length or coordinate in logical pixels, rounded to the nearest. For any
// logical value v and scale >= 1, ToLogical(ToDevice(v)) == v.
int ToLogical(int device, double scale);
// A position, whole or with fractions of a logical pixel (as the pointer
// reports it), rounded as ToDevice rounds.
QPoint ToDevice(QPointF logical, double scale);
QPoint ToLogical(QPoint device, double scale);
// A rectangle's edges, each converted on its own: rectangles that share an
// edge keep sharing it.
RECT ToDeviceRect(const QRect& logical, double scale);
// The same position as the layer's POINT: no conversion, the units stay.
inline POINT ToPoint(QPoint p) { return POINT{p.x(), p.y()}; }
// a + b, kept in int's range.
int SaturatedSum(int a, int b);
// The rectangle moved by offset, its edges kept in int's range.
RECT MovedBy(const RECT& rect, QPoint offset);

// The smallest logical edge whose device edge is at or beyond the device
// edge given: a window that ends there holds every device pixel asked for.
int ToLogicalEdgeAtOrBeyond(int device, double scale);

// ---- Widgets in device pixels
// One rule for every rectangle, position and size the layer hands out or
// takes: a widget's edges are measured in logical pixels from its top-level
// window's client origin and each converted on its own (ToDevice), and that
// origin's place on the screen is converted the same way. Sizes are
// differences of converted edges, so a frameless child's window and client
// rectangles are the same size, and windows that share an edge in logical
// pixels share it in device pixels. Main thread only.

// The client area's size: {0, 0, width, height}.
RECT DeviceClientSize(const QWidget* widget);
// The window's rectangle on the screen: a top-level window's with its frame.
RECT DeviceWindowRect(const QWidget* widget);
// The client area's origin on the screen.
QPoint DeviceClientOrigin(const QWidget* widget);
// A position in the widget's logical pixels (fractions included, as the
// pointer reports them), from its client origin.
QPoint ToDeviceClientPoint(const QWidget* widget, QPointF logical);
// A rectangle in device pixels from the client origin of parent (from the
// screen's origin when parent is null) in logical pixels from the same
// origin: left and top rounded to the nearest edge, right and bottom to the
// nearest edge at or beyond them. A rectangle these functions handed out
// comes back as the logical one it came from.
QRect ToLogicalRectIn(const QWidget* parent, const RECT& device, double scale);
// The logical pixels of the widget (its own coordinates) that cover every
// device pixel of the rectangle, given from its client origin (edges rounded
// outwards): what must be repainted for it.
QRect CoveringLogicalRect(const QWidget* widget, const RECT& device);
