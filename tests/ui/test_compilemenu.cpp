// The Compile commands through the real window's menu, the scripted platform answering the prompt
// and the question, and Compile All of the sample opened and mapped through the chooser.
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <filesystem>
#include <functional>
#include <set>

#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "support/boxanswerer.h"
#include "support/compileboxes.h"
#include "support/filechooser.h"
#include "support/messages.h"
#include "support/samplefolder.h"
#include "support/samples.h"
#include "ui/qtplatform.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

namespace fs = std::filesystem;

using CompileMenu = ChooserTest;

// Every file below the folder, as paths relative to it.
std::set<std::string> filesBelow(const TempFolder& folder)
{
    // A set keeps the paths sorted and free of duplicates, so two listings compare equal whatever
    // order the directory walk returned them in.
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder.path())) {
        // Folders are skipped, so an empty folder left behind by a command would not show in a
        // comparison of two listings.
        if (e.is_regular_file())
            found.insert(fs::relative(e.path(), folder.path()).string());
    }
    return found;
}

// One run of a Compile command: what the user picks, types and answers, and the files that must
// then be new. An empty written set means that the folder must stay as it was, and the test then
// ends before the byte comparison.
struct CompileCase {
    // It also becomes the last part of the test's name, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* item;  // the Compile submenu's item; empty for the Ctrl+D shortcut
    // An empty entry ends the command at the prompt; the Single Player question must then not
    // appear, and the answer below goes unused.
    std::string entry;
    Answer answer;
    // Used only for the reference compile, while item drives the window, so the two must be kept
    // in step by hand.
    CompileTarget target;
    std::set<std::string> written;  // below the program folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failing case is printed as raw bytes.
void PrintTo(const CompileCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a test class, so the parameter comes in through WithParamInterface and
// not through TestWithParam, which would add a second Test base.
class CompileCommand : public CompileMenu, public ::testing::WithParamInterface<CompileCase> {};

}  // namespace

TEST_P(CompileCommand, AsksThenRunsItsWritersIntoTheMissionFolder)
{
    const CompileCase& c = GetParam();
    // Both missions get their inputs on the single player and the multiplayer side. A writer that
    // picks the wrong mission or the wrong side therefore finds a usable folder, and its stray
    // file shows up in the listing.
    for (const std::string& name : {std::string("Sample"), std::string("  Gap")}) {
        writeMissionInputs(folder, "missions/" + name + "/", name);
        writeMissionInputs(folder, "multiplayer/missions/" + name + "/", name);
    }
    const std::set<std::string> inputs = filesBelow(folder);
    openTab(3);
    typeOver(line("txtCut"), "PARKER_1.CUT");
    typeOver(line("txtTerrain"), "River valley");
    // Copied after the typing and before the command: it proves later that compiling left the
    // document alone, and it is the input of the reference compile.
    const BriefingDocument before = doc();

    // The prompt and the question come up while the command runs, so both replies must be queued
    // before it is chosen.
    platform.entries = {c.entry};
    platform.answers = {c.answer};
    // The first character decides: an empty item sends Ctrl+D to the main window. A null pointer
    // is not allowed here.
    if (*c.item)
        chooseMenu("&File", "Compile", c.item);
    else
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);

