// The main window's menu commands: New, Open, Open Recent, Save and Import Map (Open, Save and
// Import through the file chooser, whose OK comes back here to do the work), the projects and
// maps dropped on the window, the four Compile commands, Exit, Check (whose chosen findings come
// back here), the two Preview commands and About.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

#include "compile/briefingscript.h"
#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "platform/filenames.h"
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
#include "ui/picturefile.h"
#include "ui/recentfiles.h"
#include "ui/tabcontainer.h"
#include "ui/textboxes.h"
#include "ui/toolplace.h"

namespace veltrin {

void frmMain::mnuNew_Click()
{
    if (!session_->settle([this] { mnuNew_Click(); }))
        return;
    // The actions go to the history's step (NewBriefing then clears what is left); the mission
    // texts stay.
    DocumentContent before = DocumentContent::takenFrom(document_, false);
    document_.NewBriefing();
    ListActions();
    DispAction(0);
    const bool wasBlank = before.actions.size() == 1 && before.actions[0] == BriefingAction{};
    std::unique_ptr<QUndoCommand> step;
    // A blank briefing that belonged to a file is a step too: its undo gives the file back.
    if (!wasBlank || before.curAction != 0 || !session_->filePath().empty())
        step = replacedStep(document_, stepShower(), "New", std::move(before));
    const bool blank = document_.TerrainText.empty() && document_.DescriptionText.empty() &&
                       document_.VictoryText.empty() && document_.DefeatText.empty();
    session_->renewed(std::move(step), blank);
}

void frmMain::mnuOpen_Click()
{
    if (!session_->settle([this] { mnuOpen_Click(); }))
        return;
    settledForOpen_ = session_->state();
    showChooser(ChooserMode::Open);
}

void frmMain::mnuRecent_Click(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        platform_.messageBox(toCp1252(QDir::toNativeSeparators(path)) +
                                 " is no longer there; it has been removed from the recent projects.",
                             "Open Recent", Buttons::Ok);
        RecentFiles::remove(path);
        fillRecentMenu();
        return;
    }
    openProject(toFileSystem(path));
}

