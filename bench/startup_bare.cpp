// The toolkit's floor for the start-up figures: a bare QMainWindow of the editor's size, shown
// and ended after its first paint, as startup_editor is.
#include <QApplication>
#include <QMainWindow>

#include "firstpaint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    window.resize(586, 454);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
