// The briefing's session on the real window: command sequences with each answer of the unsaved
// question, and after each the bytes of every file in the program folder, the title and the
// recovery folder; the ways a briefing comes in (a path from anywhere, a drop, Open Recent); two
// editors of one program folder; a data folder that cannot be written.
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>
#include <filesystem>
#include <map>

#include "support/boxanswerer.h"
#include "support/casename.h"
#include "support/eventually.h"
#include "support/filechooser.h"
#include "support/samples.h"
#include "ui/qtplatform.h"
#include "ui/recentfiles.h"
#include "ui/recoveryfile.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

constexpr const char* Program = "Veltrin Briefing Editor";

// Takes the briefing by value, so the caller's copy stays as it was and the result can go straight
// into projectFileText as the bytes expected after one click of cmdAdd.
BriefingDocument added(BriefingDocument d)
{
    d.AddAction();
    return d;
}

// Runs NewBriefing on a filled briefing instead of starting from a fresh BriefingDocument, so
// whatever NewBriefing carries over from the old one is in the expected bytes too.
BriefingDocument renewed(BriefingDocument d)
{
    d.NewBriefing();
    return d;
}

// What the recovery folder holds for the window's program folder after a sequence.
enum class Recovery {
    None,        // no file: the briefing shown is saved
    HoldsShown,  // the window's own file, with the briefing shown
};

// Declared ahead because the two types need each other: a case's run takes a Session, and Session
// is parameterised with SessionCase.
class Session;

// One row of the sequence table. The test body calls run first, then compares the program folder
// with files(), the window's title with title, and the recovery folder with recovery.
struct SessionCase {
    const char* what;
    // An ASSERT_ inside it returns from this function only, so the test body has to check for a
    // fatal failure before it goes on.
    std::function<void(Session&)> run;
    // Every file in the program folder afterwards, by name.
    std::function<std::map<std::string, std::string>()> files;
    // The title as shown on the screen: with a file, "start.brf* - Veltrin Briefing Editor" when
    // changed; without one, the star follows the program's name, "Veltrin Briefing Editor*".
    std::string title;
    Recovery recovery;
};

// Googletest finds this by argument lookup, so it has to stay in the namespace of SessionCase. A
// failing case then prints its sentence instead of the raw bytes of the struct.
void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.what; }

// The fixture for the table of sequences and for the single TEST_F tests further down. Those have
// no parameter, so nothing in the fixture itself may call GetParam. The using lines put the base's
// helpers in the public part, because the case lambdas are no members and reach them only through
// the Session they are given.
class Session : public ChooserTest, public ::testing::WithParamInterface<SessionCase> {
public:
    // The recovery file is written a moment after a change.
    static void SetUpTestSuite() { windowOptions = {20, {}}; }
    // The options outlive this suite, so the short interval of 20 ms is taken back here and does
    // not carry over to tests that run later in the process.
    static void TearDownTestSuite() { windowOptions = {}; }

    using ChooserTest::chooseMenu;
    using ChooserTest::chooser;
    using ChooserTest::click;
    using ChooserTest::command;
    using ChooserTest::doc;
    using ChooserTest::folder;
    using ChooserTest::nameBox;
    using ChooserTest::openFile;
    using ChooserTest::pick;
    using ChooserTest::platform;
    using ChooserTest::pressCancel;
    using ChooserTest::pressOK;
    using ChooserTest::saveAs;
    using ChooserTest::typeOver;
    using ChooserTest::window;
    using ChooserTest::writePicture;
    using ChooserTest::lines;
    using ChooserTest::mapShown;

    // Every test starts from the same state: two saved projects in the program folder, start.brf
    // with LastAction 2 and other.brf with LastAction 1. The tests tell by these numbers which
    // briefing is shown.
    void SetUp() override
    {
        ChooserTest::SetUp();
        // The recent list is stored outside the window, so entries of an earlier test would
        // otherwise shift the numbers that Ctrl+1 and Ctrl+2 stand for.
        RecentFiles::clear();
        writeProject("start.brf", threeKindBriefing());
        writeProject("other.brf", twoActionBriefing());
    }

    // Queues an answer for an unsaved question still to come. It has to be called before the step
    // that asks, since that step takes the answer while it runs.
    void answer(Answer a) { platform.unsavedAnswers.push_back(a); }

    // Ctrl and a key where the keyboard focus is, as the user presses them.
    void ctrl(Qt::Key key, Qt::KeyboardModifiers more = {})
    {
        // Qt matches shortcuts for the active window only, and a chooser that has just closed may
        // have left another window active, or none.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = QApplication::focusWidget();
        // With no focus, or with the focus in another window, the key would miss this window's
        // shortcuts, so the action list takes it first. Otherwise the focused control gets the
        // key, as in real typing, and could handle Ctrl+Z itself.
        if (!focus || focus->window() != &window) {
            list()->setFocus();
            focus = list();
        }
        QTest::keyClick(focus, key, Qt::ControlModifier | more);
    }

    // The Save chooser asked for by the question: a name typed, OK.
    void saveInChooserAs(const QString& name)
    {
        // The chooser may come up only after control is back in the event loop, so this polls for
        // it. The null check comes first, and the title tells the Save chooser from the Open one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() && chooser()->windowTitle() == "Save Briefing"; }));
        typeOver(nameBox(), name);
        pressOK();
    }

