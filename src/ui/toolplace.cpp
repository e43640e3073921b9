// Placing a tool window beside the main window.
#include "ui/toolplace.h"

#include <algorithm>

namespace veltrin {

QPoint besideOf(const QRect& main, const QSize& size, const QRect& room, int gap)
{
    const int right = main.right() + 1 + gap;
    const int left = main.left() - gap - size.width();
    QPoint at(right, main.top());
    if (!room.isValid())
        return at;
    const int roomRight = room.right() + 1;
    if (right + size.width() <= roomRight)
        at.setX(right);
    else if (left >= room.left())
        at.setX(left);
    else
        // Neither side has room: over the edge of the main window that has more space beside it.
        at.setX(roomRight - main.right() - 1 >= main.left() - room.left() ? roomRight - size.width()
                                                                          : room.left());
    // Inside the room; a tool larger than the screen keeps its top-left corner on it.
    at.setX(std::max(room.left(), std::min(at.x(), roomRight - size.width())));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height())));
    return at;
}

}  // namespace veltrin
