// The executable: the Veltrin Briefing Editor's main window, with the project given on the
// command line when there is one, or its headless command line when started with one of the
// command line's options.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "app/commandline.h"
#include "ui/codepage.h"
#include "ui/frmmain.h"
#include "ui/recoveryfile.h"
#include "veltrin/version.h"

int main(int argc, char* argv[])
{
    // Decided before any application object exists: the command line and a usage error must be
    // told without a display.
    const veltrin::StartUp start = veltrin::decideStartUp(argc, argv);
    switch (start.kind) {
    case veltrin::StartUp::Kind::CommandLine:
        return veltrin::runCommandLine(argc, argv);
    case veltrin::StartUp::Kind::UsageError:
        return veltrin::usageError(start.problem);
    case veltrin::StartUp::Kind::Window:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(veltrin::ProgramName);
    QApplication::setApplicationVersion(veltrin::ProgramVersion);
    // Ties the window to the desktop entry that the install step can add.
    QGuiApplication::setDesktopFileName("veltrin-briefing-editor");
    veltrin::frmMain window(nullptr, veltrin::SessionOptions{veltrin::recoveryInterval(), {}});
    window.show();
    // Once the window is on the screen: the recovery question, then a project named on the
    // command line (or by the file manager), so that a restored briefing is asked about before
    // it is replaced.
    QTimer::singleShot(0, &window, [&window, project = start.project] {
        window.offerRecovery();
        if (!project.empty()) {
            const QString path = QDir::current().absoluteFilePath(veltrin::fromFileSystem(project));
            window.openProject(veltrin::toFileSystem(QDir::cleanPath(path)));
        }
    });
    return app.exec();
}