    // A file dropped at a place of the window (or of one of its controls), as a file manager
    // drops it.
    void drop(const std::string& path, QWidget* on, QPoint at)
    {
        // Both events hold only a pointer to this data. It may live on the stack because sendEvent
        // delivers each event before it returns.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        // File managers give the path as text too, which a text box would insert.
        data.setText(QString::fromStdString(path));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(on, &enter);
        // A drop follows only where the drag was accepted. A refused drag ends here, which is how
        // the tests see that a place of the window takes no such file.
        if (!enter.isAccepted())
            return;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(on, &dropped);
    }
    // A point 40 pixels right of and below the map's top left corner, in the window's coordinates,
    // because the drop is sent to the window and not to the map.
    QPoint mapCentre() { return find<QWidget>("imgMap")->mapTo(&window, QPoint(40, 40)); }

    // Reads each regular file at the top level of the program folder; subfolders are not entered.
    // As the whole map is compared, a file left over or created by mistake fails a test as surely
    // as wrong bytes do.
    std::map<std::string, std::string> programFiles()
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = folder.read(entry.path().filename().string());
        }
        return files;
    }

    // The recovery files of this program folder, the window's own among them.
    std::vector<std::string> recoveryFiles()
    {
        // Needs a window that has claimed its recovery file, since the pointer is used unchecked.
        const QString own = window.session().recoveryFile()->path();
        // Recovery names have the form briefing-hash-number-number.brf. The first two fields,
        // briefing-hash, are the same for every editor of one program folder, so the pattern finds
        // the files of all of them; the ending leaves out their locks.
        const QString prefix = QFileInfo(own).fileName().section('-', 0, 1);
        std::vector<std::string> found;
        for (const QFileInfo& f : QDir(window.session().recoveryFolder().folder()).entryInfoList({prefix + "*.brf"}))
            found.push_back(f.fileName().toStdString());
        return found;
    }

    // Read from the native window, because QWidget::windowTitle still contains the [*]
    // placeholder, while here it has become a star or nothing. The native window must exist by
    // then.
    std::string title() { return window.windowHandle()->title().toStdString(); }

    // What SetUp wrote, and so the expected contents for a sequence that saves nothing.
    static std::map<std::string, std::string> startFiles()
    {
        return {{"start.brf", projectFileText(threeKindBriefing())},
                {"other.brf", projectFileText(twoActionBriefing())}};
    }
    // Replaces the entry if the name is there already, else adds one: "start.brf" gives two files
    // with one of them changed, "mine.brf" gives three.
    static std::map<std::string, std::string> startFilesAnd(const std::string& name, const BriefingDocument& d)
    {
        auto files = startFiles();
        files[name] = projectFileText(d);
        return files;
    }
};

}  // namespace

// Runs one case and then looks at its traces. Several cases end with the window closed; the
// fixture owns the window, so its title, document and session can still be read.
TEST_P(Session, LeavesTheFilesTheTitleAndTheRecoveryFolderAsTheUserExpects)
{
    const SessionCase& c = GetParam();
    c.run(*this);
    // A failed ASSERT_ in run has only left the lambda. Without this return the checks below would
    // report follow-up failures of a sequence that broke off halfway.
    if (HasFatalFailure())
        return;
    EXPECT_EQ(programFiles(), c.files());
    EXPECT_EQ(title(), c.title);
    const QString own = window.session().recoveryFile()->path();
    // The write comes an interval after the last change, so the file is polled for. It is compared
    // by its beginning only, because a recovery file holds the project's text and after it the
    // name of the briefing's file.
    if (c.recovery == Recovery::HoldsShown) {
        // The recovery file holds the briefing shown, and no other file of the folder is there.
        const std::string shown = projectFileText(doc());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return TempFolder::readPath(own.toStdString()).starts_with(shown);
        })) << "no recovery file with the briefing shown";
        EXPECT_EQ(recoveryFiles().size(), 1u);
    } else {
        // The wait is three intervals of 20 ms, so a write still scheduled would have happened by
        // the time the folder is read.
        QTest::qWait(60);  // past the interval: nothing is written for a saved briefing
        EXPECT_EQ(recoveryFiles(), std::vector<std::string>{});
    }
}

