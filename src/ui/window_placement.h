#pragma once
// Window positions: twips (the unit of the settings file) and pixels, and
// bringing back a window whose saved place lies off every screen.

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;
#include "platform/twips.h"

namespace tekora {

// A control's place given in twips: (left, top, width, height) in pixels.
QRect twipsRect(int left, int top, int width, int height);

// A window counts as on a screen when its top-left corner lies on that screen
// with at least this much of the window (or all of it, if it is smaller) to
// the right and below on the same screen: its caption and the start of its
// menu bar ("ﾌｧｲﾙ") can be reached with the mouse.
inline constexpr int kMinVisiblePixels = 32;

// The top-left corner at which `window` should be placed: its own when it is on
// one of `screens`, otherwise the nearest place on the screen nearest to it,
// fitting the window into that screen where it can. A window larger than the
// screen keeps its top-left corner on it. No screens: unchanged.
QPoint placeOnScreens(const QRect& window, const QList<QRect>& screens);
// The same with the available areas of QGuiApplication::screens().
QPoint placeOnScreen(const QRect& window);

// A window's place and size to keep between runs: its normal geometry when
// it is maximised.
QRect keptPlacement(const QWidget& window);
// Brings a kept place back, the size fitted to the screen and the window
// moved onto one when the rectangle lies off them all.
void restorePlacement(QWidget& window, const QRect& kept);
// Where a window of `size` first opens beside `anchor`: to its right, so that
// both show, but whole on the anchor's screen where that side is too narrow.
QRect placementBeside(const QWidget& anchor, QSize size);

}  // namespace tekora
