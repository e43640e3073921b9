// The Compile commands through the real window's menu, the scripted platform answering the prompt
// and the question, and Compile All of the sample opened and mapped through the chooser.
#include <filesystem>
#include <set>

#include "compile/compilecommands.h"
#include "compile/missionfolder.h"
#include "support/compileboxes.h"
#include "support/filechooser.h"
#include "support/messages.h"
#include "support/samplefolder.h"
#include "support/samples.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

namespace fs = std::filesystem;

using CompileMenu = ChooserTest;

// Every file below the folder, as paths relative to it.
std::set<std::string> filesBelow(const TempFolder& folder)
{
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder.path())) {
        if (e.is_regular_file())
            found.insert(fs::relative(e.path(), folder.path()).string());
    }
    return found;
}

struct CompileCase {
    const char* name;
    const char* item;  // the Compile submenu's item; empty for the Ctrl+D shortcut
    std::string entry;
    Answer answer;
    CompileTarget target;
    std::set<std::string> written;  // below the program folder
};

void PrintTo(const CompileCase& c, std::ostream* out) { *out << c.name; }

class CompileCommand : public CompileMenu, public ::testing::WithParamInterface<CompileCase> {};

}  // namespace

TEST_P(CompileCommand, AsksThenRunsItsWritersIntoTheMissionFolder)
{
    const CompileCase& c = GetParam();
    for (const std::string& name : {std::string("Sample"), std::string("   ")}) {
        writeMissionInputs(folder, "missions/" + name + "/", name);
        writeMissionInputs(folder, "multiplayer/missions/" + name + "/", name);
    }
    const std::set<std::string> inputs = filesBelow(folder);
    openTab(3);
    typeOver(line("txtCut"), "PARKER_1.CUT");
    typeOver(line("txtTerrain"), "River valley");
    const BriefingDocument before = doc();

    platform.entries = {c.entry};
    platform.answers = {c.answer};
    if (*c.item)
        chooseMenu("&File", "Compile", c.item);
    else
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);

    EXPECT_EQ(platform.prompts, std::vector<std::string>{
                  ScriptedPlatform::promptLine(message::CompileTitle, message::MissionNamePrompt)});
    if (c.entry.empty()) {
        EXPECT_TRUE(platform.boxes.empty()) << "nothing is asked further";
    } else {
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text, message::SinglePlayer);
        EXPECT_EQ(platform.boxes[0].title, message::CompileTitle);
        EXPECT_EQ(platform.boxes[0].buttons, Buttons::YesNo);
    }
    EXPECT_FALSE(platform.busy);
    EXPECT_TRUE(doc() == before);

    std::set<std::string> expected = inputs;
    expected.insert(c.written.begin(), c.written.end());
    EXPECT_EQ(filesBelow(folder), expected);

    // The bytes are the core's for the window's document and the same answers.
    if (c.written.empty())
        return;
    TempFolder reference;
    writeMissionInputs(reference, "missions/" + c.entry + "/", c.entry);
    writeMissionInputs(reference, "multiplayer/missions/" + c.entry + "/", c.entry);
    ScriptedPlatform quiet(reference.str());
    compileMission(before, quiet, c.target, c.entry,
                   MissionFolderFor(reference.str(), c.entry, c.answer == Answer::Yes));
    for (const std::string& file : c.written)
        EXPECT_EQ(folder.read(file), reference.read(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CompileCommand,
    ::testing::Values(
        CompileCase{"CancelOrEmptyEntry", "All", "", Answer::Yes, CompileTarget::All, {}},
        CompileCase{"BriefingSinglePlayer", "Briefing", "Sample", Answer::Yes, CompileTarget::Briefing,
                    {"missions/Sample/SampleBriefing.ms2", "missions/Sample/SampleBriefing.loc"}},
        CompileCase{"DescriptionMultiplayer", "Description", "Sample", Answer::No,
                    CompileTarget::Description, {"multiplayer/missions/Sample/Sample.tem"}},
        CompileCase{"DiaryNameOfBlanks", "Diary", "   ", Answer::Yes, CompileTarget::Diary,
                    {"missions/   /   .dsc"}},
        CompileCase{"AllMultiplayer", "All", "Sample", Answer::No, CompileTarget::All,
                    {"multiplayer/missions/Sample/SampleBriefing.ms2",
                     "multiplayer/missions/Sample/SampleBriefing.loc",
                     "multiplayer/missions/Sample/Sample.tem", "multiplayer/missions/Sample/Sample.dsc"}},
        CompileCase{"AllByCtrlD", "", "Sample", Answer::Yes, CompileTarget::All,
                    {"missions/Sample/SampleBriefing.ms2", "missions/Sample/SampleBriefing.loc",
                     "missions/Sample/Sample.tem", "missions/Sample/Sample.dsc"}}),
    [](const ::testing::TestParamInfo<CompileCase>& info) { return info.param.name; });

// The window's case of a missing mission folder: after the question, every writer of Compile All
// reports in turn, and no folder is made.
TEST_F(CompileMenu, AMissingMissionFolderIsReportedByEachWriterAndNotCreated)
{
    platform.entries = {"Nowhere"};
    platform.answers = {Answer::Yes};
    chooseMenu("&File", "Compile", "All");
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.front().text, message::SinglePlayer);
    platform.boxes.erase(platform.boxes.begin());
    expectCompileMessages(platform, {message::BriefingFailed, message::NameUnavailable,
                                     message::EnvironmentUnavailable, message::DescriptionFailed,
                                     message::DiaryFailed});
    EXPECT_EQ(folder.entryCount(), 0u);
}

TEST_F(CompileMenu, CompileAllOfTheSampleOpenedAndMappedThroughTheChooser)
{
    copySample(VELTRIN_SAMPLES_DIR, folder);
    openFile("Sample.brf");
    importMap("Sample.bmp");
    ASSERT_TRUE(platform.boxes.empty());
    const QImage sampleMap(QString::fromStdString(folder.file("Sample.bmp")));
    EXPECT_EQ(mapShown().pixelColor(3, 250), sampleMap.pixelColor(3, 250));

    platform.entries = {"Sample"};
    platform.answers = {Answer::Yes};
    chooseMenu("&File", "Compile", "All");
    EXPECT_EQ(platform.texts(), std::vector<std::string>{message::SinglePlayer});

    // The core's files for the same project loaded on its own.
    BriefingDocument loaded;
    ScriptedPlatform samples(VELTRIN_SAMPLES_DIR);
    ASSERT_EQ(LoadBriefing(loaded, samples, "Sample.brf"), LoadOutcome::Loaded);
    TempFolder reference;
    copySample(VELTRIN_SAMPLES_DIR, reference);
    ASSERT_TRUE(compileMission(loaded, samples, CompileTarget::All, "Sample",
                               MissionFolderFor(reference.str(), "Sample", true)));
    for (const char* file : {"SampleBriefing.ms2", "SampleBriefing.loc", "Sample.tem", "Sample.dsc"}) {
        const std::string path = std::string("missions/Sample/") + file;
        ASSERT_TRUE(folder.exists(path)) << path;
        EXPECT_FALSE(folder.read(path).empty()) << path;
        EXPECT_EQ(folder.read(path), reference.read(path)) << path;
    }
}