// Each case gives its sentence, the steps, the files expected, the title and the recovery state.
// The lambdas capture nothing, so all they touch belongs to the Session passed in, and a window
// starts with an empty briefing that has no file.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Session,
    ::testing::Values(
        SessionCase{"New after Open, then closing and Save asks where, and the close goes on",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.chooseMenu("&File", "New");
                        t.answer(Answer::Save);
                        // A new briefing has no file, so Save must first ask for a name. This
                        // close is therefore refused, and the window closes by itself once the
                        // chooser's save is done, which the wait below looks for.
                        EXPECT_FALSE(t.window.close());
                        t.saveInChooserAs("mine.brf");
                        EXPECT_TRUE(QTest::qWaitFor([&] { return !t.window.isVisible(); }));
                    },
                    [] { return Session::startFilesAnd("mine.brf", renewed(threeKindBriefing())); },
                    "mine.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"New after Open, closing, Save, then Cancel in the chooser",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.chooseMenu("&File", "New");
                        // New counts as a change here although nothing was edited after it, so the
                        // star is expected at once.
                        EXPECT_EQ(t.title(), "Veltrin Briefing Editor*");
                        t.answer(Answer::Save);
                        EXPECT_FALSE(t.window.close());
                        ASSERT_NE(t.chooser(), nullptr);
                        t.pressCancel();
                        EXPECT_TRUE(t.window.isVisible());
                    },
                    [] { return Session::startFiles(); }, "Veltrin Briefing Editor*", Recovery::HoldsShown},
        SessionCase{"Undo of an Open: Save in the question writes the file opened first",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.openFile("other.brf");
                        // An Open is a single step of the history, and its undo brings back the
                        // file name together with the briefing. The Add that follows is thus saved
                        // to start.brf, and other.brf keeps its bytes.
                        t.ctrl(Qt::Key_Z);
                        EXPECT_EQ(t.title(), "start.brf - Veltrin Briefing Editor");
                        t.click("cmdAdd");
                        t.answer(Answer::Save);
                        EXPECT_TRUE(t.window.close());
                        EXPECT_EQ(t.platform.unsavedQuestions.back(),
                                  "The briefing has changes that are not saved. Save them to start.brf?");
                    },
                    [] { return Session::startFilesAnd("start.brf", added(threeKindBriefing())); },
                    "start.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Redo of an Open: the file opened second again",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.openFile("other.brf");
                        t.ctrl(Qt::Key_Z);
                        // The redo has to move the file name forward again with the briefing: the
                        // Add is expected in other.brf, and start.brf stays as it was.
                        t.ctrl(Qt::Key_Y);
                        t.click("cmdAdd");
                        t.answer(Answer::Save);
                        EXPECT_TRUE(t.window.close());
                    },
                    [] { return Session::startFilesAnd("other.brf", added(twoActionBriefing())); },
                    "other.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Undo of New: the file and its saved state come back",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.chooseMenu("&File", "New");
                        t.ctrl(Qt::Key_Z);
                        // The undo leads back to the state that start.brf holds, so the window
                        // closes without a question; no answer has been queued for one.
                        EXPECT_TRUE(t.window.close()) << "nothing to ask";
                        EXPECT_TRUE(t.platform.unsavedQuestions.empty());
                    },
                    [] { return Session::startFiles(); }, "start.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Saved over the file New left: undoing New shows its briefing changed",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.chooseMenu("&File", "New");
                        t.click("cmdAdd");
                        t.saveAs("start.brf");
                        // The history is Open, New, Add; saving takes no step of its own. The
                        // first undo takes back the Add, the second the New, and LastAction goes
                        // from 1 to 0 to 2.
                        t.ctrl(Qt::Key_Z);
                        t.ctrl(Qt::Key_Z);
                        EXPECT_EQ(t.doc().LastAction, 2) << "the briefing opened first";
                        // The briefing is the one once read from start.brf, but that file now
                        // holds the later one. It must count as changed, or closing would lose it
                        // without a word.
                        t.answer(Answer::Cancel);
                        EXPECT_FALSE(t.window.close());
                        EXPECT_EQ(t.platform.unsavedQuestions.size(), 1u);
                    },
                    [] { return Session::startFilesAnd("start.brf", added(renewed(threeKindBriefing()))); },
                    "start.brf* - Veltrin Briefing Editor", Recovery::HoldsShown},
        SessionCase{"Saved over the file of the briefing an Open replaced: undoing the Open shows it changed",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.openFile("other.brf");
                        // From here the second briefing belongs to start.brf. Undoing the Open
                        // shows the first briefing under the same name but changed, redoing it
                        // shows the saved one without a star, and the last undo leaves the changed
                        // state for the final checks.
                        t.saveAs("start.brf");
                        t.ctrl(Qt::Key_Z);
                        EXPECT_EQ(t.doc().LastAction, 2) << "the briefing opened first";
                        t.ctrl(Qt::Key_Y);
                        EXPECT_EQ(t.title(), "start.brf - Veltrin Briefing Editor") << "saved as it was";
                        t.ctrl(Qt::Key_Z);
                    },
                    [] { return Session::startFilesAnd("start.brf", twoActionBriefing()); },
                    "start.brf* - Veltrin Briefing Editor", Recovery::HoldsShown},
        SessionCase{"Edits while the chooser is open, then its Open: Cancel keeps them",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.command("Open");
                        // The briefing was unchanged when the chooser opened, so nothing was asked
                        // then. This Add, made behind the open chooser, raises LastAction from 2
                        // to 3 and must lead to the question when OK is pressed.
                        t.click("cmdAdd");
                        t.pick("other.brf");
                        t.answer(Answer::Cancel);
                        t.pressOK();
                        EXPECT_EQ(t.platform.unsavedQuestions.size(), 1u);
                        EXPECT_EQ(t.doc().LastAction, 3);
                    },
                    [] { return Session::startFiles(); }, "start.brf* - Veltrin Briefing Editor",
                    Recovery::HoldsShown},
        SessionCase{"Edits while the chooser is open, then its Open: Discard opens",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.command("Open");
                        t.click("cmdAdd");
                        t.pick("other.brf");
                        // The same steps with Discard: the added action is dropped, start.brf is
                        // not written, and LastAction is 1, that of other.brf.
                        t.answer(Answer::Discard);
                        t.pressOK();
                        EXPECT_EQ(t.platform.unsavedQuestions.size(), 1u);
                        EXPECT_EQ(t.doc().LastAction, 1);
                    },
                    [] { return Session::startFiles(); }, "other.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Edits while the chooser is open, then its Open: Save writes them, then opens",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.command("Open");
                        t.click("cmdAdd");
                        t.pick("other.brf");
                        // The briefing has a file, so Save writes start.brf without a second
                        // chooser, and it does so before other.brf replaces the briefing.
                        t.answer(Answer::Save);
                        t.pressOK();
                    },
                    [] { return Session::startFilesAnd("start.brf", added(threeKindBriefing())); },
                    "other.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Discard, then Cancel in the chooser: the changes stay, marked and protected",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.click("cmdAdd");
                        // Discard allows the Open to go on but throws nothing away yet. Only a
                        // file really opened replaces the briefing, so after Cancel the star and
                        // the recovery file must still be there.
                        t.answer(Answer::Discard);
                        t.command("Open");
                        t.pressCancel();
                        EXPECT_EQ(t.doc().LastAction, 3);
                    },
                    [] { return Session::startFiles(); }, "start.brf* - Veltrin Briefing Editor",
                    Recovery::HoldsShown},
        SessionCase{"Save in the question with no file yet: New goes on after the save",
                    [](Session& t) {
                        t.click("cmdAdd");
                        t.answer(Answer::Save);
                        t.chooseMenu("&File", "New");
                        // LastAction is 0 at the start and 1 after the Add. It has to stay 1 while
                        // the chooser is open, because New would otherwise empty the briefing
                        // before it was saved.
                        EXPECT_EQ(t.doc().LastAction, 1) << "New waits for the save";
                        t.saveInChooserAs("mine.brf");
                        EXPECT_TRUE(QTest::qWaitFor([&] { return t.doc().LastAction == 0; }));
                    },
                    [] { return Session::startFilesAnd("mine.brf", added(BriefingDocument{})); },
                    "Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Save in the question with no file yet: Open goes on after the save",
                    [](Session& t) {
                        t.click("cmdAdd");
                        t.answer(Answer::Save);
                        t.chooseMenu("&File", "Open");
                        t.saveInChooserAs("mine.brf");
                        // One chooser follows the other, so the wait goes by the title. The Open
                        // chooser is left open, and the briefing shown at the end is still the one
                        // just saved as mine.brf.
                        EXPECT_TRUE(QTest::qWaitFor([&] { return t.chooser() && t.chooser()->windowTitle() == "Open Briefing"; }));
                    },
                    [] { return Session::startFilesAnd("mine.brf", added(BriefingDocument{})); },
                    "mine.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Save in the question with no file yet: Cancel in the chooser cancels Exit",
                    [](Session& t) {
                        t.click("cmdAdd");
                        t.answer(Answer::Save);
                        t.chooseMenu("&File", "Exit");
                        t.pressCancel();
                        // Gives a close that was wrongly put off to the event loop the time to run
                        // before the window is checked.
                        QTest::qWait(20);
                        EXPECT_TRUE(t.window.isVisible());
                        EXPECT_EQ(t.doc().LastAction, 1);
                    },
                    [] { return Session::startFiles(); }, "Veltrin Briefing Editor*", Recovery::HoldsShown},
        SessionCase{"Save in the question with no file yet: after a Cancel, a later save ends nothing",
                    [](Session& t) {
                        t.click("cmdAdd");
                        t.answer(Answer::Save);
                        t.chooseMenu("&File", "Exit");
                        t.pressCancel();
                        // The cancelled chooser must have dropped the waiting Exit. If it were
                        // kept, this unrelated save would complete it and close the window.
                        t.saveAs("later.brf");
                        QTest::qWait(20);
                        EXPECT_TRUE(t.window.isVisible()) << "the cancelled Exit stays cancelled";
                    },
                    [] { return Session::startFilesAnd("later.brf", added(BriefingDocument{})); },
                    "later.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"A project from another folder: Save in the question writes it back there",
                    [](Session& t) {
                        // This folder is removed when the lambda ends, so its file is checked in
                        // here. The files function of the case looks at the program folder alone,
                        // which must stay untouched.
                        TempFolder away;
                        away.write("Away.brf", projectFileText(twoActionBriefing()));
                        t.window.openProject(away.file("Away.brf"));
                        EXPECT_EQ(t.title(), "Away.brf - Veltrin Briefing Editor");
                        // The title shows the bare name; the full path is kept beside it, and it
                        // is what leads Save back to the other folder.
                        EXPECT_EQ(t.window.windowFilePath().toStdString(), away.file("Away.brf"));
                        t.click("cmdAdd");
                        t.answer(Answer::Save);
                        EXPECT_TRUE(t.window.close());
                        EXPECT_EQ(away.read("Away.brf"), projectFileText(added(twoActionBriefing())));
                    },
                    [] { return Session::startFiles(); }, "Away.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"A project that cannot be opened: the Open command's message, and no file",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.folder.write("broken.brf", "x");
                        t.window.openProject(t.folder.file("broken.brf"));
                        EXPECT_EQ(t.platform.texts(), std::vector<std::string>{"Error opening file."});
                        t.click("cmdAdd");
                        t.answer(Answer::Save);
                        // After the failed open the briefing belongs to no file, neither start.brf
                        // nor broken.brf, so Save can overwrite neither and opens the chooser,
                        // which keeps the window open.
                        EXPECT_FALSE(t.window.close()) << "Save asks where";
                        EXPECT_NE(t.chooser(), nullptr);
                    },
                    [] {
                        auto files = Session::startFiles();
                        files["broken.brf"] = "x";
                        return files;
                    },
                    "Veltrin Briefing Editor*", Recovery::HoldsShown},
        SessionCase{"A project dropped on the window opens, after the question",
                    [](Session& t) {
                        t.click("cmdAdd");
                        t.answer(Answer::Discard);
                        // Sent to the text box's viewport, the widget under the pointer in a real
                        // drop, because a text box would by itself insert the path as text.
                        t.drop(t.folder.file("other.brf"), t.lines("txtDescription")->viewport(), {5, 5});
                        EXPECT_EQ(t.platform.unsavedQuestions.size(), 1u);
                        EXPECT_EQ(t.doc().LastAction, 1);
                        EXPECT_EQ(t.doc().DescriptionText, twoActionBriefing().DescriptionText)
                            << "the text box took nothing of the drop";
                    },
                    [] { return Session::startFiles(); }, "other.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"A bitmap dropped on the map is imported; the briefing keeps its file",
                    [](Session& t) {
                        t.openFile("start.brf");
                        TempFolder away;
                        t.writePicture("unused.bmp", {8, 8}, Qt::white, {0, 0}, Qt::white);
                        QImage image(QSize(100, 100), QImage::Format_RGB32);
                        image.fill(QColor(10, 200, 30));
                        ASSERT_TRUE(image.save(QString::fromStdString(away.file("map.bmp")), "BMP"));
                        // The picture lies outside the program folder, and the import must not
                        // copy it there: the expected files include unused.bmp but no map.bmp. The
                        // title without a star shows that the map is no change of the briefing.
                        t.drop(away.file("map.bmp"), &t.window, t.mapCentre());
                        EXPECT_EQ(t.mapShown().pixelColor(90, 90), QColor(10, 200, 30));
                        // Beside the map a bitmap is no drop.
                        t.drop(t.folder.file("unused.bmp"), &t.window, {5, 5 + t.window.menuBar()->height()});
                        // The second drop lands just below the menu bar at the left edge. Had it
                        // been imported, the white picture would have replaced the green pixel.
                        EXPECT_EQ(t.mapShown().pixelColor(90, 90), QColor(10, 200, 30));
                    },
                    [] {
                        auto files = Session::startFiles();
                        // The bitmap is compared byte for byte, so this one must match the picture
                        // written in the steps above in size, colour and pixel format.
                        QImage image(QSize(8, 8), QImage::Format_RGB32);
                        image.fill(Qt::white);
                        TempFolder bmp;
                        image.save(QString::fromStdString(bmp.file("u.bmp")), "BMP");
                        files["unused.bmp"] = bmp.read("u.bmp");
                        return files;
                    },
                    "start.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Open Recent with Ctrl+2 opens the project opened before",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.openFile("other.brf");
                        // The newest project comes first: other.brf is item 1 and start.brf item
                        // 2, which has LastAction 2.
                        t.ctrl(Qt::Key_2);
                        EXPECT_EQ(t.doc().LastAction, 2);
                    },
                    [] { return Session::startFiles(); }, "start.brf - Veltrin Briefing Editor", Recovery::None},
        SessionCase{"Open Recent of a project that has gone: a message, and it leaves the list",
                    [](Session& t) {
                        t.openFile("start.brf");
                        t.folder.write("gone.brf", projectFileText(twoActionBriefing()));
                        t.openFile("gone.brf");
                        // Deleted after it was opened, so the list still names it as its first
                        // item, ahead of start.brf. Choosing it must take out that one entry and
                        // leave the briefing, its title and its saved state alone.
                        std::filesystem::remove(t.folder.file("gone.brf"));
                        t.chooseMenu("&File", "Open Recent", "&1 gone.brf");
                        ASSERT_EQ(t.platform.texts().size(), 1u);
                        EXPECT_TRUE(t.platform.texts()[0].ends_with(
                            "gone.brf is no longer there; it has been removed from the recent projects."));
                        EXPECT_EQ(RecentFiles::list().size(), 1);
                        EXPECT_EQ(t.doc().LastAction, 1) << "the briefing shown stays";
                    },
                    [] { return Session::startFiles(); }, "gone.brf - Veltrin Briefing Editor", Recovery::None}),
    veltrin::testing::byWhat);

