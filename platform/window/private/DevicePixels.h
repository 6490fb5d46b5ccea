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
QRect ToLogicalRect(const RECT& device, double scale);
// The logical pixels that cover every device pixel of the rectangle (edges
// rounded outwards): what must be repainted for it.
QRect CoveringLogicalRect(const RECT& device, double scale);
