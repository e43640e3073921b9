// The editor's start-up as its executable does it (application, main window, show), ended after
// the window's first paint: the whole-process start-up time and peak memory of the editor.
#include <QApplication>

#include "firstpaint.h"
#include "ui/frmmain.h"
#include "veltrin/version.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(veltrin::ProgramName);
    QApplication::setApplicationVersion(veltrin::ProgramVersion);
    veltrin::frmMain window;
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