// The recent list: the last eight projects opened or saved, newest first, each once, with
// Ctrl+1 ... Ctrl+8 on its items; no other item of the window has those keys.
TEST_F(Session, OpenRecentListsTheLastEightWithTheirKeys)
{
    for (int i = 0; i < 10; ++i) {
        const std::string name = "p" + std::to_string(i) + ".brf";
        writeProject(name.c_str(), twoActionBriefing());
        openFile(QString::fromStdString(name));
    }
    // After the loop the list runs from p9 down to p2. Opening p3 again moves it to the front
    // without a second entry, and saving saved.brf pushes out p2: saved, p3, p9, p8, p7, p6, p5,
    // p4.
    openFile("p3.brf");
    saveAs("saved.brf");
    const QStringList recent = RecentFiles::list();
    ASSERT_EQ(recent.size(), 8);
    EXPECT_TRUE(recent[0].endsWith("/saved.brf"));
    EXPECT_TRUE(recent[1].endsWith("/p3.brf"));
    EXPECT_TRUE(recent[2].endsWith("/p9.brf"));
    EXPECT_EQ(recent.filter("/p3.brf").size(), 1);

    QMenu* menu = find<QMenu>("mnuRecent");
    // The signal has the menu bring its items up to date as if it were about to open, without a
    // popup that would wait for input.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 8);
    // Qt triggers neither of two enabled actions that share a shortcut in one window, so a key
    // given twice would quietly stop working.
    QMap<QString, QString> keys;  // every shortcut of the window, and the item that has it
    for (QAction* a : window.findChildren<QAction*>()) {
        for (const QKeySequence& k : a->shortcuts()) {
            EXPECT_FALSE(keys.contains(k.toString())) << k.toString().toStdString() << " twice: "
                                                       << keys[k.toString()].toStdString() << ", "
                                                       << a->text().toStdString();
            keys[k.toString()] = a->text();
        }
    }
    for (int i = 0; i < 8; ++i) {
        QAction* a = menu->actions()[i];
        // The key codes of the digits follow each other, so Key_1 + 7 is Key_8 for the last item.
        EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
        EXPECT_EQ(a->text(), QString("&%1 %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
    }
}

// Names of files as a user gives them: in the file system's encoding, and in the Windows-1252 of
// the window's message boxes.
struct OddName {
    const char* file;
    const char* asked;
};
// Each name holds something that menus, titles or boxes could treat specially: & marks a menu key,
// [*] is Qt's placeholder for the star, and letters outside ASCII change their bytes between the
// two encodings. A character that Windows-1252 lacks is expected as a question mark.
constexpr OddName OddNames[] = {
    {"R&D.brf", "R&D.brf"},
    {"a[*]b [*][*].brf", "a[*]b [*][*].brf"},
    {"[*].brf", "[*].brf"},
    {"Z\xC3\xBCrich \xE2\x82\xAC.brf", "Z\xFCrich \x80.brf"},
    {"\xE6\x97\xA5 & \xC3\xA9t\xC3\xA9.brf", "? & \xE9t\xE9.brf"},
};

// The unsaved question names the file Save writes as it is called, in the box's letters.
TEST_F(Session, TheQuestionNamesTheFileAsItIsCalled)
{
    for (const OddName& n : OddNames) {
        SCOPED_TRACE(n.file);
        writeProject(n.file, twoActionBriefing());
        openFile(QString::fromUtf8(n.file));
        ASSERT_EQ(doc().LastAction, 1);
        click("cmdAdd");
        // The list of questions grows over the whole test; emptied here, it holds just this
        // round's question.
        platform.unsavedQuestions.clear();
        answer(Answer::Cancel);
        chooseMenu("&File", "New");
        ASSERT_EQ(platform.unsavedQuestions.size(), 1u);
        EXPECT_EQ(platform.unsavedQuestions.front(),
                  std::string("The briefing has changes that are not saved. Save them to ") + n.asked + "?");
        // Cancel kept the briefing and its change, so the last step is still the Add. Taking it
        // back leaves the file unchanged, and the next round's Open raises no question.
        ctrl(Qt::Key_Z);
    }
}

// The title names the file as it is called, before and after a change.
TEST_F(Session, TheTitleNamesTheFileAsItIsCalled)
{
    for (const OddName& n : OddNames) {
        SCOPED_TRACE(n.file);
        writeProject(n.file, twoActionBriefing());
        openFile(QString::fromUtf8(n.file));
        EXPECT_EQ(title(), std::string(n.file) + " - Veltrin Briefing Editor");
        click("cmdAdd");
        // The star comes right after the whole name, also for a name that itself contains [*],
        // which must appear literally and not be taken for the placeholder.
        EXPECT_EQ(title(), std::string(n.file) + "* - Veltrin Briefing Editor");
        ctrl(Qt::Key_Z);
    }
}

// Open Recent shows each file's name as it is: an ampersand in it is no key of the menu.
TEST_F(Session, OpenRecentShowsANameAsItIs)
{
    // The item's text as the menu draws it: "&&" is an ampersand, a lone "&" marks the next letter.
    const auto drawn = [](const QString& text) {
        QString shown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // At an ampersand the index moves on, and the character after it is the one added: "&1
            // R&&D.brf" becomes "1 R&D.brf". An ampersand at the very end has nothing after it and
            // ends the loop.
            if (text[i] == '&' && ++i == text.size())
                break;
            shown += text[i];
        }
        return shown;
    };
    for (const OddName& n : OddNames) {
        SCOPED_TRACE(n.file);
        writeProject(n.file, twoActionBriefing());
        openFile(QString::fromUtf8(n.file));
        QMenu* menu = find<QMenu>("mnuRecent");
        emit menu->aboutToShow();
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(drawn(menu->actions().front()->text()).toStdString(), "1 " + std::string(n.file));
    }
}

// A message shows its text as it is, also a folder's name that looks like a mark-up tag.
TEST_F(Session, AMessageShowsAFoldersNameAsItIs)
{
    folder.write("<b>/gone.brf", projectFileText(twoActionBriefing()));
    // Saving puts the path into the recent list, and deleting the file afterwards makes the menu
    // item lead to the message that names the folder.
    saveAs("<b>/gone.brf");
    std::filesystem::remove(folder.file("<b>/gone.brf"));
    // The text has to be checked in a real message box, since the scripted platform by itself only
    // records what it is told.
    QtPlatform shown{&window};
    platform.showing = &shown;
    // Set up before the menu is used, because the box is open, and answered, while chooseMenu is
    // still running.
    BoxAnswerer answers({[](QWidget* box) {
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().contains("/<b>/gone.brf is no longer there")) << label->text().toStdString();
        // Either setting will do: a label with PlainText never reads mark-up, and one with
        // AutoText does so only if Qt takes the text for rich text.
        EXPECT_TRUE(label->textFormat() == Qt::PlainText ||
                    (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
            << "shown as mark-up";
        pressButton(box, "OK");
    }});
    chooseMenu("&File", "Open Recent", "&1 gone.brf");
    // The checks on the label run only if a box came up, so this makes sure that they did.
    EXPECT_TRUE(answers.allAnswered());
}

// A new window reads the stored list once it is on the screen: its keys work before its menu
// has ever been opened.
TEST_F(Session, ANewWindowsRecentKeysWorkFromItsFirstShow)
{
    writeProject("three.brf", threeKindBriefing());
    writeProject("two.brf", twoActionBriefing());
    openFile("three.brf");
    openFile("two.brf");

    // A second window over the same program folder. It has opened nothing itself, so its two items
    // can only come from the stored list.
    ScriptedPlatform nextPlatform(folder.str());
    frmMain next(&nextPlatform, windowOptions);
    next.show();
    next.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&next));
    auto* recent = next.findChild<QMenu*>("mnuRecent");
    // The list is read some time after the show, not in the constructor, so the number of items is
    // waited for.
    ASSERT_EVENTUALLY_EQ(recent->actions().size(), 2, 10000);
    EXPECT_TRUE(recent->isEnabled());
    // two.brf was opened last and is item 1, so Ctrl+2 must open three.brf, with LastAction 2.
    QTest::keyClick(next.findChild<QListWidget*>("lstActions"), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(next.document().LastAction, 2);
}

// Two editors of one program folder: the second offers nothing of the first's live work and
// leaves its file; once the first has gone without closing, the next start offers it.
TEST_F(Session, ALiveEditorsRecoveryFileIsNeverOfferedNorRemoved)
{
    openFile("start.brf");
    click("cmdAdd");
    const QString first = window.session().recoveryFile()->path();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(first); }));
    // Kept to show later that neither the second editor's visit and close nor the third one's
    // offer changes the first editor's file.
    const std::string work = TempFolder::readPath(first.toStdString());

    ScriptedPlatform secondPlatform(folder.str());
    {
        frmMain second(&secondPlatform, windowOptions);
        second.show();
        second.offerRecovery();
        EXPECT_TRUE(secondPlatform.boxes.empty()) << secondPlatform.boxes.front().text;
        EXPECT_NE(second.session().recoveryFile()->path(), first);
        // A normal close clears away the closing editor's own recovery file, and must leave that
        // of the first.
        EXPECT_TRUE(second.close());
    }
    EXPECT_EQ(TempFolder::readPath(first.toStdString()), work);

    // The first editor ends without closing, as a crash ends it: its file stays, unlocked.
    auto gone = std::make_unique<frmMain>(&platform, windowOptions);
    gone->show();
    gone->findChild<QPushButton*>("cmdAdd")->click();
    gone->findChild<QPushButton*>("cmdAdd")->click();
    const QString goneFile = gone->session().recoveryFile()->path();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(goneFile); }));
    QFile(goneFile).setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime);
    // Destroyed without a call of close, so the steps that remove the recovery file do not run;
    // only the lock is given up.
    gone.reset();

    ScriptedPlatform thirdPlatform(folder.str());
    thirdPlatform.answers = {Answer::No};
    frmMain third(&thirdPlatform, windowOptions);
    third.show();
    third.offerRecovery();
    // Only the file of the editor that has gone, which is declined and removed; the live one stays.
    ASSERT_EQ(thirdPlatform.boxes.size(), 1u);
    EXPECT_TRUE(thirdPlatform.boxes[0].text.starts_with("The editor was not closed properly."));
    EXPECT_FALSE(QFileInfo::exists(goneFile));
    EXPECT_EQ(TempFolder::readPath(first.toStdString()), work);
}

