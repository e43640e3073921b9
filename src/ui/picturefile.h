// Reading a picture file whole, as the map takes it.
#pragma once

#include <QImage>
#include <QString>

namespace veltrin {

// The picture in the file, or a null image when it cannot be read. A bitmap whose pixel rows are
// cut off (a copy broken off, a file the disk lost part of) is no picture either: the toolkit's
// reader stops quietly at the file's end and leaves the rows it never read as whatever memory
// held. Other formats are read as the toolkit reads them.
QImage readPictureFile(const QString& path);

}  // namespace veltrin
