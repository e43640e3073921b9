// The recovery files: where they lie, one per running editor with its lock, what one keeps, what a
// damaged one gives, and how often the schedule writes it.
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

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

// The id of a process that has ended, as a killed editor's lock names it; 0 when none could run.
qint64 endedProcessId()
{
    QProcess ended;
    ended.start("true");
    if (!ended.waitForStarted())
        return 0;
    const qint64 id = ended.processId();
    return ended.waitForFinished() ? id : 0;
}

// The paths of the files left behind that a folder would offer now.
std::vector<QString> offered(const RecoveryFolder& folder)
{
    std::vector<QString> paths;
    for (const HeldRecovery& left : folder.claimLeftBehind())
        paths.push_back(left.file().path());
    return paths;
}

TEST(RecoveryFolder, OneFileForEachRunningEditorInsideTheDataFolder)
{
    TempFolder data;
    const RecoveryFolder one("/games/one", folderOf(data));
    auto a = one.claimOwn();
    auto b = RecoveryFolder("/games/one", folderOf(data)).claimOwn();
    auto c = RecoveryFolder("/games/two", folderOf(data)).claimOwn();
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a->file().path(), b->file().path()) << "two editors of one game folder";
    EXPECT_NE(a->file().path(), c->file().path());
    EXPECT_TRUE(a->file().path().startsWith(folderOf(data) + "/recovery/")) << a->file().path().toStdString();
}

// A live editor's file is never offered; a file without a lock, or with the lock of a process
// that has ended, is, newest first; the files of another game folder are not.
TEST(RecoveryFolder, OffersOnlyTheFilesWhoseEditorIsGoneNewestFirst)
{
    TempFolder data;
    const RecoveryFolder folder("/games/one", folderOf(data));
    auto live = folder.claimOwn();
    ASSERT_TRUE(live);
    ASSERT_TRUE(live->file().write(briefing(), "live.brf"));
    EXPECT_TRUE(offered(folder).empty()) << "the live editor's file";

    // An editor that ended without a normal close leaves its file, unlocked.
    QString older;
    {
        auto gone = folder.claimOwn();
        ASSERT_TRUE(gone);
        ASSERT_TRUE(gone->file().write(briefing(), "older.brf"));
        older = gone->file().path();
    }
    QFile(older).setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    // A killed editor leaves its lock too: its process id is one that has ended.
    const qint64 endedId = endedProcessId();
    ASSERT_NE(endedId, 0);
    const QString hash = QFileInfo(older).fileName().section('-', 1, 1);
    const QString killedFile = folder.folder() + "/briefing-" + hash + "-1-0.brf";
    ASSERT_TRUE(RecoveryFile(killedFile).write(briefing(), "killed.brf"));
    TempFolder::writePath((folder.folder() + "/briefing-" + hash + "-1-0.lock").toStdString(),
                          std::to_string(endedId) + "\n\n\n");
    // Another game folder's file, unlocked.
    {
        auto other = RecoveryFolder("/games/two", folderOf(data)).claimOwn();
        ASSERT_TRUE(other && other->file().write(briefing(), "other.brf"));
    }

    EXPECT_EQ(offered(folder), (std::vector<QString>{killedFile, older}));
    // While one editor holds them for its offer, another offers none of them.
    {
        const auto held = folder.claimLeftBehind();
        EXPECT_EQ(held.size(), 2u);
        EXPECT_TRUE(offered(folder).empty());
    }
    EXPECT_TRUE(live->file().exists()) << "offering touches no live file";
}

