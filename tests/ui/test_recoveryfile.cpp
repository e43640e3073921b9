// The recovery file: where it lies, what it keeps, what a damaged one gives, and how often the
// schedule writes it.
#include <QTest>
#include <gtest/gtest.h>

#include "projectfile/projectfile.h"
#include "support/tempfolder.h"
#include "ui/recoveryfile.h"

using namespace veltrin;
using veltrin::testing::TempFolder;

namespace {

QString folderOf(const TempFolder& f) { return QString::fromStdString(f.str()); }

BriefingDocument briefing()
{
    BriefingDocument d;
    d.LastAction = 1;
    d.Actions[0].Text = "Go, \x93now\x94\r\nand fast";
    d.Actions[1].Flavor = FlavorObjective;
    d.Actions[1].Caption = "Bridge";
    d.Actions[1].X = 12;
    d.Actions[1].Y = 200;
    d.DescriptionText = "two\r\nlines";
    d.DefeatText = "lost";
    return d;
}

TEST(RecoveryFile, OneFileForEachProgramFolderInsideTheDataFolder)
{
    TempFolder data;
    const RecoveryFile a("/games/one", folderOf(data));
    const RecoveryFile b("/games/two", folderOf(data));
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(a.path(), RecoveryFile("/games/one", folderOf(data)).path());
    EXPECT_TRUE(a.path().startsWith(folderOf(data) + "/recovery/")) << a.path().toStdString();
}

TEST(RecoveryFile, KeepsTheBriefingAndTheNameOfItsFile)
{
    TempFolder data;
    const RecoveryFile file("/games/one", folderOf(data));
    EXPECT_FALSE(file.read());
    // A file name may hold what a text item cannot: quotes, commas, line ends, percent signs.
    for (const std::string name : {"", "mission.brf", "a \"b\", c%41\r\nd \xc3\xa9.brf"}) {
        ASSERT_TRUE(file.write(briefing(), name));
        const auto back = file.read();
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->document, briefing());
        EXPECT_EQ(back->fileName, name);
    }
    // It is a project file as the editor writes one: File > Open could read it too.
    const std::string bytes = TempFolder::readPath(file.path().toStdString());
    EXPECT_TRUE(bytes.starts_with(projectFileText(briefing())));
    file.remove();
    EXPECT_FALSE(file.exists());
}

TEST(RecoveryFile, ADamagedFileDoesNotRead)
{
    TempFolder data;
    const RecoveryFile file("/games/one", folderOf(data));
    ASSERT_TRUE(file.write(briefing(), "mission.brf"));
    const std::string whole = TempFolder::readPath(file.path().toStdString());
    const std::string damaged[] = {
        "",
        "garbage",
        whole.substr(0, whole.size() / 2),
        // Without its mission texts the loader would fill in defaults: not the briefing written.
        projectFileText(briefing()).substr(0, projectFileText(briefing()).find("\"\"\r\n\"two")),
    };
    for (const std::string& bytes : damaged) {
        TempFolder::writePath(file.path().toStdString(), bytes);
        EXPECT_FALSE(file.read()) << bytes;
    }
}

TEST(RecoverySchedule, WritesOnceAfterAChangeAndOnlyThen)
{
    int writes = 0;
    RecoverySchedule schedule([&] { ++writes; }, 20);
    EXPECT_FALSE(schedule.pending());
    schedule.changed();
    schedule.changed();
    schedule.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes > 0; }, 10'000));
    EXPECT_EQ(writes, 1) << "three changes in one wait are one write";
    EXPECT_FALSE(schedule.pending()) << "no write without a change";
    schedule.changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return writes > 1; }, 10'000));
    schedule.changed();
    schedule.cancel();
    EXPECT_FALSE(schedule.pending());
    EXPECT_EQ(writes, 2);
}

}  // namespace
