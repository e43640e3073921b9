// The atomic writer and the whole-file reader.
#include <gtest/gtest.h>

#include "platform/filefaults.h"
#include "platform/textfile.h"
#include "platform/textpieces.h"
#include "support/tempfolder.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "support/filesizelimit.h"

#ifndef _WIN32
#include "support/ordinaryuser.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#endif

using veltrin::readWholeFile;
using veltrin::writeWholeFile;
using veltrin::testing::TempFolder;

TEST(TextFile, WritesExactBytesAndReadsThemBack)
{
    TempFolder dir;
    const std::string bytes("a\r\nb\0\x81\xff", 7);
    ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), bytes));
    EXPECT_EQ(readWholeFile(dir.file("f.txt")), bytes);
    ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), "short"));
    EXPECT_EQ(dir.read("f.txt"), "short");
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(TextFile, FailedWriteKeepsEarlierFileWholeAndLeavesNoTemporary)
{
    using veltrin::testing::FileSizeLimit;
    TempFolder dir;
    const std::string earlier(100, 'e');
    dir.write("f.txt", earlier);
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(writeWholeFile(dir.file("f.txt"), std::string(10000, 'n')));
    }
    EXPECT_EQ(dir.read("f.txt"), earlier);
    EXPECT_EQ(dir.entryCount(), 1u);
    EXPECT_TRUE(writeWholeFile(dir.file("f.txt"), "again"));
    EXPECT_EQ(dir.read("f.txt"), "again");
}

// The gather write: pieces of every size, empty ones and more of them than one system call takes,
// give exactly their bytes in order; cut short by a full disk, the earlier file stays whole.
TEST(TextFile, WritesPiecesInOrder)
{
    TempFolder dir;
    std::vector<std::string> texts;
    for (int i = 0; i < 2500; ++i)
        texts.push_back(std::string(static_cast<std::size_t>(i % 7 == 0 ? 0 : i % 300), char('a' + i % 26)));
    texts.push_back(std::string(70000, 'z'));
    const struct {
        const char* name;
        std::size_t count;
    } cases[] = {{"none", 0}, {"one", 1}, {"a few", 5}, {"more than one call takes", texts.size()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string_view> pieces;
        std::string whole;
        for (std::size_t i = 0; i < c.count; ++i) {
            pieces.emplace_back(texts[texts.size() - 1 - i]);
            whole += texts[texts.size() - 1 - i];
        }
        ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), pieces));
        EXPECT_TRUE(dir.read("f.txt") == whole);
    }
    const std::string earlier = dir.read("f.txt");
    {
        veltrin::testing::FileSizeLimit limit(4096);
        const std::vector<std::string_view> pieces{texts[1], texts.back(), texts[2]};
        EXPECT_FALSE(writeWholeFile(dir.file("f.txt"), pieces));
    }
    EXPECT_TRUE(dir.read("f.txt") == earlier);
    EXPECT_EQ(dir.entryCount(), 1u);
}

// A file's pieces: small parts are copied and run together, the document's long texts referred to
// where they lie, and texts made for the file kept by the list; joined, they are the file's text.
TEST(TextFile, PiecesReferToLongTextsAndCopyTheRest)
{
    const std::string longText(5000, 'L');
    const std::string shortText = "short";
    veltrin::TextPieces pieces;
    pieces.copy("\"");
    pieces.refer(shortText);
    pieces.copy("\",");
    pieces.refer(longText);
    pieces.keep(std::string(6000, 'K'));
    pieces.copy("\r\n");
    const auto views = pieces.views();
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0], "\"short\",");
    EXPECT_EQ(views[1].data(), longText.data());
    EXPECT_EQ(views[2], std::string(6000, 'K'));
    EXPECT_EQ(views[3], "\r\n");
    EXPECT_EQ(pieces.joined(), "\"short\"," + longText + std::string(6000, 'K') + "\r\n");
    EXPECT_EQ(pieces.size(), pieces.joined().size());
}

