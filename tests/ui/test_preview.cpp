// The preview window on the sample: opened from the Briefing menu, stepped with its keys, its map
// compared by its pixels, and the preview and the action list following each other.
#include <QAccessible>
#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "support/filechooser.h"
#include "support/samplefolder.h"
#include "support/largebriefing.h"
#include "support/samples.h"
#include "support/toolwindow.h"
#include "ui/codepage.h"
#include "ui/frmpreview.h"
#include "ui/pictures.h"
#include "ui/previewwidgets.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

class PreviewWindow : public ChooserTest {
protected:
    void openSample()
    {
        copySample(VELTRIN_SAMPLES_DIR, folder);
        openFile("Sample.brf");
        importMap("Sample.bmp");
        ASSERT_TRUE(platform.boxes.empty());
    }

    // The open preview window, or nullptr.
    frmPreview* preview() { return openToolWindow<frmPreview>("frmPreview"); }

    // F5 on the main window, as the user presses it.
    void pressPreview()
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F5);
        ASSERT_NE(preview(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview()));
    }

    void key(Qt::Key k)
    {
        preview()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview()));
        QTest::keyClick(preview(), k);
    }

    template <typename Control>
    Control* inPreview(const char* name)
    {
        return controlIn<Control>("frmPreview", name);
    }
    QString timeShown() { return inPreview<QLabel>("lblTime")->text(); }
    // The main list follows a step the user went to once the preview has drawn it.
    bool listSelects(int row)
    {
        return QTest::qWaitFor([&] { return list()->currentRow() == row; }, 5000);
    }
    QString textShown() { return inPreview<QPlainTextEdit>("txtText")->toPlainText(); }
    // Each step as its action and line: what the open briefing plays now, and what the preview
    // has.
    static std::vector<std::string> stepsOf(const BriefingPreview& p)
    {
        std::vector<std::string> steps;
        for (const PreviewStep& s : p.steps)
            steps.push_back(std::to_string(s.action) + " " + std::string(s.source));
        return steps;
    }
    std::vector<std::string> timelineNow() { return stepsOf(previewBriefing(doc(), SoundFolders{{}})); }
    std::vector<std::string> timelineShown() { return stepsOf(preview()->preview()); }
    QListView* timeline() { return inPreview<QListView>("lstTimeline"); }
    int timelineRows() { return timeline()->model()->rowCount(); }
    QListWidget* objectives() { return inPreview<QListWidget>("lstObjectives"); }
    FaceSlot* face(int slot) { return inPreview<FaceSlot>(QString("picFace%1").arg(slot).toLatin1()); }
    const PreviewStep& step() { return preview()->preview().steps.at(preview()->currentStep()); }

    // The row of the timeline of the step compiled from this script line.
    int rowOfLine(int line)
    {
        const auto& steps = preview()->preview().steps;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (!steps[i].fromTable && steps[i].line == line)
                return static_cast<int>(i);
        return -1;
    }
    void clickRow(int row)
    {
        QListView* t = timeline();
        const QModelIndex at = t->model()->index(row, 0);
        t->scrollTo(at);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(at).center());
    }
};

