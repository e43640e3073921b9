// Where a tool window (the check, the preview) opens: beside the main window, on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace veltrin {

// The top-left corner for a tool window of `size` beside the window framed by `main`, `gap`
// apart: on the right where the screen's `room` has space for it, else on the left, else over
// the main window's edge on the side with more room; always inside the room as far as the tool
// fits in it. An invalid room (no screen known) puts it on the right.
QPoint besideOf(const QRect& main, const QSize& size, const QRect& room, int gap);

}  // namespace veltrin