    EXPECT_EQ(platform.prompts, std::vector<std::string>{
                  ScriptedPlatform::promptLine(message::CompileTitle, message::MissionNamePrompt)});
    if (c.entry.empty()) {
        EXPECT_TRUE(platform.boxes.empty()) << "nothing is asked further";
    } else {
        // A fatal check, because the lines after it read the first box.
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text, message::SinglePlayer);
        EXPECT_EQ(platform.boxes[0].title, message::CompileTitle);
        EXPECT_EQ(platform.boxes[0].buttons, Buttons::YesNo);
    }
    EXPECT_FALSE(platform.busy);
    EXPECT_TRUE(doc() == before);

    // Comparing whole listings catches a missing file, an extra one and a lost input alike.
    // BriefingSinglePlayer, for example, may add just the .ms2 and .loc files below
    // missions/Sample; the multiplayer side and the other mission must look as before.
    std::set<std::string> expected = inputs;
    expected.insert(c.written.begin(), c.written.end());
    EXPECT_EQ(filesBelow(folder), expected);

    // The bytes are the core's for the window's document and the same answers.
    if (c.written.empty())
        return;
    // A second folder with the same inputs lets the core write under the same relative paths
    // without touching what the window wrote.
    TempFolder reference;
    writeMissionInputs(reference, "missions/" + c.entry + "/", c.entry);
    writeMissionInputs(reference, "multiplayer/missions/" + c.entry + "/", c.entry);
    // A platform of its own keeps any box of the reference compile out of the list recorded for
    // the window.
    ScriptedPlatform quiet(reference.str());
    // Yes becomes true and selects missions/, No becomes false and selects multiplayer/missions/.
    // For DescriptionMultiplayer the file compared is thus multiplayer/missions/Sample/Sample.tem.
    compileMission(before, quiet, c.target, c.entry,
                   MissionFolderFor(reference.str(), c.entry, c.answer == Answer::Yes));
    for (const std::string& file : c.written)
        EXPECT_EQ(folder.read(file), reference.read(file)) << file;
}

// The leading blanks of "  Gap" must survive in the folder name and in the file name. All runs
// once from the menu with No and once by Ctrl+D with Yes, which covers both ways in and both
// sides.
INSTANTIATE_TEST_SUITE_P(
    Answers, CompileCommand,
    ::testing::Values(
        CompileCase{"CancelOrEmptyEntry", "All", "", Answer::Yes, CompileTarget::All, {}},
        CompileCase{"BriefingSinglePlayer", "Briefing", "Sample", Answer::Yes, CompileTarget::Briefing,
                    {"missions/Sample/SampleBriefing.ms2", "missions/Sample/SampleBriefing.loc"}},
        CompileCase{"DescriptionMultiplayer", "Description", "Sample", Answer::No,
                    CompileTarget::Description, {"multiplayer/missions/Sample/Sample.tem"}},
        CompileCase{"DiaryNameWithLeadingBlanks", "Diary", "  Gap", Answer::Yes, CompileTarget::Diary,
                    {"missions/  Gap/  Gap.dsc"}},
        CompileCase{"AllMultiplayer", "All", "Sample", Answer::No, CompileTarget::All,
                    {"multiplayer/missions/Sample/SampleBriefing.ms2",
                     "multiplayer/missions/Sample/SampleBriefing.loc",
                     "multiplayer/missions/Sample/Sample.tem", "multiplayer/missions/Sample/Sample.dsc"}},
        CompileCase{"AllByCtrlD", "", "Sample", Answer::Yes, CompileTarget::All,
                    {"missions/Sample/SampleBriefing.ms2", "missions/Sample/SampleBriefing.loc",
                     "missions/Sample/Sample.tem", "missions/Sample/Sample.dsc"}}),
    [](const ::testing::TestParamInfo<CompileCase>& info) { return info.param.name; });

// A name that Windows cannot hold as a folder: the command's one box says why, nothing further is
// asked and no file is written.
TEST_F(CompileMenu, ANameWindowsCannotHoldIsRefusedWithItsReason)
{
    // The inputs lie in x, the folder that "x." would turn into on Windows. If the name were let
    // through there, the writers would find them and the listing would change.
    writeMissionInputs(folder, "missions/x/", "x");
    const std::set<std::string> inputs = filesBelow(folder);
    platform.entries = {"x."};
    // Queued although it must not be used: if the question were asked, it would be recorded as a
    // box and the comparison of the texts would fail.
    platform.answers = {Answer::Yes};
    chooseMenu("&File", "Compile", "All");
    ASSERT_EQ(platform.texts(),
              std::vector<std::string>{"The mission name 'x.' ends with a dot, which Windows drops "
                                       "from folder names; rename the mission."});
    EXPECT_EQ(platform.boxes[0].title, message::CompileTitle);
    EXPECT_FALSE(platform.busy);
    EXPECT_EQ(filesBelow(folder), inputs);
}

