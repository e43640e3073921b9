// The main window's menu commands: New, Open, Save and Import Map (the last three through the file
// chooser, whose OK comes back here to do the work), the four Compile commands, Exit, Check (whose
// chosen findings come back here) and About.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QImageReader>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "compile/compilecommands.h"
#include "platform/paths.h"
#include "projectfile/projectfile.h"
#include "ui/codepage.h"
#include "ui/frmabout.h"
#include "ui/frmcheck.h"
#include "ui/frmfile.h"
#include "ui/frmmain.h"
#include "ui/tabcontainer.h"
#include "ui/textboxes.h"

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
    } else {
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
void frmMain::mnuBrfOnly_Click() { compile(CompileTarget::Briefing); }
void frmMain::mnuTEMOnly_Click() { compile(CompileTarget::Description); }
void frmMain::mnuDSCOnly_Click() { compile(CompileTarget::Diary); }
void frmMain::mnuCompileAll_Click() { compile(CompileTarget::All); }

void frmMain::compile(CompileTarget target)
{
    // A cancelled command leaves the mission of the last one that ran.
    const auto answers = runCompileCommand(document_, platform_, target);
    if (!answers)
        return;
    lastCompile_ = answers;
    if (check_)
        check_->setMission(answers->MissionName, answers->singlePlayer);
}

void frmMain::mnuCheck_Click()
{
    if (!check_) {
        check_ = new frmCheck(document_, platform_.programFolder(), centralWidget()->font());
        if (lastCompile_)
            check_->setMission(lastCompile_->MissionName, lastCompile_->singlePlayer);
        connect(this, &frmMain::documentChanged, check_, &frmCheck::documentChanged);
        connect(check_, &frmCheck::findingChosen, this, &frmMain::frmCheck_Choose);
        placeBeside(check_);
        check_->show();
    }
    check_->raise();
    check_->activateWindow();
}

void frmMain::placeBeside(QWidget* tool) const
{
    constexpr int Gap = 8;
    const QRect main = frameGeometry();
    const QScreen* screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // The tool's frame is not known before it is shown; its client area stands for it.
    const int width = tool->width();
    QPoint at(main.right() + 1 + Gap, main.top());
    if (room.isValid() && at.x() + width > room.right() + 1 && main.left() - Gap - width >= room.left())
        at.setX(main.left() - Gap - width);
    tool->move(at);
}

void frmMain::frmCheck_Choose(Where where)
{
    switch (where.kind) {
    case Where::Kind::Action: {
        // The check may be a change behind the document; an action that has gone is no place.
        if (where.action < 0 || where.action > document_.LastAction)
            return;
        lstActions_->setCurrentRow(where.action);
        struct Place {
            int tab;
            QWidget* control;
        };
        const Place places[] = {
            {0, optFlavor_->checkedButton()},  // Flavor
            {1, txtCaption_},                  // Caption
            {2, txtText_},                     // Text
            {3, cmdSlot_},                     // Slot
            {3, txtCut_},                      // Cut
            {3, txtSound_},                    // Sound
            {4, optColor_->checkedButton()},   // Color
            {5, txtTimer_},                    // Timer
            {4, optColor_->checkedButton()},   // Position: the marker's tab
        };
        const Place& place = places[static_cast<int>(where.field)];
        // A tab the action's kind does not use stays behind.
        if (tabAction_->isTabEnabled(place.tab)) {
            tabAction_->setCurrentIndex(place.tab);
            if (place.control)
                place.control->setFocus();
        }
        break;
    }
    case Where::Kind::MissionText: {
        const struct {
            int tab;
            QWidget* control;
        } places[] = {{0, txtTerrain_}, {0, txtDescription_}, {1, txtVictory_}, {2, txtDefeat_}};
        const auto& place = places[static_cast<int>(where.text)];
        tabExtra_->setCurrentIndex(place.tab);
        place.control->setFocus();
        break;
    }
    case Where::Kind::Mission:
        // The mission's name, folder and files have no place in this window.
        return;
    }
    raise();
    activateWindow();
}

// Closing the main window ends the program; nothing asks about unsaved work.
void frmMain::mnuExit_Click() { close(); }

void frmMain::mnuAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

}  // namespace veltrin
