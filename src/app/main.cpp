// The executable: the Veltrin Briefing Editor's main window, or its headless command line when
// started with one of the command line's options.
#include <QApplication>

#include "app/commandline.h"
#include "ui/frmmain.h"
#include "veltrin/version.h"

int main(int argc, char* argv[])
{
    // Decided before any application object exists: the command line must run without a display.
    if (veltrin::isCommandLine(argc, argv))
        return veltrin::runCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(veltrin::ProgramName);
    QApplication::setApplicationVersion(veltrin::ProgramVersion);
    // Ties the window to the desktop entry that the install step can add.
    QGuiApplication::setDesktopFileName("veltrin-briefing-editor");
    veltrin::frmMain window;
    window.show();
    window.offerRecovery();
    return app.exec();
}