// The window's case of a missing mission folder: after the question, every writer of Compile All
// reports in turn, and no folder is made.
TEST_F(CompileMenu, AMissingMissionFolderIsReportedByEachWriterAndNotCreated)
{
    platform.entries = {"Nowhere"};
    platform.answers = {Answer::Yes};
    chooseMenu("&File", "Compile", "All");
    // The question is the first box recorded. It is checked and then removed, so that the list
    // handed on holds the writers' messages alone; front and erase both need a list that is not
    // empty.
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.front().text, message::SinglePlayer);
    platform.boxes.erase(platform.boxes.begin());
    // The first failure must not end the command: stopping at BriefingFailed would leave out the
    // other four messages.
    expectCompileMessages(platform, {message::BriefingFailed, message::NameUnavailable,
                                     message::EnvironmentUnavailable, message::DescriptionFailed,
                                     message::DiaryFailed});
    EXPECT_EQ(folder.entryCount(), 0u);
}

// The whole path through the window, from project to map to compile, must give the same bytes as
// loading and compiling the project without a window.
TEST_F(CompileMenu, CompileAllOfTheSampleOpenedAndMappedThroughTheChooser)
{
    copySample(VELTRIN_SAMPLES_DIR, folder);
    openFile("Sample.brf");
    importMap("Sample.bmp");
    // Opening and importing must have been silent, or their boxes would mix with the single
    // question expected after the compile.
    ASSERT_TRUE(platform.boxes.empty());
    const QImage sampleMap(QString::fromStdString(folder.file("Sample.bmp")));
    EXPECT_EQ(mapShown().pixelColor(3, 250), sampleMap.pixelColor(3, 250));

    platform.entries = {"Sample"};
    platform.answers = {Answer::Yes};
    chooseMenu("&File", "Compile", "All");
    EXPECT_EQ(platform.texts(), std::vector<std::string>{message::SinglePlayer});

    // The core's files for the same project loaded on its own.
    BriefingDocument loaded;
    // The project is read from the samples themselves and the output goes to the reference folder,
    // so the window's files are not compared with themselves.
    ScriptedPlatform samples(VELTRIN_SAMPLES_DIR);
    ASSERT_EQ(LoadBriefing(loaded, samples, "Sample.brf"), LoadOutcome::Loaded);
    TempFolder reference;
    copySample(VELTRIN_SAMPLES_DIR, reference);
    ASSERT_TRUE(compileMission(loaded, samples, CompileTarget::All, "Sample",
                               MissionFolderFor(reference.str(), "Sample", true)));
    for (const char* file : {"SampleBriefing.ms2", "SampleBriefing.loc", "Sample.tem", "Sample.dsc"}) {
        const std::string path = std::string("missions/Sample/") + file;
        ASSERT_TRUE(folder.exists(path)) << path;
        // Two empty files would also compare equal, so content is required first.
        EXPECT_FALSE(folder.read(path).empty()) << path;
        EXPECT_EQ(folder.read(path), reference.read(path)) << path;
    }
}

namespace {

// How the user answers the real "Single Player?" box, and what lands below the program folder.
struct QuestionCase {
    // A case for the real message box: answer is called with the open box and must close it. An
    // empty written set stands for backing out.
    const char* name;
    std::function<void(QWidget*)> answer;
    std::set<std::string> written;
};

void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.name; }

class SinglePlayerQuestion : public CompileMenu, public ::testing::WithParamInterface<QuestionCase> {};

// No button of a dialog carries an icon.
void expectPlainButtons(QWidget* dialog)
{
    const QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
    // Without this check a dialog whose buttons were not found would pass, since the loop would
    // have nothing to test.
    EXPECT_FALSE(buttons.isEmpty());
    for (QAbstractButton* b : buttons)
        EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
}

// A style like those of some desktops, which give the standard buttons of dialogs an icon.
class IconsOnDialogButtons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        // QDialogButtonBox asks the style for this hint when it makes its standard buttons. Other
        // hints go on to the wrapped style, so the rest looks as usual.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