// Several left behind: newest first, until one is restored; the restored one passes to the new
// editor's own file, and the older one stays for the next start.
TEST_F(Session, FilesLeftBehindAreOfferedNewestFirstUntilOneIsRestored)
{
    // The same program folder and the default data folder, as the fixture's window has them, so
    // the files made here are ones the window will look through.
    const RecoveryFolder recovery(folder.str());
    std::vector<QString> left;
    for (const BriefingDocument& d : {twoActionBriefing(), threeKindBriefing(), added(twoActionBriefing())}) {
        // The hold ends with each pass of the loop. This releases the lock and leaves the file,
        // just as an editor that ended without closing does.
        auto held = recovery.claimOwn();
        ASSERT_TRUE(held && held->file().write(d, ""));
        left.push_back(held->file().path());
    }
    for (int i = 0; i < 3; ++i) {
        // The files get ages of 600, 500 and 400 seconds, so left[2] is the newest and left[0] the
        // oldest, whatever order they were written in.
        QFile(left[i]).setFileTime(QDateTime::currentDateTime().addSecs(-600 + 100 * i),
                                   QFileDevice::FileModificationTime);
    }
    // No is for left[2] and Yes for left[1]. The offers stop there, so two boxes are expected and
    // left[0] is never asked about.
    platform.answers = {Answer::No, Answer::Yes};
    window.offerRecovery();
    EXPECT_EQ(platform.texts().size(), 2u);
    BriefingDocument shown = doc();
    // Emptied so that the comparison is about the briefing's contents and not about how it was
    // loaded.
    shown.FileMode.clear();
    EXPECT_EQ(shown, threeKindBriefing()) << "the second newest, after the newest was declined";
    EXPECT_FALSE(QFileInfo::exists(left[2])) << "declined";
    EXPECT_FALSE(QFileInfo::exists(left[1])) << "restored: the window's own file has it now";
    EXPECT_TRUE(QFileInfo::exists(left[0])) << "not offered yet";
    // Read without running the event loop first, so the scheduled write cannot have done it: the
    // restore itself must put the briefing into the window's own file, as the file it came from
    // has already been removed.
    EXPECT_TRUE(TempFolder::readPath(window.session().recoveryFile()->path().toStdString())
                    .starts_with(projectFileText(threeKindBriefing())));
    EXPECT_EQ(title(), "Veltrin Briefing Editor*");
}

