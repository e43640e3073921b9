// The main window: the action list with its commands, the mission texts, the map with the
// objective marker, the action editor panel, and the menus.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check/briefingcheck.h"
#include "compile/compilecommands.h"
#include "document/briefingdocument.h"
#include "document/field.h"
#include "document/textsearch.h"
#include "document/words.h"
#include "ui/briefingsession.h"
#include "ui/frmfile.h"
#include "ui/frmpreview.h"
#include "ui/qtplatform.h"
#include "ui/undocommands.h"
#include "translation/translateddocument.h"

class QAction;
class QActionGroup;
class QMenu;
class QButtonGroup;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;
class QUndoStack;

namespace veltrin {

class BoxSpelling;
class FindBar;
class frmCheck;
class LineBox;
class LinesBox;
class MapArea;
class TabContainer;

// "Deutsch (Sample.de.po)": the language of a translation file by its own name (its code where
// the toolkit knows no name for it), and the file.
QString languageCaption(const std::string& file);

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // The client area of the window, in pixels.
    static constexpr int ClientWidth = 586;
    static constexpr int ClientHeight = 454;

    // Builds the window, which shows the document's first action, as at the program's start:
    // the controls behind the tabs and the document's fields come with the window's first show
    // (completeWindow). The window, its file chooser and the commands they run use platform (the
    // window's own Qt one when none is given) for their boxes, prompts, pointer and program
    // folder; the session of the briefing takes options.
    explicit frmMain(Platform* platform = nullptr, SessionOptions options = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    BriefingDocument& document() { return document_; }

    // The first show completes the window once it is on the screen: see completeWindow.
    void setVisible(bool visible) override;

    // Rebuilds the action list from the document and selects the entry of CurAction, which shows
    // that action; then refills the mission text boxes and sets the Delete and Bump buttons.
    void ListActions();
    // Shows Actions[index] in the editor panel and the mission texts in their boxes. Showing stores
    // the shown values back into the selected action, so index must be CurAction.
    void DispAction(std::uint8_t index);

    // The map picture, shown until the next one; it is no part of the document.
    void setMapPicture(const QPixmap& picture);

    // At the start: the recovery files left by editors that did not close properly are offered
    // for restoring; a damaged one is reported and removed.
    void offerRecovery();

    // Opens the project at path (any folder) as File > Open does, asking about unsaved changes
    // first: the start's argument, a file dropped on the window, File > Open Recent.
    void openProject(const std::string& path);

    BriefingSession& session() const { return *session_; }
    QUndoStack* history() const { return session_->history(); }
    // The spelling of the boxes (none in a build without a spell checker) and the find bar (none
    // before Find or Replace is first chosen).
    BoxSpelling* spelling() const { return spelling_; }
    FindBar* findBar() const { return findBar_; }

signals:
    // After a handler that may have changed the document has run: an edit in the panel, a
    // change of kind, colour, slot or place, and every rebuild of the list (the list commands,
    // New, Open), and every step of Undo or Redo. One user event may tell it many times.
    void documentChanged();

protected:
    // Closing asks about unsaved changes first; a normal close removes the recovery file.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A project file dropped on the window opens; a bitmap dropped on the map is imported.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Ctrl+Z and Ctrl+Y in a text box go to the window's history.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void lstActions_Click();

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdUpdate_Click();
    void cmdUp_Click();
    void cmdDown_Click();

    // The menu commands, in frmmain_commands.cpp.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuRecent_Click(const QString& path);
    void mnuSave_Click();
    void mnuImport_Click();
    void mnuBrfOnly_Click();
    void mnuTEMOnly_Click();
    void mnuDSCOnly_Click();
    void mnuCompileAll_Click();
    void mnuExit_Click();
    void mnuCheck_Click();
    void mnuPreview_Click();
    void mnuPreviewMission_Click();
    void mnuAbout_Click();
    // Find and replace, in frmmain_writing.cpp.
    void mnuFind_Click();
    void mnuFindNext_Click();
    void mnuFindPrevious_Click();
    void mnuReplace_Click();
    void findBar_Changed();
    void findBar_Replace();
    void findBar_ReplaceAll();
    // The voice commands, in frmmain_voices.cpp.
    void mnuRecordingScript_Click();
    void mnuNameSounds_Click();
    void mnuScratchVoices_Click();
    void frmPreview_ActionChosen(int action);
    void frmPreview_LanguageChosen(int index);
    void mnuLanguage_Click(QAction* item);
    void mnuUpdateTranslations_Click();
    void mnuNewTranslation_Click();
    void previewDocumentChanged();
    void frmFile_OK(veltrin::ChooserMode mode, const std::string& name);
    // A finding chosen in the check window: its action selected in the list, as a click selects
    // it, and the tab of its field (or of its mission text) brought to the front.
    void frmCheck_Choose(veltrin::Where where);

    void optFlavor_Click(int index);
    void optColor_Click(int index);
    void cmdSlot_Click();

    void txtCaption_Change();
    void txtText_Change();
    void txtCut_Change();
    void txtSound_Change();
    void txtTimer_Change();
    void txtTerrain_Change();
    void txtDescription_Change();
    void txtVictory_Change();
    void txtDefeat_Change();

    void imgMap_MouseDown(Qt::MouseButtons buttons, QPointF at);
    void imgMap_MouseMove(Qt::MouseButtons buttons, QPointF at);

private:
    void buildLeftHalf(QWidget* client);
    void buildRightHalf(QWidget* client);
    void buildActionPanel(QWidget* client);
    // The controls of the pages behind the tabs, wired, the items of the menus, and the document
    // shown in the whole window. It runs once: right after the window's first show, so that the
    // window's map does not wait for controls that no one sees yet, or before that when the
    // document is shown.
    void completeWindow();
    void buildPagesBehindTabs();
    // A text box's wiring: the window's history in place of the box's own, the spelling where the
    // box is spelt, its change handler, and the telling of the change once that has run.
    void wireBox(LineBox* box, void (frmMain::*changed)(), bool spelt);
    void wireBox(LinesBox* box, void (frmMain::*changed)());
    // The menus of the menu bar, and then their items, each wired to its handler as it is made.
    void buildMenus();
    void fillMenus();
    void connectSignals();
    void setUpHistory();
    void routeUndoOfBox(QWidget* box);

    // The steps of the history, in frmmain_history.cpp. A user's command or edit runs as it
    // always has and is then kept as one step; what the program sets on the controls (showing an
    // action, the refresh after an undo) keeps none.
    bool recordingAllowed() const;
    void record(std::unique_ptr<QUndoCommand> step);
    // A change of the selected action's numbers, of its field given.
    void recordNumbers(ActionField field, int gesture, const std::function<void()>& edit);
    void recordText(Field field, LineBox* box, const std::function<void()>& edit);
    void recordText(Field field, LinesBox* box, const std::function<void()>& edit);
    void recordTextEdit(Field field, const std::function<std::size_t()>& cursor,
                        const std::function<void()>& edit);
    ShowStep stepShower();
    void showStep(const ShownStep& step);

    // The writing aids, in frmmain_writing.cpp: spelling in the boxes and their context menus,
    // the status line, and find and replace. A replacement is made in the document and kept as
    // one step of the history, named after what it replaced.
    void setUpWritingAids();
    const WordSpeller* sourceSpeller() const;
    // The speller of a translation's language, with the project's word list; none without a
    // dictionary for it.
    const WordSpeller* languageSpeller(const std::string& language) const;
    void showStatus(const QString& text);
    void addSpellingItems(QMenu* menu, QWidget* box, const QPoint& at);
    void takeSuggestion(QWidget* box, int from, int to, const QString& with);
    void makeFindBar();
    void openFindBar(bool replacing);
    void refreshMatches();
    void searchFrom(bool forward);
    void showMatch(std::size_t index);
    std::optional<std::string> replacementBytes();
    void replaceInDocument(const std::vector<TextMatch>& which, const std::string& with,
                           const QString& stepName);

    // Open: loads the project at path in place of the briefing as one step of the history
    // (nothing asked here); the briefing then belongs to that file.
    void loadProject(const std::string& path);
    // What a drop brings: the local files of the event, when it brings only those.
    static QStringList droppedFiles(const QDropEvent* event);
    // Whether the files dropped at that place of the window are taken, and taking them.
    bool acceptsDrop(const QStringList& files, QPoint at) const;
    void takeDrop(QDropEvent* event, const QStringList& files, QPoint at);
    void showTitle();
    // Fills File > Open Recent from the user's settings each time it opens.
    void fillRecentMenu();

    // A field of the selected action.
    Field selectedField(ActionField field) const { return Field::of(document_.CurAction, field); }
    // Where the window shows a field: its tab container, the tab, and the control (for a kind or
    // a colour, the option checked now; for the marker, which is on the map, the colour's tab).
    struct Place {
        TabContainer* tabs;
        int tab;
        QWidget* control;
    };
    Place placeOf(const Field& field) const;

    void showMissionTexts();
    void storeTimer();
    void applyButtonRule();
    void enableCommand(QPushButton* button, bool enabled);
    void placeObjective(QPointF at);
    void showSlot(std::uint8_t slot);
    // The marker picture of a colour, as its hidden image holds it.
    QPixmap markerOf(int color);
    // The marker follows the shown action's colour and kind. Its picture is drawn when the marker
    // is shown: while it is hidden (a dialogue line or a wait, as at the start) only the colour
    // is kept.
    void setMarkerColor(int color);
    void setMarkerVisible(bool visible);

    // Sets FileMode and shows the chooser laid out for the mode: a new one, or the open one, laid
    // out anew for another mode, so that its look and its OK always belong to the mode of the last
    // command. The open one of the same mode comes to the front as it is, typing and choice kept.
    void showChooser(ChooserMode mode);
    // The picture at path becomes the map.
    void importMap(const std::string& path);
    // A Compile command; its answers become the check window's mission.
    void compile(CompileTarget target);
    // Puts the check window beside the main window, on the side with room for it.
    void placeBeside(QWidget* tool) const;
    // Where the open briefing's sounds lie: the mission folders named after the project, then the
    // program folder.
    SoundFolders soundFoldersOfBriefing() const;
    // The mission the open briefing's sounds are named after: the project's name.
    std::string missionOfBriefing() const;
    // The open briefing as the preview plays it, its sounds looked up where the game finds them.
    BriefingPreview documentPreview() const;
    // What the preview of the open briefing is called after: its file, or "the open briefing".
    QString previewTitle() const;
    // Shows the preview window (a new one, or the open one loaded anew) playing `preview`.
    // `page` is the code page of the briefing's texts, for the open briefing in one of its
    // languages; null for a compiled mission, which plays in the source's.
    void showPreview(BriefingPreview preview, const QString& title, bool fromDocument, const CodePage* page);
    // The language box of the preview and the code page its texts are shown in, for the language
    // chosen; page null for a compiled mission, which plays as it was compiled.
    void showLanguagesInPreview(const CodePage* page);
    // The preview that follows the open briefing goes on in the language just chosen.
    void previewLanguageChanged();
    // The check window takes the file the briefing belongs to now, with its findings.
    void checkFollowsFile();

    // Translations (frmmain_translations.cpp). The language the check, the preview and the
    // compile use: the source, or a translation beside the open project; the boxes always edit
    // the source texts.
    void buildLanguageMenu(QMenu* briefing);
    // The project file of the open briefing; empty when it was never opened or saved.
    std::string projectPath() const;
    // The source and each translation beside the project: what the menu and the preview's box
    // list, and the translation's file (empty for the source).
    struct Language {
        QString caption;
        std::string file;
    };
    std::vector<Language> languages() const;
    void listLanguages();
    void chooseLanguage(const std::string& file);
    // The document in the chosen language, read from its file now, so that a translator's last
    // save counts. Null, with the reason shown, when the translation cannot be read.
    const BriefingDocument* documentInLanguage(std::optional<TranslatedDocument>& translated);

    BriefingDocument document_;
    QtPlatform ownPlatform_{this};
    Platform& platform_;
    QPointer<frmFile> chooser_;
    QPointer<frmCheck> check_;
    std::optional<MissionChoice> lastCompile_;
    QPointer<frmPreview> preview_;
    std::string language_;  // the chosen translation's file; empty for the source
    std::string languageProject_;  // the project file it was chosen for
    // The translations' files as the preview's box lists them, the source's empty: translations
    // may come or go beside the project while the box stays as it was filled.
    std::vector<std::string> previewLanguages_;
    QMenu* mnuLanguage_ = nullptr;
    QActionGroup* languageItems_ = nullptr;

    BriefingSession* session_ = nullptr;
    // The state of the briefing when Open's question was last settled: the chooser's OK asks
    // again only about changes made since.
    std::optional<BriefingSession::StateId> settledForOpen_;
    bool inChooserOK_ = false;
    std::array<QMenu*, 3> menus_{};  // File, Edit, Briefing
    QMenu* mnuRecent_ = nullptr;
    QAction* mnuUndo_ = nullptr;
    QAction* mnuRedo_ = nullptr;
    int recording_ = 0;  // inside a user's edit that is being kept
    int showing_ = 0;    // inside ListActions or DispAction
    bool toldPreview_ = false;  // the change being told of has re-timed the preview already
    bool replaying_ = false;
    int gesture_ = 0;    // counts presses on the map, so that a press and its drag are one step
    int timerFocus_ = 0;  // counts the times the timer box took the focus

    // While a command collects its edits into one step: where record() puts them.
    std::vector<std::unique_ptr<QUndoCommand>>* collecting_ = nullptr;
    BoxSpelling* spelling_ = nullptr;
    FindBar* findBar_ = nullptr;
    QToolBar* tbFind_ = nullptr;
    // The matches of the find bar, found anew after a change; where the search stands (the place
    // of the match shown, or one to search from, and whether that place itself is passed).
    std::vector<TextMatch> matches_;
    bool matchesStale_ = true;
    std::optional<std::pair<SearchPlace, bool>> lastPlace_;
    std::optional<TextMatch> shownMatch_;

    QListWidget* lstActions_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdUpdate_ = nullptr;
    QPushButton* cmdUp_ = nullptr;
    QPushButton* cmdDown_ = nullptr;

    TabContainer* tabExtra_ = nullptr;
    LineBox* txtTerrain_ = nullptr;
    LinesBox* txtDescription_ = nullptr;
    LinesBox* txtVictory_ = nullptr;
    LinesBox* txtDefeat_ = nullptr;

    MapArea* imgMap_ = nullptr;
    QLabel* imgObjective_ = nullptr;
    std::array<QLabel*, 3> refObjective_{};
    int markerColor_ = ColorGreen;

    TabContainer* tabAction_ = nullptr;
    QButtonGroup* optFlavor_ = nullptr;
    LineBox* txtCaption_ = nullptr;
    LinesBox* txtText_ = nullptr;
    QPushButton* cmdSlot_ = nullptr;
    LineBox* txtCut_ = nullptr;
    LineBox* txtSound_ = nullptr;
    QButtonGroup* optColor_ = nullptr;
    LineBox* txtTimer_ = nullptr;
    bool shownOnce_ = false;  // the work left for after the first show is under way
    bool complete_ = false;   // the pages behind the tabs are built and the document shown
};

}  // namespace veltrin