// An editor killed before it wrote its file leaves only its lock: the next editor's look through
// the folder removes it. The lock of an editor that still runs stays, written or not, and so does
// the lock of a file left behind, which that look holds for the offer.
TEST(RecoveryFolder, RemovesTheLockOfAnEditorThatEndedBeforeItWroteItsFile)
{
    TempFolder data;
    const RecoveryFolder folder("/games/one", folderOf(data));
    auto own = folder.claimOwn();
    ASSERT_TRUE(own);
    const QString stem = QFileInfo(own->file().path()).path() + "/" +
                         QFileInfo(own->file().path()).fileName().section('-', 0, 1);
    const qint64 endedId = endedProcessId();
    ASSERT_NE(endedId, 0);
    QProcess running;
    running.start("sleep", {"60"});
    ASSERT_TRUE(running.waitForStarted());
    // A lock names its process's id and program, as the toolkit writes it.
    const auto lockOf = [&](const char* number, qint64 pid, const char* program) {
        const QString lock = stem + "-" + number + "-0.lock";
        TempFolder::writePath(lock.toStdString(), std::to_string(pid) + "\n" + program + "\n\n");
        return lock;
    };
    const QString killed = lockOf("1", endedId, "true");
    const QString otherEditor = lockOf("2", running.processId(), "sleep");
    const QString leftWithItsFile = lockOf("3", endedId, "true");
    ASSERT_TRUE(RecoveryFile(stem + "-3-0.brf").write(briefing(), "left.brf"));

    const auto held = folder.claimLeftBehind();
    EXPECT_EQ(held.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(otherEditor));
    EXPECT_TRUE(QFileInfo::exists(leftWithItsFile));
    EXPECT_TRUE(QFileInfo::exists(QString(own->file().path()).replace(".brf", ".lock")))
        << "this editor's own lock, before its first file";
    running.kill();
    running.waitForFinished();
}

// Process ids come round again, and an editor in a sandbox of its own gets the same one at every
// start: a lock that names this editor's id, which this editor does not hold, was left by an
// earlier one killed with that id. Its file is offered; the files this editor holds are not.
TEST(RecoveryFolder, OffersAFileLeftByAnEarlierEditorWithThisEditorsProcessId)
{
    TempFolder data;
    const RecoveryFolder folder("/games/one", folderOf(data));
    auto live = folder.claimOwn();
    ASSERT_TRUE(live);
    ASSERT_TRUE(live->file().write(briefing(), "live.brf"));
    const QString killed = QFileInfo(live->file().path()).path() + "/" +
                           QFileInfo(live->file().path()).fileName().section('-', 0, 2) + "-7.brf";
    ASSERT_TRUE(RecoveryFile(killed).write(briefing(), "killed.brf"));
    // The lock as the killed editor left it: this process's id, name and host, held by no one.
    {
        const QString from = folderOf(data) + "/taken.lock";
        QLockFile taken(from);
        ASSERT_TRUE(taken.tryLock(0));
        ASSERT_TRUE(QFile::copy(from, QString(killed).replace(".brf", ".lock")));
    }

    EXPECT_EQ(offered(folder), std::vector<QString>{killed});
    EXPECT_TRUE(live->file().exists());
    // While this editor holds it for its offer, the file is not offered a second time.
    const auto held = folder.claimLeftBehind();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(offered(folder).empty());
}

// Only this game folder's recovery files are offered: the one file of earlier versions and the
// numbered ones of each editor, nothing else that lies beside them.
TEST(RecoveryFolder, OffersOnlyNamesOfItsOwnForm)
{
    TempFolder data;
    const RecoveryFolder folder("/games/one", folderOf(data));
    QString prefix;
    {
        auto own = folder.claimOwn();
        ASSERT_TRUE(own);
        prefix = folder.folder() + "/" + QFileInfo(own->file().path()).fileName().section('-', 0, 1);
    }
    const struct {
        const char* rest;
        bool offered;
    } names[] = {{".brf", true},       {"-12-0.brf", true},  {"-7-31.brf", true},
                 {"-12.brf", false},   {"-12-0-1.brf", false}, {"-a-0.brf", false},
                 {"--0.brf", false},   {"-12-.brf", false},  {"-12-0.BRF", false},
                 {"x-12-0.brf", false}};
    std::vector<QString> expected;
    for (const auto& n : names) {
        const QString path = prefix + n.rest;
        ASSERT_TRUE(RecoveryFile(path).write(briefing(), "left.brf")) << n.rest;
        if (n.offered)
            expected.push_back(path);
    }
    std::vector<QString> got = offered(folder);
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}

TEST(RecoveryFile, KeepsTheBriefingAndTheNameOfItsFile)
{
    TempFolder data;
    const RecoveryFile file(folderOf(data) + "/recovery/briefing.brf");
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
    const RecoveryFile file(folderOf(data) + "/recovery/briefing.brf");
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