// A data folder that cannot be written: the user is told once, in the window, where the
// recovery file should have gone.
TEST(SessionUnprotected, ADataFolderThatCannotBeWrittenIsToldOnce)
{
    TempFolder dir;
    // A regular file stands where a folder is needed, so data/sub cannot be created. Unlike a
    // folder without write permission, this also fails for a user who may write anywhere.
    dir.write("data", "a file where the folder should be");
    ScriptedPlatform platform(dir.str());
    frmMain window(&platform, SessionOptions{20, QString::fromStdString(dir.file("data/sub"))});
    window.show();
    auto* add = window.findChild<QPushButton*>("cmdAdd");
    add->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform.boxes.empty(); }));
    EXPECT_TRUE(platform.boxes[0].text.starts_with("The recovery file could not be written in " +
                                                   dir.file("data/sub") + "/recovery"))
        << platform.boxes[0].text;
    EXPECT_TRUE(platform.boxes[0].text.ends_with("Until the briefing is saved, a crash will lose the changes."));
    add->click();
    // Each wait is five intervals long, so both later changes come to a write that fails again,
    // and still no second box may appear.
    QTest::qWait(100);
    add->click();
    QTest::qWait(100);
    EXPECT_EQ(platform.boxes.size(), 1u);
    EXPECT_TRUE(window.close());
}