TEST(TextFile, FailsOnMissingFolderAndOnFolders)
{
    TempFolder dir;
    EXPECT_FALSE(writeWholeFile(dir.file("missing/f.txt"), "x"));
    EXPECT_FALSE(writeWholeFile(dir.str() + "/", "x"));
    EXPECT_FALSE(writeWholeFile(dir.str(), "x"));
    EXPECT_FALSE(readWholeFile(dir.file("missing.txt")).has_value());
    EXPECT_FALSE(readWholeFile(dir.str()).has_value());
    EXPECT_EQ(dir.entryCount(), 0u);
}

// A file that cannot be read is told with the reason, the same on every system, for the command
// line names the file with it.
TEST(TextFile, AFileThatCannotBeReadIsToldWithTheReason)
{
    TempFolder dir;
    dir.write("f.txt", "content");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.file("missing.txt"), "No such file or directory"},
        {dir.file("missing/f.txt"), "No such file or directory"},
        {dir.str(), "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        EXPECT_FALSE(readWholeFile(c.path, &reason).has_value());
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(TextFile, EveryFailingStepOfTheWriterKeepsTheEarlierFile)
{
    using veltrin::filefaults::Operation;
    for (const Operation op : {Operation::Open, Operation::Write, Operation::Flush, Operation::Rename}) {
        TempFolder dir;
        dir.write("f.txt", "earlier");
        veltrin::filefaults::failNth(op, 1);
        EXPECT_FALSE(writeWholeFile(dir.file("f.txt"), "new")) << static_cast<int>(op);
        EXPECT_EQ(dir.read("f.txt"), "earlier");
        EXPECT_EQ(dir.entryCount(), 1u);
        EXPECT_TRUE(writeWholeFile(dir.file("f.txt"), "new"));
        EXPECT_EQ(dir.read("f.txt"), "new");
        veltrin::filefaults::reset();
    }
}

TEST(TextFile, FailingOpenOrReadGivesNoBytes)
{
    using veltrin::filefaults::Operation;
    TempFolder dir;
    dir.write("f.txt", "content");
    for (const Operation op : {Operation::Open, Operation::Read}) {
        veltrin::filefaults::failNth(op, 1);
        EXPECT_FALSE(readWholeFile(dir.file("f.txt")).has_value());
        EXPECT_EQ(readWholeFile(dir.file("f.txt")), "content");
    }
    veltrin::filefaults::reset();
}

#ifdef _WIN32

// A file marked read-only is not written, in the writer as in a plain write; its bytes stay.
TEST(TextFile, ReadOnlyFileFailsAndKeepsItsBytes)
{
    TempFolder dir;
    dir.write("f.txt", "old");
    std::filesystem::permissions(dir.path() / "f.txt", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(writeWholeFile(dir.file("f.txt"), "new"));
    EXPECT_EQ(dir.read("f.txt"), "old");
    EXPECT_EQ(dir.entryCount(), 1u);
    std::filesystem::permissions(dir.path() / "f.txt", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// Windows-1252 names: every byte of the program's text stands for its character in the file name.
TEST(TextFile, NamesAreWindows1252Bytes)
{
    TempFolder dir;
    ASSERT_TRUE(writeWholeFile(dir.str() + "\\Caf\xe9 \x80.txt", "bytes"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / L"Caf\u00e9 \u20ac.txt"));
    EXPECT_EQ(readWholeFile(dir.str() + "\\Caf\xe9 \x80.txt"), "bytes");
}

#else

namespace {

namespace fs = std::filesystem;

// One case of the writer against the file system's permissions and links, set up and checked by
// an ordinary user. Paths are below the case's own folder.
struct PermissionCase {
    const char* name;
    mode_t umask;
    std::function<void(const TempFolder&)> prepare;
    const char* written;   // the path given to the writer
    bool succeeds;
    const char* holder;    // the file that must hold the new bytes, or keep "old" on failure
    mode_t mode;           // the holder's mode afterwards
    const char* link;      // a name that must still be a symbolic link afterwards, or none
};

void makeFile(const TempFolder& dir, const char* name, mode_t mode)
{
    dir.write(name, "old");
    fs::permissions(dir.path() / name, static_cast<fs::perms>(mode));
}

const PermissionCase PermissionCases[] = {
    {"ReadOnlyTargetFailsAndKeepsItsBytes", 022,
     [](const TempFolder& d) { makeFile(d, "f.txt", 0444); }, "f.txt", false, "f.txt", 0444, nullptr},
    {"WritableFileInReadOnlyFolderIsWrittenInPlace", 022,
     [](const TempFolder& d) {
         makeFile(d, "ro/f.txt", 0640);
         fs::permissions(d.path() / "ro", static_cast<fs::perms>(0555));
     },
     "ro/f.txt", true, "ro/f.txt", 0640, nullptr},
    {"NewFileInReadOnlyFolderFails", 022,
     [](const TempFolder& d) {
         fs::create_directory(d.path() / "ro");
         fs::permissions(d.path() / "ro", static_cast<fs::perms>(0555));
     },
     "ro/f.txt", false, nullptr, 0, nullptr},
    {"LinkStaysAndTheFileInAnotherFolderGetsTheBytes", 022,
     [](const TempFolder& d) {
         makeFile(d, "b/f.txt", 0604);
         fs::create_directory(d.path() / "a");
         fs::create_symlink("../b/f.txt", d.path() / "a/link.txt");
     },
     "a/link.txt", true, "b/f.txt", 0604, "a/link.txt"},
    {"LinkToReadOnlyFileFails", 022,
     [](const TempFolder& d) {
         makeFile(d, "b/f.txt", 0444);
         fs::create_directory(d.path() / "a");
         fs::create_symlink("../b/f.txt", d.path() / "a/link.txt");
     },
     "a/link.txt", false, "b/f.txt", 0444, "a/link.txt"},
    {"DanglingLinkCreatesTheFileItNames", 027,
     [](const TempFolder& d) {
         fs::create_directories(d.path() / "b");
         fs::create_symlink(d.file("b/new.txt"), d.path() / "link.txt");
     },
     "link.txt", true, "b/new.txt", 0640, "link.txt"},
    {"NewFileGetsTheUmasksMode", 027, [](const TempFolder&) {}, "f.txt", true, "f.txt", 0640, nullptr},
    {"ExistingFileKeepsItsModeWhateverTheUmask", 077,
     [](const TempFolder& d) { makeFile(d, "f.txt", 0664); }, "f.txt", true, "f.txt", 0664, nullptr},
};

void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

std::string modeText(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

// Runs in the child: everything the case found wrong, empty when nothing.
std::string runPermissionCase(const PermissionCase& c)
{
    ::umask(c.umask);
    TempFolder dir;
    c.prepare(dir);
    std::string wrong;
    const bool ok = writeWholeFile(dir.file(c.written), "new");
    if (ok != c.succeeds)
        wrong += std::string("the writer ") + (ok ? "succeeded" : "failed") + "; ";
    if (c.holder) {
        const std::string expected = c.succeeds ? "new" : "old";
        if (dir.read(c.holder) != expected)
            wrong += std::string(c.holder) + " holds \"" + dir.read(c.holder) + "\"; ";
        struct stat info {};
        if (::lstat(dir.file(c.holder).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            wrong += std::string(c.holder) + " is no regular file; ";
        else if ((info.st_mode & 07777) != c.mode)
            wrong += std::string(c.holder) + " has mode " + modeText(info.st_mode & 07777) + "; ";
    }
    if (c.link && !fs::is_symlink(dir.path() / c.link))
        wrong += std::string(c.link) + " is no longer a link; ";
    // No temporary file is left anywhere, and the folders can be removed again.
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
        if (e.path().filename().string().starts_with(".veltrin-"))
            wrong += "left behind: " + e.path().string() + "; ";
        if (e.is_directory() && !e.is_symlink())
            fs::permissions(e.path(), fs::perms::owner_all);
    }
    return wrong;
}

class WriterPermissions : public ::testing::TestWithParam<PermissionCase> {};

}  // namespace

TEST_P(WriterPermissions, DecidesAsThePlainWriteWould)
{
    EXPECT_CHILD_CLEAN(veltrin::testing::runAsOrdinaryUser([] { return runPermissionCase(GetParam()); }));
}

INSTANTIATE_TEST_SUITE_P(TextFile, WriterPermissions, ::testing::ValuesIn(PermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Root writing a user's file, as a game folder shared by an administrator: the file stays the
// user's, with its group and mode.
TEST(TextFile, FileOfAnotherUserKeepsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may keep another user's ownership";
    TempFolder dir;
    dir.write("f.txt", "old");
    ASSERT_EQ(::chown(dir.file("f.txt").c_str(), 61234, 61235), 0);
    ASSERT_EQ(::chmod(dir.file("f.txt").c_str(), 0620), 0);
    ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("f.txt").c_str(), &info), 0);
    EXPECT_EQ(dir.read("f.txt"), "new");
    EXPECT_EQ(info.st_uid, 61234u);
    EXPECT_EQ(info.st_gid, 61235u);
    EXPECT_EQ(info.st_mode & 07777, 0620u);
}

// A file that grants a teammate access of its own (an access list beside its mode) keeps that
// list: without it the teammate could no longer write the project after a save.
TEST(TextFile, ExistingFileKeepsItsAccessList)
{
    TempFolder dir;
    dir.write("f.txt", "old");
    ASSERT_EQ(::chmod(dir.file("f.txt").c_str(), 0640), 0);
    // Version 2; the owner rw, user 61999 rw, the group r, the mask rw, others nothing.
    const auto entry = [](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        std::string e(8, '\0');
        for (int i = 0; i < 2; ++i) {
            e[i] = static_cast<char>(tag >> (8 * i));
            e[2 + i] = static_cast<char>(perm >> (8 * i));
        }
        for (int i = 0; i < 4; ++i)
            e[4 + i] = static_cast<char>(id >> (8 * i));
        return e;
    };
    const std::uint32_t none = 0xffffffffu;
    const std::string acl = std::string("\x02\0\0\0", 4) + entry(0x01, 6, none) + entry(0x02, 6, 61999) +
                            entry(0x04, 4, none) + entry(0x10, 6, none) + entry(0x20, 0, none);
    if (::setxattr(dir.file("f.txt").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no access lists: " << std::strerror(errno);

    ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), "new"));
    EXPECT_EQ(dir.read("f.txt"), "new");
    std::string kept(acl.size() + 64, '\0');
    const ssize_t n = ::getxattr(dir.file("f.txt").c_str(), "system.posix_acl_access", kept.data(), kept.size());
    ASSERT_GE(n, 0) << "the access list is gone: " << std::strerror(errno);
    kept.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(kept, acl);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("f.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0660u);
}

// A folder shared by a team with the sticky bit, where each may write the others' files but not
// replace them: the file is written in place as a plain write would, and stays its owner's.
TEST(TextFile, WritableFileOfAnotherUserInAStickyFolderIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may set up a file of another user";
    TempFolder dir;
    dir.write("shared/f.txt", "old");
    const std::string shared = dir.file("shared");
    ASSERT_EQ(::chmod(dir.str().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(dir.file("shared/f.txt").c_str(), 0666), 0);
    EXPECT_CHILD_CLEAN(veltrin::testing::runAsOrdinaryUser([&] {
        std::string wrong;
        if (!writeWholeFile(dir.file("shared/f.txt"), "new"))
            wrong += "the writer failed; ";
        for (const auto& e : std::filesystem::directory_iterator(shared))
            if (e.path().filename().string().starts_with(".veltrin-"))
                wrong += "left behind: " + e.path().string() + "; ";
        return wrong;
    }));
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("shared/f.txt").c_str(), &info), 0);
    EXPECT_EQ(dir.read("shared/f.txt"), "new");
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
}

#endif
