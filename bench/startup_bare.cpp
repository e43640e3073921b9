// The toolkit's floor for the start-up figures: a bare QMainWindow of the editor's size, shown
// and ended after its first paint, as startup_editor is. With --stay it stays until it is ended
// (startup_map ends it when the X server maps its window); with --menu it has a menu bar with
// one menu, so that it measures a text before it is shown, as every window with a caption does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "firstpaint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    if (QCoreApplication::arguments().contains("--menu"))
        window.menuBar()->addMenu("&File");
    window.resize(586, 454);
    QuitAfterFirstPaint quit;
    if (!QCoreApplication::arguments().contains("--stay"))
        window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