// The recovery file is claimed once the window is on the screen, not while it is built; a window
// closed before that claims none, and leaves no lock behind.
TEST(SessionRecovery, IsClaimedAfterTheFirstShowAndNeverAfterTheEnd)
{
    TempFolder dir;
    ScriptedPlatform platform(dir.str());
    const QString data = QString::fromStdString(dir.file("data"));
    // Looks at the folder afresh on each call; a folder that does not exist yet gives an empty
    // list.
    const auto entries = [&] { return QDir(data + "/recovery").entryList(QDir::Files); };
    {
        frmMain window(&platform, SessionOptions{20, data});
        EXPECT_TRUE(entries().isEmpty()) << "nothing written while the window is built";
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !entries().isEmpty(); }));
        // Names are sorted, and .brf would come before .lock. A lock in front thus also shows that
        // the unchanged briefing has no recovery file of its own yet.
        EXPECT_TRUE(entries().front().endsWith(".lock")) << entries().join(", ").toStdString();
        EXPECT_TRUE(window.close());
    }
    EXPECT_TRUE(entries().isEmpty()) << entries().join(", ").toStdString();
    {
        frmMain window(&platform, SessionOptions{20, data});
        window.show();
        // Shown and closed with no event loop in between, so the claim put off until after the
        // show has not run yet. The wait below gives it the chance to run, and it must then do
        // nothing.
        EXPECT_TRUE(window.close());
        QTest::qWait(50);
        EXPECT_TRUE(entries().isEmpty()) << entries().join(", ").toStdString();
    }
}

