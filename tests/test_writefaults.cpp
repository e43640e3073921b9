// Every writer under a failing file system: the n-th open, write, flush or rename fails, and the
// writer shows its one message with its title, puts the default pointer back, keeps the earlier
// file whole, leaves no temporary file, and succeeds on the next attempt.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compile/briefingscript.h"
#include "compile/diary.h"
#include "compile/mapdescription.h"
#include "platform/filefaults.h"
#include "projectfile/projectfile.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using veltrin::filefaults::Operation;
using veltrin::testing::ScriptedPlatform;
using veltrin::testing::TempFolder;

namespace {

const std::string NameFile = "Greywater Crossing\r\n";

BriefingDocument briefing()
{
    BriefingDocument d;
    d.Actions[0].Cut = "PARKER_1.CUT";
    d.Actions[0].Text = "Move out.";
    d.AddAction();
    d.current().Flavor = FlavorObjective;
    d.current().Caption = "Bridge";
    d.current().Text = "Take the bridge.";
    d.TerrainText = "River valley";
    d.DescriptionText = "Two roads\r\nmeet.";
    d.VictoryText = "Won.";
    d.DefeatText = "Lost.";
    return d;
}

std::string environmentFile()
{
    std::string env;
    for (int i = 1; i <= 21; ++i)
        env += std::to_string(i * 100) + "\r\n";
    return env;
}

// The folder's files and their bytes: a temporary file left behind shows up as an extra name.
std::map<std::string, std::string> filesIn(const TempFolder& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files[e.path().filename().string()] = dir.read(e.path().filename().string());
    return files;
}

using Files = std::vector<std::pair<std::string, std::string>>;

struct Writer {
    const char* name;
    // Runs the writer on the document into the folder; true when it reported no failure.
    std::function<bool(const BriefingDocument&, ScriptedPlatform&, const std::string& folder)> run;
    const char* message;
    std::optional<std::string> title;
    // The files the writer makes in their order, with what each holds when it succeeds.
    std::function<Files(const BriefingDocument&)> output;
};

const Writer ProjectSave{
    "project save",
    [](const BriefingDocument& d, ScriptedPlatform& p, const std::string& folder) {
        return SaveBriefingTo(d, p, folder + "/p.brf");
    },
    "Error saving to file.", std::nullopt,
    [](const BriefingDocument& d) { return Files{{"p.brf", projectFileText(d)}}; }};

const Writer BriefingWriter{
    "briefing script and string table",
    [](const BriefingDocument& d, ScriptedPlatform& p, const std::string& folder) {
        return CompileBRF(d, p, "M", folder + "/");
    },
    "Error compiling briefing data.", "Compile",
    [](const BriefingDocument& d) {
        const BriefingScript files = buildBriefingScript(d);
        return Files{{"MBriefing.ms2", files.script}, {"MBriefing.loc", files.table}};
    }};

const Writer MapDescriptionWriter{
    "map description",
    [](const BriefingDocument& d, ScriptedPlatform& p, const std::string& folder) {
        return CompileTEM(d, p, "M", folder + "/");
    },
    "Error compiling map description.", "Compile",
    [](const BriefingDocument& d) {
        return Files{
            {"M.tem", buildMapDescription("Greywater Crossing", d.TerrainText, "2100",
                                          d.DescriptionText)}};
    }};

const Writer DiaryWriter{
    "diary",
    [](const BriefingDocument& d, ScriptedPlatform& p, const std::string& folder) {
        return CompileDSC(d, p, "M", folder + "/");
    },
    "Error compiling diary entries.", "Compile",
    [](const BriefingDocument& d) {
        return Files{{"M.dsc", buildDiary(d.VictoryText, d.DefeatText)}};
    }};

struct FaultCase {
    const Writer* writer;
    Operation operation;
    int n;
    // The file that the fault hits; those the writer made before it are new already.
    const char* failedFile;
};

const char* operationName(Operation o)
{
    switch (o) {
    case Operation::Open: return "open";
    case Operation::Read: return "read";
    case Operation::Write: return "write";
    case Operation::Flush: return "flush";
    case Operation::Rename: return "rename";
    }
    return "?";
}

// The map description reads its two inputs first, each with one open, so its own file is the
// third open. The briefing writer makes its script, then its table: n = 2 hits the table, which
// leaves the complete new script beside the earlier table.
const FaultCase FaultCases[] = {
    {&ProjectSave, Operation::Open, 1, "p.brf"},
    {&ProjectSave, Operation::Write, 1, "p.brf"},
    {&ProjectSave, Operation::Flush, 1, "p.brf"},
    {&ProjectSave, Operation::Rename, 1, "p.brf"},
    {&BriefingWriter, Operation::Open, 1, "MBriefing.ms2"},
    {&BriefingWriter, Operation::Write, 1, "MBriefing.ms2"},
    {&BriefingWriter, Operation::Flush, 1, "MBriefing.ms2"},
    {&BriefingWriter, Operation::Rename, 1, "MBriefing.ms2"},
    {&BriefingWriter, Operation::Open, 2, "MBriefing.loc"},
    {&BriefingWriter, Operation::Write, 2, "MBriefing.loc"},
    {&BriefingWriter, Operation::Flush, 2, "MBriefing.loc"},
    {&BriefingWriter, Operation::Rename, 2, "MBriefing.loc"},
    {&MapDescriptionWriter, Operation::Open, 3, "M.tem"},
    {&MapDescriptionWriter, Operation::Write, 1, "M.tem"},
    {&MapDescriptionWriter, Operation::Flush, 1, "M.tem"},
    {&MapDescriptionWriter, Operation::Rename, 1, "M.tem"},
    {&DiaryWriter, Operation::Open, 1, "M.dsc"},
    {&DiaryWriter, Operation::Write, 1, "M.dsc"},
    {&DiaryWriter, Operation::Flush, 1, "M.dsc"},
    {&DiaryWriter, Operation::Rename, 1, "M.dsc"},
};

class WriteFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void TearDown() override { filefaults::reset(); }
};

}  // namespace

