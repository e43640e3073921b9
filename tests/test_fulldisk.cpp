// A full disk for real: every writer saves into a 64 KB file system of this test's own, mounted
// in a private mount namespace, with more than fits. Skipped, with the reason, where the machine
// allows no such mount (no root and no user namespaces).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include "support/samples.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"
#include "support/writers.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

constexpr std::size_t DiskSize = 64 * 1024;

bool writeProc(const char* path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}

// Enters a mount namespace of this process's own: as root directly, otherwise as root of a new
// user namespace. Gives the reason when neither is possible.
std::string enterPrivateMounts()
{
    if (unshare(CLONE_NEWNS) == 0)
        return {};
    const std::string asRoot = std::strerror(errno);
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return "no mount namespace: " + asRoot + ", nor as a user: " + std::strerror(errno);
    if (!writeProc("/proc/self/setgroups", "deny") ||
        !writeProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return "a user namespace without an identity map";
    return {};
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string reason = enterPrivateMounts(); !reason.empty())
            GTEST_SKIP() << "cannot mount a small file system here: " << reason;
        // Nothing mounted here reaches the rest of the machine.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "cannot make the mounts private: " << std::strerror(errno);
        const std::string options = "size=" + std::to_string(DiskSize) + ",mode=0700";
        if (mount("tmpfs", disk.str().c_str(), "tmpfs", 0, options.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            umount2(disk.str().c_str(), MNT_DETACH);
    }

    TempFolder disk;
    bool mounted = false;
};

// Each file of every writer, with a text of that size put where the writer takes it from.
struct TooLarge {
    const Writer* writer;
    const char* file;
    std::function<void(BriefingDocument&, std::size_t)> grow;
};

const TooLarge TooLargeTexts[] = {
    {&ProjectSave, "p.brf", [](BriefingDocument& d, std::size_t n) { d.DescriptionText.assign(n, 'd'); }},
    // A long sound name lands in the script, not the table.
    {&BriefingWriter, "MBriefing.ms2",
     [](BriefingDocument& d, std::size_t n) { d.Actions[0].Sound.assign(n, 's'); }},
    {&BriefingWriter, "MBriefing.loc",
     [](BriefingDocument& d, std::size_t n) { d.Actions[0].Text.assign(n, 't'); }},
    {&MapDescriptionWriter, "M.tem",
     [](BriefingDocument& d, std::size_t n) { d.DescriptionText.assign(n, 'd'); }},
    {&DiaryWriter, "M.dsc", [](BriefingDocument& d, std::size_t n) { d.VictoryText.assign(n, 'v'); }},
};

}  // namespace

TEST_F(FullDisk, EveryWriterReportsKeepsTheEarlierFileAndWritesWhenThereIsRoomAgain)
{
    for (const TooLarge& f : TooLargeTexts) {
        const Writer& w = *f.writer;
        SCOPED_TRACE(f.file);
        for (const auto& e : std::filesystem::directory_iterator(disk.path()))
            std::filesystem::remove(e.path());
        writeMissionInputs(disk, "", WriterMission);
        const std::string earlier = std::string("earlier ") + f.file;
        disk.write(f.file, earlier);
        const std::size_t entries = disk.entryCount();

        BriefingDocument d;
        f.grow(d, 2 * DiskSize);
        ScriptedPlatform platform(disk.str());
        EXPECT_FALSE(w.run(d, platform, disk.str()));
        ASSERT_FALSE(platform.boxes.empty());
        EXPECT_EQ(platform.boxes.back().text, w.message);
        EXPECT_EQ(platform.boxes.back().title, w.title);
        EXPECT_EQ(platform.boxes.back().buttons, Buttons::Ok);
        EXPECT_FALSE(platform.busy);
        EXPECT_EQ(disk.read(f.file), earlier);
        EXPECT_LE(disk.entryCount(), entries + 1);  // the script may be new beside its table
        for (const auto& e : std::filesystem::directory_iterator(disk.path()))
            EXPECT_FALSE(e.path().filename().string().starts_with(".veltrin-")) << e.path();

        // Freed room: the same writer with a text that fits writes its file.
        platform.boxes.clear();
        f.grow(d, 1000);
        EXPECT_TRUE(w.run(d, platform, disk.str()));
        EXPECT_TRUE(platform.boxes.empty());
        EXPECT_NE(disk.read(f.file), earlier);
    }
}
