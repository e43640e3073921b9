// A picture file read whole.
#include "ui/picturefile.h"

#include <QFile>
#include <QImageReader>

namespace veltrin {

namespace {

// A file that notes when a read gets less than was asked for: the bitmap reader asks for exactly
// the rows the header announces, so a shortfall means the file ends before its picture does.
class ShortReadFile : public QFile {
public:
    using QFile::QFile;
    bool ranShort() const { return ranShort_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 read = QFile::readData(data, maxSize);
        if (read < maxSize)
            ranShort_ = true;
        return read;
    }

private:
    bool ranShort_ = false;
};

}  // namespace

QImage readPictureFile(const QString& path)
{
    ShortReadFile file(path);
    // Unbuffered, so that every read the bitmap reader makes reaches the file as it was asked.
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.peek(2) == "BM") {
        QImageReader reader(&file, "bmp");
        const QImage picture = reader.read();
        return file.ranShort() ? QImage() : picture;
    }
    return QImageReader(path).read();
}

}  // namespace veltrin