TEST_F(PreviewWindow, TheSampleSteppedToItsFirstObjectiveShowsItsMarkerAndCaption)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    EXPECT_EQ(timeShown(), "0:00 / 0:30");
    EXPECT_EQ(face(0)->faceName(), "PARKER_1");
    EXPECT_TRUE(face(0)->speaking());
    EXPECT_EQ(inPreview<QPlainTextEdit>("txtText")->toPlainText(),
              "Captain, the enemy has pulled back across the Greywater. We move at first light.");
    EXPECT_EQ(objectives()->count(), 0);

    // The second line: its speaker bright, the first one dimmed.
    key(Qt::Key_Right);
    EXPECT_EQ(timeShown(), "0:05 / 0:30");
    EXPECT_EQ(face(1)->faceName(), "THOMAS_1");
    EXPECT_TRUE(face(1)->speaking());
    EXPECT_TRUE(face(0)->dimmed());
    EXPECT_FALSE(face(1)->dimmed());
    EXPECT_EQ(inPreview<QLabel>("lblSpeaker")->text(), "THOMAS_1");

    key(Qt::Key_Right);
    EXPECT_EQ(step().action, 3) << "the first objective's wait, at the same moment";
    ASSERT_EQ(objectives()->count(), 1);
    EXPECT_TRUE(objectives()->item(0)->text().startsWith("Secure the bridge\nTake the stone bridge"));

    // Around the objective's place (141, 114) the map shows the marker where it is opaque and the
    // sample's map picture where it is transparent.
    const QImage shown = inPreview<QWidget>("imgMap")->grab().toImage();
    const QImage map(QString::fromStdString(folder.file("Sample.bmp")));
    const QImage marker = markerPicture(ColorGreen).toImage();
    int opaque = 0;
    for (int y = 0; y < MarkerSize; ++y)
        for (int x = 0; x < MarkerSize; ++x) {
            const QColor m = marker.pixelColor(x, y);
            const QPoint at(141 - 16 + x, 114 - 16 + y);
            if (m.alpha() == 255) {
                ++opaque;
                EXPECT_EQ(shown.pixelColor(at), m) << x << "," << y;
            } else if (m.alpha() == 0) {
                EXPECT_EQ(shown.pixelColor(at), map.pixelColor(at)) << x << "," << y;
            }
        }
    EXPECT_GT(opaque, 100);
    // Away from it, the map picture itself.
    EXPECT_EQ(shown.pixelColor(3, 250), map.pixelColor(3, 250));
}

// A face picture in the mission folder is drawn in its slot; one cut off before its last rows
// (a copy broken off) is no picture, and the slot shows the face's card instead of the rows it
// never read.
TEST_F(PreviewWindow, AFacePictureCutOffShowsTheCardInstead)
{
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 40));
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    copySample(VELTRIN_SAMPLES_DIR, folder);
    folder.write("missions/Sample/PARKER_1.bmp", bitmap.toStdString());
    folder.write("missions/Sample/THOMAS_1.bmp", bitmap.left(bitmap.size() - 500).toStdString());
    openFile("Sample.brf");
    ASSERT_NO_FATAL_FAILURE(pressPreview());

    ASSERT_EQ(face(0)->faceName(), "PARKER_1");
    EXPECT_TRUE(face(0)->showsPicture());
    key(Qt::Key_Right);
    ASSERT_EQ(face(1)->faceName(), "THOMAS_1");
    EXPECT_FALSE(face(1)->showsPicture());
}

// The title names the project as it is called: a "[*]" of its name is no mark of a change.
TEST_F(PreviewWindow, TheTitleNamesTheProjectAsItIsCalled)
{
    writeProject("a[*]b.brf", documentOf({dialogueAction("PARKER_1.CUT", "Hold the bridge.")}));
    openFile("a[*]b.brf");
    pressPreview();
    EXPECT_EQ(preview()->windowHandle()->title(), "Preview - a[*]b.brf");
}

TEST_F(PreviewWindow, SpaceRightLeftAndHomeDoWhatTheySay)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    const int start = preview()->currentStep();
    EXPECT_EQ(step().kind, StepKind::WaitForLine) << "the whole first line shows at the start";

    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(timeShown(), "0:11 / 0:30");
    key(Qt::Key_Left);
    EXPECT_EQ(timeShown(), "0:05 / 0:30");
    EXPECT_EQ(step().action, 1);
    key(Qt::Key_Home);
    EXPECT_EQ(preview()->currentStep(), start);
    EXPECT_EQ(timeShown(), "0:00 / 0:30");

    // Space plays: the clock runs on its own; Space again pauses and the clock stops.
    key(Qt::Key_Space);
    EXPECT_TRUE(preview()->playing());
    EXPECT_EQ(inPreview<QPushButton>("cmdPlay")->text(), "Pause");
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview()->time() > 100; }, 10000));
    key(Qt::Key_Space);
    EXPECT_FALSE(preview()->playing());
    // Paused, the clock stays: waited for as long as a few of the clock's ticks, it never moves.
    const Milliseconds paused = preview()->time();
    EXPECT_FALSE(QTest::qWaitFor([&] { return preview()->time() != paused; }, 300));

    // At four times the speed the second line comes within its own length.
    QTest::mouseClick(inPreview<QPushButton>("optSpeed2"), Qt::LeftButton);
    key(Qt::Key_Home);
    key(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return step().action >= 1; }, 10000));
    key(Qt::Key_Space);
}

