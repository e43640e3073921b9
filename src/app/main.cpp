// The executable: the Veltrin Briefing Editor's main window.
#include <QApplication>

#include "ui/frmmain.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrin Briefing Editor");
    QApplication::setApplicationVersion("2.0");
    veltrin::frmMain window;
    window.show();
    return app.exec();
}