void frmMain::fillRecentMenu()
{
    if (!mnuRecent_)
        return;
    mnuRecent_->clear();
    const QStringList paths = RecentFiles::list();
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        // "&1 Sample.brf": the number is the key in the open menu and, with Ctrl, everywhere. An
        // ampersand of the name is doubled, or the menu would take it for a key and not show it.
        const QString name = QFileInfo(path).fileName().replace('&', "&&");
        QAction* a = mnuRecent_->addAction(QString("&%1 %2").arg(i + 1).arg(name));
        a->setObjectName(QString("mnuRecent%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(QDir::toNativeSeparators(path));
        a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
        connect(a, &QAction::triggered, this, [this, path] { mnuRecent_Click(path); });
    }
    mnuRecent_->setEnabled(!paths.isEmpty());
}

void frmMain::mnuSave_Click() { showChooser(ChooserMode::Save); }
void frmMain::mnuImport_Click() { showChooser(ChooserMode::Import); }

void frmMain::showChooser(ChooserMode mode)
{
    document_.FileMode = fileModeText(mode);
    // A save that a command waits for belongs to the chooser laid out for Save.
    if (mode != ChooserMode::Save)
        session_->dropWaiting();
    // A chooser that has closed is on its way out: a new one takes its place.
    if (chooser_ && !chooser_->isVisible())
        chooser_ = nullptr;
    if (!chooser_) {
        chooser_ = new frmFile(platform_, centralWidget()->font());
        connect(chooser_, &frmFile::chosen, this, &frmMain::frmFile_OK);
        // Closed without a save (Cancel, the close box): the command waiting for it is dropped.
        connect(chooser_, &frmFile::finished, this, [this, shown = chooser_] {
            if (shown && shown->mode() == ChooserMode::Save)
                session_->dropWaiting();
        });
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
    // The chooser's names lie in the program folder. With no name the path names the folder
    // itself, which no reader takes.
    const std::string path = joinPath(platform_.programFolder(), name);
    const QScopedValueRollback inOK(inChooserOK_, true);
    switch (mode) {
    case ChooserMode::Open: {
        // The briefing may have changed while the chooser was open: the question comes again
        // for what it has not settled.
        const bool settled = !session_->isModified() || settledForOpen_ == session_->state();
        if (settled || session_->settle([this, path] { loadProject(path); }))
            loadProject(path);
        break;
    }
    case ChooserMode::Save:
        session_->save(path);
        break;
    case ChooserMode::Import:
        importMap(path);
        break;
    }
}

QStringList frmMain::droppedFiles(const QDropEvent* event)
{
    QStringList files;
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

namespace {

bool endsWith(const QString& path, const char* extension)
{
    return path.endsWith(extension, Qt::CaseInsensitive);
}

}  // namespace

bool frmMain::acceptsDrop(const QStringList& files, QPoint at) const
{
    // One file: a project anywhere on the window, a bitmap on the map.
    if (files.size() != 1)
        return false;
    return endsWith(files[0], ".brf") ||
           (endsWith(files[0], ".bmp") && imgMap_->rect().contains(imgMap_->mapFrom(this, at)));
}

void frmMain::takeDrop(QDropEvent* event, const QStringList& files, QPoint at)
{
    if (!acceptsDrop(files, at)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (endsWith(files[0], ".brf"))
        openProject(toFileSystem(files[0]));
    else
        importMap(toFileSystem(files[0]));
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrop(droppedFiles(event), event->position().toPoint()))
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent* event)
{
    // The map takes a bitmap, the rest of the window does not.
    if (acceptsDrop(droppedFiles(event), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dropEvent(QDropEvent* event)
{
    takeDrop(event, droppedFiles(event), event->position().toPoint());
}

void frmMain::importMap(const std::string& path)
{
    const QImage picture = readPictureFile(fromFileSystem(path));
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
    std::optional<TranslatedDocument> translated;
    const BriefingDocument* document = documentInLanguage(translated);
    if (!document)
        return;
    // A cancelled command leaves the mission of the last one that ran.
    const auto answers = runCompileCommand(*document, platform_, target);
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
        check_->setBriefingSoundFolders([this] { return soundFoldersOfBriefing(); });
        check_->setSpeller(sourceSpeller());
        check_->setTranslationSpellers([this](const std::string& language) { return languageSpeller(language); });
        if (lastCompile_)
            check_->setMission(lastCompile_->name, lastCompile_->singlePlayer);
        check_->setFile(session_->filePath(), session_->fileFindings());
        // Showing an action or a mission text sets its boxes, which is no edit: at full size a
        // check takes over a second, which selecting would cost each time.
        connect(this, &frmMain::documentChanged, check_, [this] {
            if (showing_ == 0)
                check_->documentChanged();
        });
        connect(check_, &frmCheck::findingChosen, this, &frmMain::frmCheck_Choose);
        if (!language_.empty())
            check_->setTranslation(language_);
        check_->checkNow();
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
    // The tool's frame is not known before it is shown: its client area with the main window's
    // frame around it stands for it.
    const QSize frame = main.size() - geometry().size();
    const QPoint at = besideOf(main, tool->size() + frame, room, Gap);
    tool->move(at);
}

void frmMain::checkFollowsFile()
{
    if (!check_)
        return;
    check_->setFile(session_->filePath(), session_->fileFindings());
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
    std::string mission = session_->fileName();
    if (const auto dot = mission.find_last_of('.'); dot != std::string::npos && dot > 0)
        mission.erase(dot);
    return soundFoldersOf(platform_.programFolder(), mission, MissionKind::Either);
}

BriefingPreview frmMain::documentPreview() const
{
    // In the chosen language, its file read anew; one that cannot be read now plays the source.
    if (!language_.empty())
        if (const TranslationLoad load = loadTranslation(language_); load.translation)
            return previewBriefing(translateDocument(document_, *load.translation).document,
                                   soundFoldersOfBriefing());
    return previewBriefing(document_, soundFoldersOfBriefing());
}

void frmMain::mnuPreview_Click()
{
    // A translation that cannot be read is told here, and the preview not shown.
    std::optional<TranslatedDocument> translated;
    if (!documentInLanguage(translated))
        return;
    showPreview(documentPreview(), previewTitle(), true,
                translated ? &translated->codePage() : &sourceCodePage());
    preview_->follow([this] { return documentPreview(); });
}

QString frmMain::previewTitle() const
{
    return session_->filePath().empty() ? QString("the open briefing") : fromFileSystem(session_->fileName());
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
        platform_.messageBox("The compiled briefing " +
                                 fileNameAsCp1252(script ? files.table : files.script) +
                                 " could not be read. Compile the briefing first.",
                             "Preview");
        return;
    }
    const SoundFolders where =
        soundFoldersOf(platform_.programFolder(), mission->name,
                       mission->singlePlayer ? MissionKind::SinglePlayer : MissionKind::Multiplayer);
    showPreview(previewFiles(*script, *table, where), fromFileSystem(mission->name), false, nullptr);
}

void frmMain::showPreview(BriefingPreview preview, const QString& title, bool fromDocument,
                          const CodePage* page)
{
    const bool opened = !preview_;
    if (opened) {
        preview_ = new frmPreview(centralWidget()->font());
        connect(preview_, &frmPreview::actionChosen, this, &frmMain::frmPreview_ActionChosen);
        connect(this, &frmMain::documentChanged, preview_, [this] { previewDocumentChanged(); });
        connect(preview_, &frmPreview::languageChosen, this, &frmMain::frmPreview_LanguageChosen);
    }
    showLanguagesInPreview(page);
    preview_->load(std::move(preview), imgMap_->picture(), title, fromDocument);
    if (opened)
        placeBeside(preview_);
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

void frmMain::showLanguagesInPreview(const CodePage* page)
{
    // The open briefing plays in any of its languages; a compiled mission as it was compiled.
    QStringList captions;
    int chosen = 0;
    previewLanguages_.clear();
    if (page)
        for (const Language& language : languages()) {
            if (language.file == language_)
                chosen = static_cast<int>(captions.size());
            captions << language.caption;
            previewLanguages_.push_back(language.file);
        }
    preview_->setLanguages(captions, chosen);
    preview_->setCodePage(page ? *page : sourceCodePage());
}

void frmMain::previewLanguageChanged()
{
    if (!preview_ || !preview_->following())
        return;
    // Its texts come from documentPreview, which plays the source when the translation cannot be
    // read; the code page goes with them.
    const CodePage* page = &sourceCodePage();
    if (!language_.empty())
        if (const TranslationLoad load = loadTranslation(language_); load.translation)
            page = load.translation->codePage;
    showLanguagesInPreview(page);
    preview_->retimeNow();
}

void frmMain::previewDocumentChanged()
{
    // Showing an action sets its boxes, which is no edit; a change the preview was re-timed for
    // already needs no second timing.
    if (preview_ && showing_ == 0 && !toldPreview_)
        preview_->documentChanged();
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