TEST_P(WriteFault, MessageDefaultPointerEarlierFileNoTemporaryNextAttemptWorks)
{
    const FaultCase& c = GetParam();
    const Writer& w = *c.writer;
    TempFolder dir;
    dir.write("MName.txt", NameFile);
    dir.write("M.env", environmentFile());
    const BriefingDocument d = briefing();
    const auto made = w.output(d);
    std::map<std::string, std::string> before = filesIn(dir);
    for (const auto& [file, bytes] : made)
        before[file] = "earlier " + file + "\r\n";
    for (const auto& [file, bytes] : before)
        dir.write(file, bytes);

    ScriptedPlatform platform(dir.str());
    filefaults::failNth(c.operation, c.n);
    EXPECT_FALSE(w.run(d, platform, dir.str()));

    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, w.message);
    EXPECT_EQ(platform.boxes[0].title, w.title);
    EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
    EXPECT_FALSE(platform.busy);

    // The files made before the failing one are new; the failing one and those after it earlier.
    std::map<std::string, std::string> expected = before;
    for (const auto& [file, bytes] : made) {
        if (file == c.failedFile)
            break;
        expected[file] = bytes;
    }
    EXPECT_EQ(filesIn(dir), expected);

    // Nothing of the fault is left over: the next attempt writes every file.
    filefaults::reset();
    platform.boxes.clear();
    EXPECT_TRUE(w.run(d, platform, dir.str()));
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_FALSE(platform.busy);
    expected = before;
    for (const auto& [file, bytes] : made)
        expected[file] = bytes;
    EXPECT_EQ(filesIn(dir), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteFault, ::testing::ValuesIn(FaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             std::string name = std::string(info.param.failedFile) + "_" +
                                                operationName(info.param.operation) + "_" +
                                                std::to_string(info.param.n);
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// A mission input that cannot be read is reported and left out; the map description is still
// written, and the next compile reads it again. A small file takes two reads, the second finding
// its end, so the environment file's first read is the third.
TEST(ReadFault, MapDescriptionInputsAreReportedLeftOutAndReadAgainNextTime)
{
    const struct {
        Operation operation;
        int n;
        const char* message;
        const char* name;
        const char* distance;
    } cases[] = {
        {Operation::Open, 1, "Name data was unavailable or inaccessable.  Name data will be omitted "
                             "from the map description.", "", "2100"},
        {Operation::Read, 1, "Name data was unavailable or inaccessable.  Name data will be omitted "
                             "from the map description.", "", "2100"},
        {Operation::Open, 2, "Environment data was unavailable or inaccessable.  Environment data "
                             "will be omitted from the map description.", "Greywater Crossing", ""},
        {Operation::Read, 3, "Environment data was unavailable or inaccessable.  Environment data "
                             "will be omitted from the map description.", "Greywater Crossing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(operationName(c.operation)) + " " + std::to_string(c.n));
        TempFolder dir;
        dir.write("MName.txt", NameFile);
        dir.write("M.env", environmentFile());
        const BriefingDocument d = briefing();
        ScriptedPlatform platform(dir.str());
        filefaults::failNth(c.operation, c.n);
        EXPECT_FALSE(CompileTEM(d, platform, "M", dir.str() + "/"));
        filefaults::reset();
        ASSERT_EQ(platform.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(platform.boxes[0].title, "Compile");
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(dir.read("M.tem"),
                  buildMapDescription(c.name, d.TerrainText, c.distance, d.DescriptionText));
        EXPECT_EQ(dir.entryCount(), 3u);

        platform.boxes.clear();
        EXPECT_TRUE(CompileTEM(d, platform, "M", dir.str() + "/"));
        EXPECT_TRUE(platform.boxes.empty());
        EXPECT_EQ(dir.read("M.tem"), MapDescriptionWriter.output(d).front().second);
    }
}