// Play starts the sound of the line it starts from, as it does each line it reaches; paused
// within a line, Play goes on without starting its sound again.
TEST_F(PreviewWindow, PlayStartsTheSoundOfTheLineItStartsFrom)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    QSignalSpy started(preview(), &frmPreview::soundStarted);
    const auto firstSound = [&] {
        return started.isEmpty() ? QString() : QFileInfo(started.first().first().toString()).fileName();
    };
    const auto keys = [&](std::vector<Qt::Key> keys) {
        for (Qt::Key k : keys)
            key(k);
    };
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"opened", [] {}},
        {"after Home", [&] { keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Home}); }},
        {"after Left back to the first line", [&] { keys({Qt::Key_Right, Qt::Key_Left}); }},
        {"played to the end, from the start again",
         [&] {
             keys(std::vector<Qt::Key>(8, Qt::Key_Right));
             keys({Qt::Key_4, Qt::Key_Space});
             ASSERT_TRUE(QTest::qWaitFor([&] { return !preview()->playing(); }, 10000));
             ASSERT_EQ(preview()->time(), preview()->preview().total);
             key(Qt::Key_1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.before());
        started.clear();
        key(Qt::Key_Space);
        ASSERT_TRUE(preview()->playing());
        EXPECT_EQ(firstSound(), "sample_parker01.wav");
        EXPECT_EQ(step().action, 0);
        key(Qt::Key_Space);
    }

    key(Qt::Key_Home);
    key(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview()->time() > 300; }, 5000));
    key(Qt::Key_Space);
    started.clear();
    key(Qt::Key_Space);
    EXPECT_FALSE(QTest::qWaitFor([&] { return !started.isEmpty(); }, 200)) << firstSound().toStdString();

    // Playing, Home and Left go back to the line's start, and its sound starts with it again.
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_Left}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview()->time() > 300; }, 5000));
        started.clear();
        key(k);
        ASSERT_TRUE(preview()->playing());
        EXPECT_EQ(firstSound(), "sample_parker01.wav") << QKeySequence(k).toString().toStdString();
    }
    key(Qt::Key_Space);
}

// The timeline marks the step the preview stands at, and only that one, as the screen shows it.
TEST_F(PreviewWindow, TheTimelineMarksOnlyTheStepShown)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    // The rows the screen shows in the colour of a selected row.
    const auto markedRows = [&] {
        QListView* t = timeline();
        const QPoint origin = t->viewport()->mapToGlobal(QPoint(0, 0));
        const QImage screen = t->screen()
                                  ->grabWindow(0, origin.x(), origin.y(), t->viewport()->width(),
                                               t->viewport()->height())
                                  .toImage();
        std::vector<int> marked;
        for (int row = 0; row < timelineRows(); ++row) {
            const QRect r = t->visualRect(t->model()->index(row, 0));
            if (r.bottom() < 0 || r.top() >= screen.height())
                continue;
            if (screen.pixelColor(r.left() + 2, r.center().y()) == t->palette().color(QPalette::Highlight))
                marked.push_back(row);
        }
        return marked;
    };
    const auto marksOnly = [&](int row) {
        return QTest::qWaitFor([&] { return markedRows() == std::vector<int>{row}; }, 2000);
    };
    EXPECT_TRUE(marksOnly(preview()->currentStep()));
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Home}) {
        key(k);
        EXPECT_TRUE(marksOnly(preview()->currentStep())) << "at step " << preview()->currentStep();
    }
    selectEntry(4);
    EXPECT_TRUE(marksOnly(preview()->currentStep())) << "at step " << preview()->currentStep();
}

// The preview that follows the open briefing names the briefing it plays, whichever that is now.
TEST_F(PreviewWindow, ItsTitleNamesTheBriefingItPlays)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    writeProject("Crossing.brf", documentOf({dialogueAction("PARKER_1.CUT", "Move out.")}));
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    EXPECT_EQ(preview()->windowTitle(), "Preview - Sample.brf");

    chooseMenu("&File", "New");
    ASSERT_EQ(doc().LastAction, 0);
    EXPECT_EQ(timelineShown(), timelineNow());
    EXPECT_EQ(preview()->windowTitle(), "Preview - the open briefing");
    chooseMenu("&Edit", "Undo New");
    EXPECT_EQ(preview()->windowTitle(), "Preview - Sample.brf");
    openFile("Crossing.brf");
    ASSERT_EQ(doc().Actions[0].Text, "Move out.");
    EXPECT_EQ(timelineShown(), timelineNow());
    EXPECT_EQ(preview()->windowTitle(), "Preview - Crossing.brf");
}

