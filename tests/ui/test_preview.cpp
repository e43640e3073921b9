// The preview window on the sample: opened from the Briefing menu, stepped with its keys, its map
// compared by its pixels, and the preview and the action list following each other.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "support/filechooser.h"
#include "support/samplefolder.h"
#include "support/toolwindow.h"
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
    QListWidget* timeline() { return inPreview<QListWidget>("lstTimeline"); }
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
        QListWidget* t = timeline();
        t->scrollToItem(t->item(row));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row)).center());
    }
};

TEST_F(PreviewWindow, TheSampleSteppedToItsFirstObjectiveShowsItsMarkerAndCaption)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    ASSERT_NO_FATAL_FAILURE(pressPreview());
    EXPECT_EQ(timeShown(), "0:00 / 0:30");
    EXPECT_EQ(face(0)->faceName(), "PARKER_1");
    EXPECT_TRUE(face(0)->speaking());
    EXPECT_EQ(inPreview<QLabel>("lblText")->text(),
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview()->time() > 0.1; }, 10000));
    key(Qt::Key_Space);
    EXPECT_FALSE(preview()->playing());
    const double paused = preview()->time();
    QTest::qWait(100);
    EXPECT_EQ(preview()->time(), paused);

    // At four times the speed the second line comes within its own length.
    QTest::mouseClick(inPreview<QPushButton>("optSpeed2"), Qt::LeftButton);
    key(Qt::Key_Home);
    key(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return step().action >= 1; }, 10000));
    key(Qt::Key_Space);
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
    EXPECT_EQ(list()->currentRow(), 4);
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
