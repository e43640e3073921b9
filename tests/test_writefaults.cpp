// Every writer under a failing file system: the n-th open, write, flush or rename fails, and the
// writer shows its one message with its title, puts the default pointer back, keeps the earlier
// file whole, leaves no temporary file, and succeeds on the next attempt. And every writer into a
// mission folder that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/filefaults.h"
#include "support/casename.h"
#include "support/messages.h"
#include "support/samples.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"
#include "support/writers.h"

using namespace veltrin;
using namespace veltrin::testing;
using veltrin::filefaults::Operation;

namespace {

// The folder's files and their bytes: a temporary file left behind shows up as an extra name.
std::map<std::string, std::string> filesIn(const TempFolder& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files[e.path().filename().string()] = dir.read(e.path().filename().string());
    return files;
}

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
    writeMissionInputs(dir, "", WriterMission);
    const BriefingDocument d = twoActionBriefing();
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
                             return veltrin::testing::caseName(
                                 std::string(info.param.failedFile) + "_" +
                                 operationName(info.param.operation) + "_" +
                                 std::to_string(info.param.n));
                         });

// A mission input that cannot be read is reported and left out; the map description is still
// written, and the next compile reads it again. A small file takes two reads, the second finding
// its end, so the environment file's first read is the third.
TEST(ReadFault, MapDescriptionInputsAreReportedLeftOutAndReadAgainNextTime)
{
    const struct {
        Operation operation;
        int n;
        std::string message;
        std::string name;
        std::string distance;
    } cases[] = {
        {Operation::Open, 1, message::NameUnavailable, "", MissionDistance},
        {Operation::Read, 1, message::NameUnavailable, "", MissionDistance},
        {Operation::Open, 2, message::EnvironmentUnavailable, MissionTitle, ""},
        {Operation::Read, 3, message::EnvironmentUnavailable, MissionTitle, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(operationName(c.operation)) + " " + std::to_string(c.n));
        TempFolder dir;
        writeMissionInputs(dir, "", WriterMission);
        const BriefingDocument d = twoActionBriefing();
        ScriptedPlatform platform(dir.str());
        filefaults::failNth(c.operation, c.n);
        EXPECT_FALSE(MapDescriptionWriter.run(d, platform, dir.str()));
        filefaults::reset();
        ASSERT_EQ(platform.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(platform.boxes[0].title, message::CompileTitle);
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(dir.read("M.tem"),
                  buildMapDescription(c.name, d.TerrainText, c.distance, d.DescriptionText));
        EXPECT_EQ(dir.entryCount(), 3u);

        platform.boxes.clear();
        EXPECT_TRUE(MapDescriptionWriter.run(d, platform, dir.str()));
        EXPECT_TRUE(platform.boxes.empty());
        EXPECT_EQ(dir.read("M.tem"), MapDescriptionWriter.output(d).front().second);
    }
}

// A mission folder that is not there: each writer reports that its inputs cannot be read and that
// it cannot write, and makes neither the folder nor any file.
TEST(MissingFolder, EveryWriterReportsAndCreatesNothing)
{
    for (const Writer* w : EveryWriter) {
        SCOPED_TRACE(w->name);
        TempFolder dir;
        ScriptedPlatform platform(dir.str());
        EXPECT_FALSE(w->run(twoActionBriefing(), platform, dir.file("M")));
        std::vector<std::string> expected = w->inputMessages;
        expected.push_back(w->message);
        EXPECT_EQ(platform.texts(), expected);
        for (const RecordedBox& box : platform.boxes) {
            EXPECT_EQ(box.title, w->title) << box.text;
            EXPECT_EQ(box.buttons, Buttons::Ok) << box.text;
        }
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(dir.entryCount(), 0u);
    }
}