TEST_F(PreviewWindow, TheMainListAndTheTimelineFollowEachOther)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());

    // An action chosen in the main list: the preview shows its first moment whole.
    selectEntry(6);
    EXPECT_EQ(step().action, 6);
    EXPECT_EQ(step().kind, StepKind::WaitForLine);
    EXPECT_EQ(face(0)->faceName(), "MAGNUS_1");
    EXPECT_EQ(objectives()->count(), 2);
    selectEntry(2);
    EXPECT_EQ(step().action, 2);
    EXPECT_EQ(objectives()->count(), 1);

    // A step clicked in the timeline: the main list selects its action, and the preview stays on
    // the step clicked rather than going to its action's first step.
    const int row = rowOfLine(16);  // SHOWFACE FROST_1.CUT 3, of action 5 (index 4)
    ASSERT_GE(row, 0);
    clickRow(row);
    EXPECT_EQ(preview()->currentStep(), row);
    EXPECT_TRUE(listSelects(4));
    EXPECT_EQ(doc().CurAction, 4);
    EXPECT_EQ(line("txtCut")->text(), "FROST_1.CUT") << "the editor shows the action";
    EXPECT_EQ(face(2)->faceName(), "FROST_1");
    EXPECT_FALSE(face(2)->speaking()) << "TALKFACE comes on the next line";
}

TEST_F(PreviewWindow, PreviewMissionAsksLikeCompileAndPlaysTheCompiledFiles)
{
    ASSERT_NO_FATAL_FAILURE(openSample());

    // Cancel (an empty entry): nothing is asked further and nothing opens.
    chooseMenu("&Briefing", "Preview Mission...");
    EXPECT_EQ(platform.prompts, std::vector<std::string>{"Preview: Mission Name:"});
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(preview(), nullptr);

    // A mission that has not been compiled: one message, no window.
    platform.entries = {"Sample"};
    platform.answers = {Answer::Yes};
    chooseMenu("&Briefing", "Preview Mission...");
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_EQ(platform.boxes[0].text, "Single Player?");
    EXPECT_EQ(platform.boxes[1].title, std::optional<std::string>("Preview"));
    EXPECT_NE(platform.boxes[1].text.find("SampleBriefing.ms2"), std::string::npos);
    EXPECT_EQ(preview(), nullptr);

    ASSERT_TRUE(compileMission(doc(), platform, CompileTarget::Briefing, "Sample",
                               MissionFolderFor(folder.str(), "Sample", true)));
    platform.boxes.clear();
    platform.entries = {"Sample"};
    platform.answers = {Answer::Yes};
    chooseMenu("&Briefing", "Preview Mission...");
    EXPECT_EQ(platform.texts(), std::vector<std::string>{"Single Player?"});
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(timeShown(), "0:00 / 0:30");
    EXPECT_EQ(preview()->preview().steps.size(), 36u);
    EXPECT_EQ(preview()->preview().steps[5].holdReason, "the length of sample_parker01.wav");

    // The files name no action of the open briefing: the main list stays where it is.
    selectEntry(1);
    clickRow(rowOfLine(13));
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(objectives()->count(), 1);
}