// The real prompt and question of the window's platform, answered with the mouse, Escape or the
// close box: backing out of the question writes nothing and leaves the default pointer, with no
// message after it. Neither the prompt's nor the question's buttons carry an icon.
TEST_P(SinglePlayerQuestion, IsAnsweredOrBackedOutOf)
{
    const QuestionCase& c = GetParam();
    writeMissionInputs(folder, "missions/Sample/", "Sample");
    writeMissionInputs(folder, "multiplayer/missions/Sample/", "Sample");
    const std::set<std::string> inputs = filesBelow(folder);
    QtPlatform shown{&window};
    // The boxes now appear for real, yet they are still recorded, as the check of the texts
    // further down relies on.
    platform.showing = &shown;

    // The steps are used in order, first for the prompt and then for the question. They must be in
    // place before Ctrl+D, because the boxes open and close while that key is handled.
    BoxAnswerer answers({
        [](QWidget* box) {
            auto* prompt = qobject_cast<QInputDialog*>(box);
            // A fatal check inside a lambda leaves the lambda and not the test.
            ASSERT_NE(prompt, nullptr);
            expectPlainButtons(prompt);
            QLineEdit* entry = prompt->findChild<QLineEdit*>();
            QTest::keyClicks(entry, "Sample");
            QTest::keyClick(entry, Qt::Key_Return);
        },
        [&c](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->text(), QString::fromStdString(message::SinglePlayer));
            expectPlainButtons(question);
            c.answer(question);
        },
    });
    // A window shortcut works only while its window is active, so the key must wait for the
    // activation.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);

    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(platform.texts(), std::vector<std::string>{message::SinglePlayer});
    EXPECT_FALSE(platform.busy);
    // Qt returns null only when each override cursor that was set has been restored, so one left
    // over on the way out would be seen here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the default pointer is back";
    std::set<std::string> expected = inputs;
    expected.insert(c.written.begin(), c.written.end());
    EXPECT_EQ(filesBelow(folder), expected);
}

// Backing out must not count as No: that would write four files on the multiplayer side, where the
// inputs are ready for it.
INSTANTIATE_TEST_SUITE_P(
    Answers, SinglePlayerQuestion,
    ::testing::Values(
        QuestionCase{"Escape", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, {}},
        QuestionCase{"CloseBox", [](QWidget* box) { box->close(); }, {}},
        QuestionCase{"Yes", [](QWidget* box) { pressButton(box, "Yes"); },
                     {"missions/Sample/SampleBriefing.ms2", "missions/Sample/SampleBriefing.loc",
                      "missions/Sample/Sample.tem", "missions/Sample/Sample.dsc"}},
        QuestionCase{"No", [](QWidget* box) { pressButton(box, "No"); },
                     {"multiplayer/missions/Sample/SampleBriefing.ms2",
                      "multiplayer/missions/Sample/SampleBriefing.loc",
                      "multiplayer/missions/Sample/Sample.tem", "multiplayer/missions/Sample/Sample.dsc"}}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

TEST_F(CompileMenu, ThePromptAndTheQuestionHaveNoIconsOnTheirButtonsWhateverTheStyle)
{
    // The name is kept because setStyle deletes the application's previous style. For the same
    // reason the proxy wraps a newly created style and not the current one, which would be gone.
    const QString styleName = QApplication::style()->name();
    QApplication::setStyle(new IconsOnDialogButtons(QStyleFactory::create(styleName)));
    writeMissionInputs(folder, "missions/Sample/", "Sample");
    QtPlatform shown{&window};
    platform.showing = &shown;
    BoxAnswerer answers({
        [](QWidget* prompt) {
            expectPlainButtons(prompt);
            QLineEdit* entry = prompt->findChild<QLineEdit*>();
            QTest::keyClicks(entry, "Sample");
            QTest::keyClick(entry, Qt::Key_Return);
        },
        [](QWidget* question) {
            expectPlainButtons(question);
            pressButton(question, "Yes");
        },
    });
    chooseMenu("&File", "Compile", "All");
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(folder.exists("missions/Sample/Sample.dsc"));
    // The style belongs to the whole application, so it is put back for the tests that run later
    // in the same process.
    QApplication::setStyle(styleName);
}
