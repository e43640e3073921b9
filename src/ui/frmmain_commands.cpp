// The main window's menu commands: New, Open, Save and Import Map (the last three through the file
// chooser, whose OK comes back here to do the work), the four Compile commands, Exit and About.
#include <QImageReader>
#include <QPixmap>

#include "compile/compilecommands.h"
#include "platform/paths.h"
#include "projectfile/projectfile.h"
#include "ui/codepage.h"
#include "ui/frmabout.h"
#include "ui/frmfile.h"
#include "ui/frmmain.h"

namespace veltrin {

void frmMain::mnuNew_Click()
{
    document_.NewBriefing();
    ListActions();
    DispAction(0);
}

void frmMain::mnuOpen_Click() { showChooser(ChooserMode::Open); }
void frmMain::mnuSave_Click() { showChooser(ChooserMode::Save); }
void frmMain::mnuImport_Click() { showChooser(ChooserMode::Import); }

void frmMain::showChooser(ChooserMode mode)
{
    document_.FileMode = fileModeText(mode);
    if (!chooser_) {
        chooser_ = new frmFile(platform_, centralWidget()->font());
        connect(chooser_, &frmFile::chosen, this, &frmMain::frmFile_OK);
        chooser_->layOut(mode);
        chooser_->show();
    } else if (chooser_->mode() != mode) {
        chooser_->layOut(mode);
    }
    chooser_->raise();
    chooser_->activateWindow();
}

void frmMain::frmFile_OK(ChooserMode mode, const std::string& name)
{
    switch (mode) {
    case ChooserMode::Open:
        if (LoadBriefing(document_, platform_, name) != LoadOutcome::Failed) {
            ListActions();
            DispAction(document_.CurAction);
        }
        break;
    case ChooserMode::Save:
        SaveBriefing(document_, platform_, name);
        break;
    case ChooserMode::Import:
        importMap(name);
        break;
    }
}

void frmMain::importMap(const std::string& name)
{
    // With no name the path names the folder itself, which no reader takes.
    QImageReader reader(fromFileSystem(joinPath(platform_.programFolder(), name)));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        platform_.messageBox("The map picture could not be loaded.", std::nullopt);
        return;
    }
    setMapPicture(QPixmap::fromImage(picture));
}

// The compile commands ask through the window's platform and read its document.
void frmMain::mnuBrfOnly_Click() { runCompileCommand(document_, platform_, CompileTarget::Briefing); }
void frmMain::mnuDSCOnly_Click() { runCompileCommand(document_, platform_, CompileTarget::Diary); }
void frmMain::mnuCompileAll_Click() { runCompileCommand(document_, platform_, CompileTarget::All); }
void frmMain::mnuTEMOnly_Click()
{
    runCompileCommand(document_, platform_, CompileTarget::Description);
}

// Closing the main window ends the program; nothing asks about unsaved work.
void frmMain::mnuExit_Click() { close(); }

void frmMain::mnuAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

}  // namespace veltrin
