// Tool: draws the main window as a user sees it with a project open and its map imported, for the
// README's picture. Run by tools/make-screenshot.sh in an X server of its own.
// Usage: veltrin-window-shot FOLDER PROJECT MAP OUTPUT.png
#include <QApplication>
#include <QImageReader>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "projectfile/projectfile.h"
#include "ui/codepage.h"
#include "ui/frmmain.h"
#include "ui/qtplatform.h"

namespace {

// The window's own boxes and pointer, with the given folder as the program folder.
class FolderPlatform : public veltrin::QtPlatform {
public:
    explicit FolderPlatform(std::string folder) : folder_(std::move(folder)) {}
    std::string programFolder() const override { return folder_; }

private:
    std::string folder_;
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: veltrin-window-shot FOLDER PROJECT MAP OUTPUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    FolderPlatform platform(argv[1]);
    veltrin::frmMain window(&platform);

    // What Open and Import Map do with the chosen files.
    if (LoadBriefing(window.document(), platform, argv[2]) == veltrin::LoadOutcome::Failed)
        return 1;
    window.ListActions();
    window.DispAction(window.document().CurAction);
    QImageReader reader(veltrin::fromFileSystem(std::string(argv[1]) + "/" + argv[3]));
    const QImage map = reader.read();
    if (map.isNull()) {
        std::fprintf(stderr, "veltrin-window-shot: cannot read the map %s\n", argv[3]);
        return 1;
    }
    window.setMapPicture(QPixmap::fromImage(map));

    // The first objective selected, so that its marker shows on the map.
    auto* list = window.findChild<QListWidget*>("lstActions");
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith("Objective")) {
            list->setCurrentRow(row);
            break;
        }
    }
    // Drawn once the window is on the screen and its first paint has settled.
    window.show();
    int result = 0;
    QTimer::singleShot(300, [&] {
        if (!window.grab().save(QString::fromLocal8Bit(argv[4]))) {
            std::fprintf(stderr, "veltrin-window-shot: cannot write %s\n", argv[4]);
            result = 1;
        }
        app.quit();
    });
    app.exec();
    return result;
}
