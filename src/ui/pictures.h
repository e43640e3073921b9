// The program's own pictures, drawn at run time: the three objective markers and the 32 x 32
// program icon. Nothing is loaded from outside the program.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace veltrin {

inline constexpr int MarkerSize = 32;

// The marker of one colour (0 green, 1 yellow, 2 red): a ring with a diagonal cross inside and
// small marks at the corners, pure colour outlined in black, transparent elsewhere. The picture's
// pixel (16, 16) marks the objective's place.
QPixmap markerPicture(int color);

// The About box's 32 x 32 picture, the same drawing at any size (for the desktop's icon sizes),
// and the window icon in several sizes.
QPixmap programPicture();
QImage programPictureAt(int size);
QIcon programIcon();

}  // namespace veltrin
