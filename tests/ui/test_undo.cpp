// Undo and Redo on the real window, the unsaved mark and question, and restoring a recovery file.
#include <QAction>
#include <QMessageBox>
#include <QUndoStack>
#include <QWindow>

#include "support/casename.h"
#include "support/filechooser.h"
#include "support/samples.h"
#include "ui/recoveryfile.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

// What undo must give back: the document, the selection and the buttons that follow it.
struct Seen {
    BriefingDocument document;
    int row;
    bool del, up, down;

    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* out)
{
    *out << "row " << s.row << ", " << s.document.LastAction + 1 << " actions, buttons " << s.del
         << s.up << s.down;
}

class UndoRedo;

struct UndoCase {
    const char* what;
    int entry;  // selected before the command
    std::function<void(UndoRedo&)> command;
    const char* undoText;
};

void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.what; }

// The window driven as the user drives it, for a table of cases.
template <typename Case>
class DrivenWindow : public ChooserTest, public ::testing::WithParamInterface<Case> {
public:
    // The commands of the table drive the window through these.
    using ChooserTest::choose;
    using ChooserTest::chooseMenu;
    using ChooserTest::click;
    using ChooserTest::find;
    using ChooserTest::line;
    using ChooserTest::lines;
    using ChooserTest::openFile;
    using ChooserTest::openTab;
    using ChooserTest::typeOver;
    using ChooserTest::typeText;
    using ChooserTest::window;

    // Drags the marker with the left button held, through the window as the user's mouse comes.
    void dragMarker(QPoint from, QPoint to)
    {
        QWidget* map = find<QWidget>("imgMap");
        QWindow* w = window.windowHandle();
        QTest::mousePress(w, Qt::LeftButton, {}, map->mapTo(&window, from));
        QTest::mouseMove(w, map->mapTo(&window, (from + to) / 2));
        QTest::mouseMove(w, map->mapTo(&window, to));
        QTest::mouseRelease(w, Qt::LeftButton, {}, map->mapTo(&window, to));
    }

protected:
    Seen seen()
    {
        BriefingDocument d = doc();
        d.FileMode.clear();  // which chooser was shown last is no part of the briefing
        return {d, list()->currentRow(), enabled("cmdDelete"), enabled("cmdUp"), enabled("cmdDown")};
    }

    // Ctrl+Z and Ctrl+Y where the keyboard focus is, as the user presses them.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The chooser, once closed, leaves the window to be active again.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != &window) {
            list()->setFocus();
            focus = list();
        }
        QTest::keyClick(focus, key, modifiers);
    }

    QAction* undoItem() { return find<QAction>("mnuUndo"); }
};

class UndoRedo : public DrivenWindow<UndoCase> {};

}  // namespace

