// The File menu's commands on the main window: Open, Save and Import Map through the file chooser,
// and the four Compile commands.
#include "compile/compilecommands.h"
#include "ui/frmfile.h"
#include "ui/frmmain.h"

namespace veltrin {

frmMain::~frmMain()
{
    // The chooser has no owner, so nothing else ends it with the window it works on.
    delete chooser_.data();
}

void frmMain::showChooser(const char* mode)
{
    document_.FileMode = mode;
    if (!chooser_) {
        chooser_ = new frmFile(*this, platform_);
        chooser_->layOut(document_.FileMode);
        chooser_->show();
    } else {
        chooser_->layOut(document_.FileMode);
    }
    chooser_->raise();
    chooser_->activateWindow();
}

void frmMain::mnuOpen_Click()
{
    if (settleUnsaved())
        showChooser("Open");
}
void frmMain::mnuSave_Click() { showChooser("Save"); }
void frmMain::mnuImport_Click() { showChooser("Import"); }

// The compile commands ask through the window's platform and read its document.
void frmMain::mnuBrfOnly_Click() { runCompileCommand(document_, platform_, CompileTarget::Briefing); }
void frmMain::mnuDSCOnly_Click() { runCompileCommand(document_, platform_, CompileTarget::Diary); }
void frmMain::mnuCompileAll_Click() { runCompileCommand(document_, platform_, CompileTarget::All); }
void frmMain::mnuTEMOnly_Click()
{
    runCompileCommand(document_, platform_, CompileTarget::Description);
}

}  // namespace veltrin