// The preview follows the open briefing: a list edit at once, so that a click in the timeline
// names the step's own action, and typing after a short pause, at the same step of the action.
TEST_F(PreviewWindow, AfterADeleteTheTimelineIsTheBriefingAsItIsNow)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    const int rowsBefore = timelineRows();

    selectEntry(1);  // THOMAS_1's line
    click("cmdDelete");
    ASSERT_EQ(doc().LastAction, 8);
    EXPECT_EQ(timelineShown(), timelineNow()) << "no line of the deleted action is shown";
    EXPECT_EQ(timelineRows(), rowsBefore - 5);
    EXPECT_EQ(step().action, doc().CurAction) << "the preview shows the action the list selects";

    // The first objective, action 3 before, is action 2 now: its row selects it.
    const int row = rowOfLine(7);  // OBJECTIVE 0, after the first line's six
    ASSERT_GE(row, 0);
    clickRow(row);
    EXPECT_EQ(preview()->preview().steps.at(row).source.rfind("OBJECTIVE 0 ", 0), 0u);
    EXPECT_TRUE(listSelects(1));
    EXPECT_EQ(line("txtCaption")->text(), "Secure the bridge");

    // Bumped down, undone: each time the timeline is the briefing's.
    click("cmdDown");
    EXPECT_EQ(timelineShown(), timelineNow());
    chooseMenu("&Edit", "Undo Bump Down");
    ASSERT_EQ(doc().Actions[1].Caption, "Secure the bridge") << "undone";
    EXPECT_EQ(timelineShown(), timelineNow());
}

TEST_F(PreviewWindow, TypingIsTimedAnewAfterAPauseAtTheSameStepOfTheAction)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    selectEntry(4);  // FROST_1's line
    ASSERT_EQ(step().action, 4);
    const int at = preview()->currentStep();

    openTab(2);
    QPlainTextEdit* box = lines("txtText");
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, " Over.");
    const QString typed = QString::fromStdString(doc().Actions[4].Text);
    ASSERT_TRUE(typed.endsWith(" Over."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return textShown() == typed; }, 5000)) << textShown().toStdString();
    EXPECT_EQ(preview()->currentStep(), at);
    EXPECT_EQ(step().action, 4);
    EXPECT_EQ(timelineShown(), timelineNow());
}

// Timed anew where every objective has appeared, the list shows each objective once, with the
// texts as they are now, not the earlier ones with the new ones after them.
TEST_F(PreviewWindow, TimedAnewAfterTheObjectivesTheListShowsEachOnce)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    selectEntry(9);  // cole_1's line, after the three objectives
    ASSERT_EQ(step().action, 9);
    ASSERT_EQ(objectives()->count(), 3);

    selectEntry(2);  // the first objective
    openTab(1);
    QLineEdit* caption = line("txtCaption");
    caption->end(false);
    QTest::keyClicks(caption, " now");
    ASSERT_EQ(doc().Actions[2].Caption, "Secure the bridge now");
    selectEntry(9);
    EXPECT_TRUE(QTest::qWaitFor([&] { return objectives()->count() == 3 &&
                                             objectives()->item(0)->text().startsWith("Secure the bridge now"); },
                                5000));
    ASSERT_EQ(objectives()->count(), 3);
    EXPECT_TRUE(objectives()->item(0)->text().startsWith("Secure the bridge now\n")) << objectives()->item(0)->text().toStdString();
    EXPECT_TRUE(objectives()->item(1)->text().startsWith("Scout the village\n"));
    EXPECT_TRUE(objectives()->item(2)->text().startsWith("Destroy the outpost\n"));
}

TEST_F(PreviewWindow, SteppingByHandSelectsTheActionPlayingDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    ASSERT_EQ(list()->currentRow(), 0);
    key(Qt::Key_Right);
    EXPECT_EQ(step().action, 1);
    EXPECT_TRUE(listSelects(1));
    EXPECT_EQ(doc().CurAction, 1);
    key(Qt::Key_Right);
    EXPECT_TRUE(listSelects(step().action));
    key(Qt::Key_Left);
    EXPECT_TRUE(listSelects(1));
    key(Qt::Key_Home);
    EXPECT_TRUE(listSelects(0));
    EXPECT_TRUE(preview()->isActiveWindow()) << "the preview keeps the keyboard";

    // Played at four times the speed past three actions, the list stays where it was.
    key(Qt::Key_4);
    key(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return step().action >= 3; }, 10000));
    key(Qt::Key_Space);
    EXPECT_FALSE(QTest::qWaitFor([&] { return list()->currentRow() != 0; }, 300));

    // Paused there, a click on the row played to is a step by hand like any other: the list
    // selects its action, and the preview goes to the step's start.
    const int played = preview()->currentStep();
    const int action = step().action;
    ASSERT_NO_FATAL_FAILURE(clickRow(played));
    EXPECT_TRUE(listSelects(action));
    EXPECT_EQ(preview()->currentStep(), played);
    EXPECT_EQ(preview()->time(), step().start);
}

