// The main window's menu commands: New, Open, Save and Import Map (the last three through the file
// chooser, whose OK comes back here to do the work), the four Compile commands, Exit, Check (whose
// chosen findings come back here), the two Preview commands and About.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QImageReader>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "compile/briefingscript.h"
#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "preview/briefingpreview.h"
#include "projectfile/projectfile.h"
#include "ui/codepage.h"
#include "ui/frmabout.h"
#include "ui/frmcheck.h"
#include "ui/frmfile.h"
#include "ui/frmmain.h"
#include "ui/maparea.h"
#include "ui/tabcontainer.h"
#include "ui/textboxes.h"

namespace veltrin {

void frmMain::mnuNew_Click()
{
    if (!settleUnsaved())
        return;
    // The actions go to the history's step (NewBriefing then clears what is left); the mission
    // texts stay.
    DocumentContent before = DocumentContent::takenFrom(document_, false);
    document_.NewBriefing();
    setFileFindings({});
    ListActions();
    DispAction(0);
    const bool wasBlank = before.actions.size() == 1 && before.actions[0] == BriefingAction{};
    if (!wasBlank || before.curAction != 0)
        recordReplaced("New", std::move(before));
}

void frmMain::mnuOpen_Click()
{
    if (settleUnsaved())
        showChooser(ChooserMode::Open);
}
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
        openBriefing(name);
        break;
    case ChooserMode::Save:
        saveBriefing(name);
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
        check_->setMission(answers->name, answers->singlePlayer);
}

void frmMain::mnuCheck_Click()
{
    if (!check_) {
        check_ = new frmCheck(document_, platform_.programFolder(), centralWidget()->font());
        if (lastCompile_)
            check_->setMission(lastCompile_->name, lastCompile_->singlePlayer);
        check_->setFileFindings(fileFindings_);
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

void frmMain::setFileFindings(std::vector<Finding> findings)
{
    fileFindings_ = std::move(findings);
    if (check_)
        check_->setFileFindings(fileFindings_);
}

void frmMain::frmCheck_Choose(Where where)
{
    // The mission's name, folder and files, and the project file's own lines, have no place in
    // this window.
    if (!where.field)
        return;
    const Field& field = *where.field;
    if (!field.isMissionText()) {
        // The check may be a change behind the document; an action that has gone is no place.
        if (field.action < 0 || field.action > document_.LastAction)
            return;
        lstActions_->setCurrentRow(field.action);
    }
    // Placed after the selection, which shows the action's kind and colour. A tab the action's
    // kind does not use stays behind.
    const Place place = placeOf(field);
    if (place.tabs->isTabEnabled(place.tab)) {
        place.tabs->setCurrentIndex(place.tab);
        if (place.control)
            place.control->setFocus();
    }
    raise();
    activateWindow();
}

// Closing the main window ends the program, once unsaved changes are settled (closeEvent).
void frmMain::mnuExit_Click() { close(); }

SoundFolders frmMain::soundFoldersOfBriefing() const
{
    // The sounds lie where the game finds them, in the mission folder, which a briefing in the
    // editor does not know: the project's name stands for the mission's, then the program folder.
    std::string mission = fileName_;
    if (const auto dot = mission.find_last_of('.'); dot != std::string::npos && dot > 0)
        mission.erase(dot);
    return soundFoldersOf(platform_.programFolder(), mission, MissionKind::Either);
}

void frmMain::mnuPreview_Click()
{
    showPreview(previewBriefing(document_, soundFoldersOfBriefing()),
                fileName_.empty() ? QString("the open briefing") : fromFileSystem(fileName_),
                true);
}

void frmMain::mnuPreviewMission_Click()
{
    const auto mission = askMission(platform_, "Preview");
    if (!mission)
        return;
    const BriefingScriptFiles files = briefingScriptFiles(mission->name, mission->folder);
    const auto script = readWholeFile(files.script);
    const auto table = readWholeFile(files.table);
    if (!script || !table) {
        platform_.messageBox("The compiled briefing " + (script ? files.table : files.script) +
                                 " could not be read. Compile the briefing first.",
                             "Preview");
        return;
    }
    const SoundFolders where =
        soundFoldersOf(platform_.programFolder(), mission->name,
                       mission->singlePlayer ? MissionKind::SinglePlayer : MissionKind::Multiplayer);
    showPreview(previewFiles(*script, *table, where), fromFileSystem(mission->name), false);
}

void frmMain::showPreview(BriefingPreview preview, const QString& title, bool fromDocument)
{
    if (!preview_) {
        preview_ = new frmPreview(centralWidget()->font());
        connect(preview_, &frmPreview::actionChosen, this, &frmMain::frmPreview_ActionChosen);
    }
    preview_->load(std::move(preview), imgMap_->picture(), title, fromDocument);
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

void frmMain::frmPreview_ActionChosen(int action)
{
    // Through the list, so that its selection handling shows the action as a click does. The
    // briefing may have lost actions since it was previewed.
    if (action >= 0 && action <= document_.LastAction)
        lstActions_->setCurrentRow(action);
}

void frmMain::mnuAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

}  // namespace veltrin