TEST_P(UndoRedo, GivesBackWhatWasSeenBeforeAndAfterTheCommand)
{
    const UndoCase& c = GetParam();
    writeProject("start.brf", threeKindBriefing());
    BriefingDocument other = twoActionBriefing();
    writeProject("other.brf", other);
    openFile("start.brf");
    selectEntry(c.entry);
    const Seen before = seen();
    ASSERT_FALSE(window.isWindowModified());

    c.command(*this);
    const Seen after = seen();
    ASSERT_NE(after.document, before.document) << "the command changed nothing";
    // The saved state is the file last opened: after an Open that is the state after the
    // command, and its undo gives back the file opened before, as saved.
    const bool savedAfter = std::string(c.what) == "Open";
    EXPECT_EQ(window.isWindowModified(), !savedAfter);
    EXPECT_EQ(undoItem()->text(), c.undoText);
    EXPECT_EQ(window.history()->count() - 1, 1) << "one command, one step (Open before it)";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        press(Qt::Key_Z);
        EXPECT_EQ(seen(), before);
        EXPECT_FALSE(window.isWindowModified());
        round == 0 ? press(Qt::Key_Y) : press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(seen(), after);
        EXPECT_EQ(window.isWindowModified(), !savedAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UndoRedo,
    ::testing::Values(
        UndoCase{"Add", 1, [](UndoRedo& t) { t.click("cmdAdd"); }, "Undo Add"},
        UndoCase{"Delete", 1, [](UndoRedo& t) { t.click("cmdDelete"); }, "Undo Delete"},
        UndoCase{"Bump Up", 2, [](UndoRedo& t) { t.click("cmdUp"); }, "Undo Bump Up"},
        UndoCase{"Bump Down", 0, [](UndoRedo& t) { t.click("cmdDown"); }, "Undo Bump Down"},
        UndoCase{"New", 2, [](UndoRedo& t) { t.chooseMenu("&File", "New"); }, "Undo New"},
        UndoCase{"Open", 1, [](UndoRedo& t) { t.openFile("other.brf"); }, "Undo Open"},
        UndoCase{"Kind", 0, [](UndoRedo& t) { t.choose("optFlavor1"); }, "Undo Kind"},
        UndoCase{"Colour", 1,
                 [](UndoRedo& t) {
                     t.openTab(4);
                     t.choose("optColor1");
                 },
                 "Undo Colour"},
        UndoCase{"Slot", 0,
                 [](UndoRedo& t) {
                     t.openTab(3);
                     t.click("cmdSlot");
                 },
                 "Undo Slot"},
        UndoCase{"Drag on the map", 1,
                 [](UndoRedo& t) {
                     t.dragMarker({30, 40}, {90, 100});
                 },
                 "Undo Move Marker"},
        UndoCase{"Timer", 2,
                 [](UndoRedo& t) {
                     t.openTab(5);
                     t.typeOver(t.line("txtTimer"), "45");
                 },
                 "Undo Timer"},
        UndoCase{"Typing in a box", 0,
                 [](UndoRedo& t) {
                     t.openTab(2);
                     QPlainTextEdit* box = t.lines("txtText");
                     box->setFocus();
                     box->moveCursor(QTextCursor::End);
                     UndoRedo::typeText(box, " Now, quickly!");
                 },
                 "Undo Typing"},
        UndoCase{"Typing a mission text", 1,
                 [](UndoRedo& t) {
                     QPlainTextEdit* box = t.lines("txtDescription");
                     box->setFocus();
                     box->moveCursor(QTextCursor::End);
                     QTest::keyClick(box, Qt::Key_Return);
                     UndoRedo::typeText(box, "A ford.");
                 },
                 "Undo Typing"}),
    veltrin::testing::byWhat);

using History = UndoRedo;

// Undo shows the box that changed: its tab in front, its text, and the cursor where the typing was.
// A window closed with steps in its history ends without its history's last signals reaching it
// (the sanitizer build reports a call on the window being destroyed).
TEST(HistoryAtTheEnd, AWindowWithStepsLeftEndsCleanly)
{
    TempFolder dir;
    ScriptedPlatform platform(dir.str());
    auto window = std::make_unique<frmMain>(&platform);
    window->show();
    QTest::keyClicks(window->findChild<QPlainTextEdit*>("txtDescription"), "ab");
    window->findChild<QPushButton*>("cmdAdd")->click();
    ASSERT_TRUE(window->findChild<QAction*>("mnuUndo")->isEnabled());
    window.reset();
}

TEST_F(History, UndoShowsTheBoxAndTheCursorOfTheTyping)
{
    writeProject("start.brf", threeKindBriefing());
    openFile("start.brf");
    selectEntry(0);
    openTab(2);
    QPlainTextEdit* box = lines("txtText");
    box->setFocus();
    QTextCursor at = box->textCursor();
    at.setPosition(4);  // "Move| out."
    box->setTextCursor(at);
    typeText(box, " right");
    // Elsewhere in the meantime: another action, the Flavor tab in front.
    selectEntry(2);
    press(Qt::Key_Z);
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_EQ(box->toPlainText(), "Move out.");
    EXPECT_EQ(box->textCursor().position(), 4);
    press(Qt::Key_Y);
    EXPECT_EQ(box->toPlainText(), "Move right out.");
    EXPECT_EQ(box->textCursor().position(), 10);
    EXPECT_FALSE(box->isUndoRedoEnabled()) << "the box keeps no history of its own";
}

TEST_F(History, TheItemsAreGreyedWithNothingToUndoAndTheTitleMarksAChange)
{
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_FALSE(find<QAction>("mnuRedo")->isEnabled());
    EXPECT_EQ(undoItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(find<QAction>("mnuRedo")->shortcuts(),
              (QList<QKeySequence>{Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}));
    EXPECT_EQ(window.windowHandle()->title(), "Veltrin Briefing Editor");
    click("cmdAdd");
    EXPECT_EQ(window.windowHandle()->title(), "Veltrin Briefing Editor*");
    EXPECT_EQ(undoItem()->text(), "Undo Add");
    EXPECT_FALSE(find<QAction>("mnuRedo")->isEnabled());
    press(Qt::Key_Z);
    EXPECT_EQ(window.windowHandle()->title(), "Veltrin Briefing Editor");
    EXPECT_EQ(find<QAction>("mnuRedo")->text(), "Redo Add");
}

// The question about unsaved changes, for each command that asks it and each answer.
struct QuestionCase {
    const char* what;
    bool named;  // the briefing was opened from a file
    Answer answer;
    bool goesOn;
    bool saved;
    bool chooserForSave;
};

void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.what; }

std::string questionCaseName(const ::testing::TestParamInfo<std::tuple<int, QuestionCase>>& info)
{
    const char* commands[] = {"Close", "New", "Open"};
    return veltrin::testing::caseName(std::string(commands[std::get<0>(info.param)]) + "_" +
                                      std::get<1>(info.param).what);
}

class UnsavedQuestion : public ChooserTest, public ::testing::WithParamInterface<std::tuple<int, QuestionCase>> {};

TEST_P(UnsavedQuestion, AnswersDecideWhetherTheCommandGoesOn)
{
    const auto& [command, c] = GetParam();
    writeProject("start.brf", threeKindBriefing());
    if (c.named)
        openFile("start.brf");
    click("cmdAdd");
    const int actions = doc().LastAction + 1;
    platform.unsavedAnswers.push_back(c.answer);
    bool closed = false;
    switch (command) {
    case 0:
        closed = window.close();
        break;
    case 1:
        chooseMenu("&File", "New");
        break;
    default:
        chooseMenu("&File", "Open");
        break;
    }
    // The question names the file Save would write.
    EXPECT_EQ(platform.unsavedQuestions,
              std::vector<std::string>{c.named ? "The briefing has changes that are not saved. Save them to start.brf?"
                                               : "The briefing has changes that are not saved. Save them?"});
    const std::string file = folder.read("start.brf");
    EXPECT_EQ(file == projectFileText(threeKindBriefing()), !c.saved);
    if (c.saved) {
        EXPECT_EQ(file.substr(0, 3), "3\r\n") << "the added action is in the file";
    }
    QDialog* shown = chooser();
    switch (command) {
    case 0:
        EXPECT_EQ(closed, c.goesOn);
        EXPECT_EQ(window.isVisible(), !c.goesOn);
        break;
    case 1:
        EXPECT_EQ(doc().LastAction + 1, c.goesOn ? 1 : actions);
        break;
    default:
        EXPECT_EQ(shown != nullptr && shown->windowTitle() == "Open Briefing", c.goesOn);
        break;
    }
    EXPECT_EQ(shown != nullptr && shown->windowTitle() == "Save Briefing", c.chooserForSave);
    ASSERT_NE(window.session().recoveryFile(), nullptr);
    EXPECT_FALSE(window.session().recoveryFile()->exists());
}

INSTANTIATE_TEST_SUITE_P(
    CloseNewOpen, UnsavedQuestion,
    ::testing::Combine(
        ::testing::Values(0, 1, 2),
        ::testing::Values(QuestionCase{"Save to the file opened", true, Answer::Save, true, true, false},
                          QuestionCase{"Save with no file yet", false, Answer::Save, false, false, true},
                          QuestionCase{"Discard", true, Answer::Discard, true, false, false},
                          QuestionCase{"Cancel", true, Answer::Cancel, false, false, false})),
    questionCaseName);

TEST_F(History, NothingIsAskedWithoutChanges)
{
    writeProject("start.brf", threeKindBriefing());
    openFile("start.brf");
    click("cmdAdd");
    press(Qt::Key_Z);  // back to the file as opened
    chooseMenu("&File", "New");
    EXPECT_TRUE(platform.unsavedQuestions.empty());
    EXPECT_EQ(doc().LastAction, 0);
}

// The real box: Save is the default button and Escape is Cancel.
TEST_F(History, TheQuestionsBoxHasSaveAsDefaultAndEscapeCancels)
{
    QtPlatform real(&window);
    platform.showing = &real;
    QMessageBox* seenBox = nullptr;
    Answer answer = Answer::Ok;
    QTimer::singleShot(0, [&] {
        seenBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(seenBox, nullptr);
        EXPECT_EQ(seenBox->defaultButton(), seenBox->button(QMessageBox::Save));
        EXPECT_NE(seenBox->button(QMessageBox::Discard), nullptr);
        QTest::keyClick(seenBox, Qt::Key_Escape);
    });
    answer = real.messageBox("The briefing has changes that are not saved. Save them?", std::nullopt,
                             Buttons::SaveDiscardCancel);
    EXPECT_NE(seenBox, nullptr);
    EXPECT_EQ(answer, Answer::Cancel);
}

// Restoring at the start: Yes loads the briefing as changed, with the file it came from; No
// removes the file; a damaged file is reported once and removed.
// A recovery file as an editor of the same program folder leaves it when it ends without closing.
RecoveryFile leftBehind(const std::string& programFolder, const BriefingDocument& d, const std::string& file)
{
    auto held = RecoveryFolder(programFolder).claimOwn();
    EXPECT_TRUE(held);
    EXPECT_TRUE(held->file().write(d, file));
    return held->file();
}

TEST_F(History, ARecoveryFileIsOfferedAtTheStart)
{
    const RecoveryFile recovery = leftBehind(folder.str(), threeKindBriefing(), "start.brf");
    writeProject("start.brf", twoActionBriefing());
    platform.answers.push_back(Answer::Yes);
    window.offerRecovery();
    ASSERT_EQ(platform.texts().size(), 1u);
    EXPECT_TRUE(platform.texts()[0].starts_with(
        "The editor was not closed properly. Restore the briefing from "));
    BriefingDocument restored = doc();
    restored.FileMode.clear();
    EXPECT_EQ(restored, threeKindBriefing());
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(entries().size(), 3);
    // Save in the question writes to the file the briefing had.
    platform.unsavedAnswers.push_back(Answer::Save);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(folder.read("start.brf"), projectFileText(threeKindBriefing()));
    EXPECT_FALSE(recovery.exists());
}

TEST_F(History, ARecoveryFileRefusedOrDamagedIsRemoved)
{
    RecoveryFile recovery = leftBehind(folder.str(), threeKindBriefing(), "");
    platform.answers.push_back(Answer::No);
    window.offerRecovery();
    EXPECT_FALSE(recovery.exists());
    EXPECT_EQ(doc().LastAction, 0);
    EXPECT_FALSE(window.isWindowModified());

    recovery = leftBehind(folder.str(), threeKindBriefing(), "");
    TempFolder::writePath(recovery.path().toStdString(), "3\r\nnot a briefing");
    window.offerRecovery();
    EXPECT_EQ(platform.texts().size(), 2u);
    EXPECT_EQ(platform.boxes.back().buttons, Buttons::Ok);
    EXPECT_FALSE(recovery.exists());
    window.offerRecovery();
    EXPECT_EQ(platform.texts().size(), 2u) << "reported once";
}

// Escape or the close box on the question is no answer: the work stays for the next start, and
// nothing more is asked now.
TEST_F(History, BackingOutOfTheRestoreQuestionKeepsTheFilesForTheNextStart)
{
    const RecoveryFile older = leftBehind(folder.str(), twoActionBriefing(), "");
    QFile(older.path()).setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    const RecoveryFile newer = leftBehind(folder.str(), threeKindBriefing(), "");
    platform.answers.push_back(Answer::Cancel);
    window.offerRecovery();
    EXPECT_EQ(platform.texts().size(), 1u);
    EXPECT_TRUE(older.exists());
    EXPECT_TRUE(newer.exists());
    EXPECT_EQ(doc().LastAction, 0);
    EXPECT_FALSE(window.isWindowModified());

    platform.answers.push_back(Answer::Yes);
    window.offerRecovery();
    EXPECT_EQ(doc().LastAction, threeKindBriefing().LastAction) << "the newest, offered again";
    EXPECT_TRUE(older.exists());
}

namespace {

class UndoSteps;

// A step as the user takes it, then one Undo: the value it gives back and the tabs in front.
struct StepCase {
    const char* what;
    int entry;
    std::function<void(UndoSteps&)> command;
    std::function<QString(UndoSteps&)> value;
    QString afterUndo;
    int actionTab;   // the action panel's tab in front after Undo and after Redo
    int missionTab;  // the mission texts' tab, -1 where it does not matter
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.what; }

class UndoSteps : public DrivenWindow<StepCase> {
public:
    using DrivenWindow::press;
    using ChooserTest::doc;
    using ChooserTest::list;
    using ChooserTest::saveAs;
    QTabWidget* missionTabs() { return find<QTabWidget>("tabExtra"); }
};

QString boxText(UndoSteps& t, const char* name) { return t.line(name)->text(); }

}  // namespace

TEST_P(UndoSteps, OneUndoGivesBackOneUsersStepAndShowsItsTab)
{
    const StepCase& c = GetParam();
    writeProject("start.brf", threeKindBriefing());
    openFile("start.brf");
    // The chooser has closed: the keys and the focus are the window's again.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    selectEntry(c.entry);
    c.command(*this);
    press(Qt::Key_Z);
    EXPECT_EQ(c.value(*this), c.afterUndo);
    EXPECT_EQ(tabs()->currentIndex(), c.actionTab) << "after Undo";
    if (c.missionTab >= 0) {
        EXPECT_EQ(missionTabs()->currentIndex(), c.missionTab) << "after Undo";
    }
    // Elsewhere again, then Redo: the same tabs come to the front.
    if (c.missionTab >= 0)
        missionTabs()->setCurrentIndex(c.missionTab == 0 ? 2 : 0);
    else
        openTab(c.actionTab == 0 ? 1 : 0);
    press(Qt::Key_Y);
    EXPECT_EQ(tabs()->currentIndex(), c.actionTab) << "after Redo";
    if (c.missionTab >= 0) {
        EXPECT_EQ(missionTabs()->currentIndex(), c.missionTab) << "after Redo";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoSteps,
    ::testing::Values(
        StepCase{"Timer typed again after it lost the focus",
                 2,
                 [](UndoSteps& t) {
                     t.openTab(5);
                     t.typeOver(t.line("txtTimer"), "45");
                     t.openTab(0);
                     t.list()->setFocus();
                     t.openTab(5);
                     t.typeOver(t.line("txtTimer"), "60");
                 },
                 [](UndoSteps& t) { return boxText(t, "txtTimer"); }, "45", 5, -1},
        StepCase{"Timer typed on with the focus kept",
                 2,
                 [](UndoSteps& t) {
                     t.openTab(5);
                     t.typeOver(t.line("txtTimer"), "45");
                     QTest::keyClicks(t.line("txtTimer"), "6");
                 },
                 [](UndoSteps& t) { return boxText(t, "txtTimer"); }, "5", 5, -1},
        StepCase{"Typing over a selection in a line box",
                 1,
                 [](UndoSteps& t) {
                     t.openTab(1);
                     t.typeOver(t.line("txtCaption"), "Ford");
                 },
                 [](UndoSteps& t) { return boxText(t, "txtCaption"); }, "Bridge, east", 1, -1},
        // What was saved stays a step of its own: Undo of the typing after a save goes back to it,
        // unmarked.
        StepCase{"Typing on after a save",
                 1,
                 [](UndoSteps& t) {
                     t.openTab(1);
                     t.typeOver(t.line("txtCaption"), "Ford");
                     t.saveAs("start.brf");
                     QTest::keyClicks(t.line("txtCaption"), " Pass");
                 },
                 [](UndoSteps& t) {
                     return boxText(t, "txtCaption") + (t.window.isWindowModified() ? "*" : "");
                 },
                 "Ford", 1, -1},
        StepCase{"Typing over a selection from its own first letter",
                 1,
                 [](UndoSteps& t) {
                     t.openTab(1);
                     t.typeOver(t.line("txtCaption"), "Bank");
                 },
                 [](UndoSteps& t) { return boxText(t, "txtCaption"); }, "Bridge, east", 1, -1},
        StepCase{"Typing over a selection in a text of lines",
                 0,
                 [](UndoSteps& t) {
                     t.openTab(2);
                     QPlainTextEdit* box = t.lines("txtText");
                     box->setFocus();
                     QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                     UndoSteps::typeText(box, "Go now.");
                 },
                 [](UndoSteps& t) { return t.lines("txtText")->toPlainText(); }, "Move out.", 2, -1},
        StepCase{"Colour, from another tab",
                 1,
                 [](UndoSteps& t) {
                     t.openTab(4);
                     t.choose("optColor1");
                     t.openTab(0);
                 },
                 [](UndoSteps& t) {
                     return QString::number(t.doc().Actions[1].Color);
                 },
                 QString::number(ColorRed), 4, -1},
        StepCase{"Move Marker, from another tab",
                 1,
                 [](UndoSteps& t) {
                     t.openTab(1);
                     t.dragMarker({30, 40}, {90, 100});
                 },
                 [](UndoSteps& t) {
                     return QString("%1,%2").arg(t.doc().Actions[1].X).arg(t.doc().Actions[1].Y);
                 },
                 "120,45", 4, -1},
        StepCase{"Slot, from another tab",
                 0,
                 [](UndoSteps& t) {
                     t.openTab(3);
                     t.click("cmdSlot");
                     t.openTab(2);
                 },
                 [](UndoSteps& t) { return QString::number(t.doc().Actions[0].Slot); }, "2", 3, -1},
        StepCase{"A mission text leaves the action panel as it is",
                 1,
                 [](UndoSteps& t) {
                     t.openTab(1);
                     t.missionTabs()->setCurrentIndex(1);
                     QPlainTextEdit* box = t.lines("txtVictory");
                     box->setFocus();
                     box->moveCursor(QTextCursor::End);
                     UndoSteps::typeText(box, " Home.");
                     t.missionTabs()->setCurrentIndex(0);
                 },
                 [](UndoSteps& t) { return t.lines("txtVictory")->toPlainText(); }, "Won.\n\nWell done.", 1, 1}),
    veltrin::testing::byWhat);

// Every key the desktop gives Undo and Redo (Alt+Backspace besides Ctrl+Z on Windows) goes to the
// window's history in a box too: the box's own undo would be a second history, of its own steps.
TEST_F(History, EveryUndoAndRedoKeyInABoxGoesToTheWindowsHistory)
{
    writeProject("start.brf", threeKindBriefing());
    openFile("start.brf");
    selectEntry(1);
    openTab(1);
    // The chooser has closed: the keys and the focus are the window's again.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* box = line("txtCaption");
    const auto press = [&](const QKeySequence& keys) {
        box->setFocus();
        const QKeyCombination k = keys[0];
        QTest::keyClick(box, k.key(), k.keyboardModifiers());
    };
    const std::string before = doc().Actions[1].Caption;
    const auto type = [&] {
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, "xyz");
        return window.history()->index();
    };
    for (const QKeySequence& undo : QKeySequence::keyBindings(QKeySequence::Undo)) {
        const int typed = type();
        press(undo);
        EXPECT_EQ(window.history()->index(), typed - 1) << undo.toString().toStdString();
        EXPECT_EQ(doc().Actions[1].Caption, before) << undo.toString().toStdString();
    }
    for (const QKeySequence& redo : QKeySequence::keyBindings(QKeySequence::Redo)) {
        const int typed = type();
        window.history()->undo();
        press(redo);
        EXPECT_EQ(window.history()->index(), typed) << redo.toString().toStdString();
        EXPECT_EQ(doc().Actions[1].Caption, before + "xyz") << redo.toString().toStdString();
        window.history()->undo();
    }
}