// The saved state survives the history's limit: when the oldest steps go, undoing back to the
// saved briefing shows it unchanged again, and one step further back is not there to take.
TEST_F(Session, TheSavedStateIsFoundAgainPastTheHistorysLimit)
{
    openFile("start.brf");
    selectEntry(1);
    const int limit = window.history()->undoLimit();
    // A QUndoStack with limit 0 keeps every step, and then the Open could never drop out of the
    // history.
    ASSERT_GT(limit, 0);
    // Up and down take turns so that the selected entry can move on each click. The Open and these
    // clicks make limit + 1 steps, one more than the history holds, so the oldest, the Open, is
    // dropped.
    for (int i = 0; i < limit; ++i)
        click(i % 2 == 0 ? "cmdUp" : "cmdDown");
    // Also shows that each click made a step of its own; merged steps would leave the count below
    // the limit.
    ASSERT_EQ(window.history()->count(), limit) << "the Open has gone";
    EXPECT_TRUE(window.isWindowModified());
    for (int i = 0; i < limit; ++i)
        window.history()->undo();
    // The undos have used up the history: the state before the Open can no longer be reached, and
    // the one shown must be known as the saved one although the step that led to it has gone.
    EXPECT_FALSE(window.history()->canUndo());
    EXPECT_FALSE(window.isWindowModified()) << "back at start.brf as opened";
    EXPECT_EQ(title(), "start.brf - Veltrin Briefing Editor");
    // One step forward leaves the saved state again, so the mark has to come back.
    window.history()->redo();
    EXPECT_TRUE(window.isWindowModified());
}
