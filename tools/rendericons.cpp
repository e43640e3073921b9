// Build tool: writes the program icon as PNG files in the freedesktop icon sizes, for the desktop
// entry that the install step can add. Usage: veltrin-render-icons OUTPUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "ui/pictures.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: veltrin-render-icons OUTPUT_FOLDER\n");
        return 2;
    }
    // Drawing needs no screen: the build may run where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!out.mkpath(folder) ||
            !veltrin::programPictureAt(size).save(out.filePath(folder + "/veltrin-briefing-editor.png"))) {
            std::fprintf(stderr, "veltrin-render-icons: cannot write the %dx%d icon\n", size, size);
            return 1;
        }
    }
    return 0;
}