TEST_F(PreviewWindow, ALongLineShowsWholeAndTheNewestObjectiveStaysInView)
{
    const std::string longWord(300, 'W');
    const std::string longLine = longWord + " " + textLine(3600, 'L');
    window.document().Actions[0] = dialogueAction("PARKER_1.CUT", longLine, 0, "");
    for (int i = 1; i <= 12; ++i) {
        window.document().AddAction();
        window.document().Actions[i] =
            objectiveAction("Objective " + std::to_string(i), 10 * i, 10 * i, ColorGreen,
                            "Take point " + std::to_string(i) + " and hold it.");
    }
    window.ListActions();
    ASSERT_NO_FATAL_FAILURE(pressPreview());

    QPlainTextEdit* text = inPreview<QPlainTextEdit>("txtText");
    EXPECT_EQ(text->toPlainText(), textForWidget(longLine));
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0) << "the line scrolls";
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "nothing runs off to the right";
    const QTextLayout* first = text->document()->firstBlock().layout();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->lineCount(), 1);
    EXPECT_LE(first->lineAt(0).textLength(), 300) << "the long word wraps where the line ends";

    // Stepped to the end: the twelfth objective is the newest, and it is in view.
    for (int i = 0; i < 12; ++i)
        key(Qt::Key_Right);
    ASSERT_EQ(objectives()->count(), 12);
    QListWidgetItem* newest = objectives()->item(11);
    EXPECT_TRUE(newest->text().startsWith("Objective 12"));
    EXPECT_TRUE(objectives()->viewport()->rect().contains(objectives()->visualItemRect(newest)))
        << "the newest objective is in view";
}

// A screen reader says what each label shows; the buttons take the focus in the order they
// stand; the speeds have their keys.
TEST_F(PreviewWindow, KeyboardAndScreenReader)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    key(Qt::Key_Right);
    const auto said = [&](const char* name, QAccessible::Text what) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(inPreview<QWidget>(name));
        return a ? a->text(what) : QString();
    };
    EXPECT_EQ(said("lblSpeaker", QAccessible::Name), "THOMAS_1");
    EXPECT_EQ(said("lblTime", QAccessible::Name), "0:05 / 0:30");
    EXPECT_EQ(said("txtText", QAccessible::Value), textShown());
    EXPECT_TRUE(said("lblStatus", QAccessible::Name).startsWith("Step "));

    // Tab from the first button walks the controls as they stand: the speeds are one stop, at
    // the speed chosen, as a group of options is; the line's text last, to scroll it by keys.
    inPreview<QWidget>("cmdRestart")->setFocus();
    const char* order[] = {"cmdRestart", "cmdBack",     "cmdPlay", "cmdForward",
                           "optSpeed0",  "lstTimeline", "txtText", "cmdRestart"};
    for (const char* name : order) {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << name;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Enter presses the button that has the focus.
    inPreview<QWidget>("cmdForward")->setFocus();
    const int before = preview()->currentStep();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_GT(preview()->currentStep(), before);

    const struct {
        Qt::Key key;
        const char* button;
    } speeds[] = {{Qt::Key_2, "optSpeed1"}, {Qt::Key_4, "optSpeed2"}, {Qt::Key_1, "optSpeed0"}};
    for (const auto& s : speeds) {
        key(s.key);
        EXPECT_TRUE(inPreview<QPushButton>(s.button)->isChecked()) << s.button;
    }
}

// The check and the preview stand beside the main window, and the user works in all three: F7 and F5
// reach their commands from the check and the preview windows too.
TEST_F(PreviewWindow, TheBriefingKeysWorkFromTheToolWindows)
{
    openSample();
    pressPreview();
    key(Qt::Key_F7);
    QWidget* check = openToolWindow("frmCheck");
    ASSERT_NE(check, nullptr) << "F7 in the preview opens the check";

    preview()->close();
    ASSERT_EQ(preview(), nullptr);
    check->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(check));
    QTest::keyClick(check, Qt::Key_F5);
    EXPECT_NE(preview(), nullptr) << "F5 in the check opens the preview";
}

}  // namespace
