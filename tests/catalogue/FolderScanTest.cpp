/*
 * Builds small folder trees in a temporary directory, scans them with ScanIconFolder and compares
 * the resulting catalogue with literal lists. The checks cover which entries count as icons, the
 * order they end up in, when sub-folders are searched and which folders come back as skipped. The
 * third argument selects the depth: 0 looks at the given folder alone, 1 goes below it too.
 * Expected lists are order-sensitive, because the catalogue sorts itself as the scan inserts.
 */
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "catalogue/FolderListing.h"
#include "catalogue/IconFileList.h"
#include "support/DeepChain.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

std::vector<std::string> Names(const CIconFileList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetSize(); ++i) {
        out.push_back(list[i]->m_fileName.Str());
    }
    return out;
}

// Cuts by length without comparing the prefix, so root must be the scanned folder itself, without
// a trailing slash; what remains then starts with one, as in "/b/same.ico".
std::vector<std::string> Paths(const CIconFileList& list, const std::string& root) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetSize(); ++i) {
        out.push_back(list[i]->m_filePath.Str().substr(root.size()));
    }
    return out;
}

}  // namespace

TEST(ScanIconFolder, MatchesIcoInAnyCaseAndSkipsOtherFiles) {
    TempDir dir;
    dir.Write("b.ico", "x");
    dir.Write("A.ICO", "x");
    dir.Write("c.Ico", "x");
    dir.Write("readme.txt", "x");
    // Both this name and the next contain ".ico" but do not end in it, so a plain substring search
    // would wrongly take them.
    dir.Write("d.icon", "x");
    dir.Write("e.ico.bak", "x");
    CIconFileList list;
    ScanIconFolder(dir.Path(), list, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string> {"a.ico", "b.ico", "c.ico"}));
    // The name is lower-cased for sorting, but the path must keep the case on disk or the file
    // could not be opened on a case-sensitive file system.
    EXPECT_EQ(list[0]->m_filePath.Str(), dir / "A.ICO");
}

TEST(ScanIconFolder, SubFoldersOnlyWhenAskedAndFolderNamedLikeAnIcon) {
    TempDir dir;
    dir.Write("top.ico", "x");
    dir.Write("sub/inner.ico", "x");
    dir.Write("x.ico/hidden.ico", "x");
    {
        CIconFileList list;
        ScanIconFolder(dir.Path(), list, 0);
        EXPECT_EQ(Names(list), (std::vector<std::string> {"top.ico", "x.ico"})) << "the folder x.ico is a match too";
    }
    CIconFileList list;
    ScanIconFolder(dir.Path(), list, 1);
    // Three files give four names: x.ico is listed as an entry and also searched as a folder.
    EXPECT_EQ(Names(list), (std::vector<std::string> {"hidden.ico", "inner.ico", "top.ico", "x.ico"}));
}

TEST(ScanIconFolder, SameNameInSeveralFoldersFollowsDepthFirstOrder) {
    TempDir dir;
    dir.Write("same.ico", "x");
    dir.Write("a/same.ico", "x");
    dir.Write("a/deep/same.ico", "x");
    dir.Write("b/same.ico", "x");
    CIconFileList list;
    // The files are met as /same.ico, /a/same.ico, /a/deep/same.ico, /b/same.ico. Each goes in at
    // index 0, so the list is that order reversed.
    ScanIconFolder(dir.Path(), list, 1);
    // Folder files first, then sub-folders depth first in name order; each
    // newcomer meets an equal name at the lower end and goes before it.
    EXPECT_EQ(Paths(list, dir.Path()),
              (std::vector<std::string> {"/b/same.ico", "/a/deep/same.ico", "/a/same.ico", "/same.ico"}));
}

TEST(ScanIconFolder, MissingFolderGivesNothingAndTrailingSlashIsNotDoubled) {
    TempDir dir;
    dir.Write("a.ico", "x");
    CIconFileList list;
    ScanIconFolder(dir / "nope", list, 1);
    EXPECT_EQ(list.GetSize(), 0);
    // The same list is used again, so anything the missing folder had added would show in the
    // count.
    ScanIconFolder(dir.Path() + "/", list, 1);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0]->m_filePath.Str(), dir / "a.ico");
    EXPECT_EQ(JoinPath("/", "a.ico"), "/a.ico");
}

TEST(ScanIconFolder, FolderLinksAreFollowedButNeverInCircles) {
    TempDir dir;
    dir.Write("a/one.ico", "x");
    dir.Write("other/two.ico", "x");
    std::filesystem::create_directory_symlink(dir.Path(), dir / "a/loop");      // back to the top
    std::filesystem::create_directory_symlink(dir / "a", dir / "a/self");       // to itself
    // This makes two.ico reachable by two paths, a/linked and other, yet it is expected once: a
    // folder already searched is not searched again under another path.
    std::filesystem::create_directory_symlink(dir / "other", dir / "a/linked"); // elsewhere
    CIconFileList list;
    ScanIconFolder(dir.Path(), list, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string> {"one.ico", "two.ico"}));
}

TEST(ScanIconFolder, UnreadableSubFolderIsSkippedAndNamed) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every folder (the CLI's tests cover this as an ordinary user)";
    }
    TempDir dir;
    dir.Write("ok.ico", "x");
    dir.Write("locked/no.ico", "x");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
    CIconFileList list;
    const std::vector<SkippedFolder> skipped = ScanIconFolder(dir.Path(), list, 1);
    // Restored before the checks, because a failing ASSERT leaves the test at once and the folder
    // would stay locked.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    EXPECT_EQ(Names(list), (std::vector<std::string> {"ok.ico"}));
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].path, dir / "locked");
    EXPECT_EQ(skipped[0].error, EACCES);
}

// Folders with long names, one in another, until a path no longer fits: what
// fits is searched, the first folder out of reach is named and nothing below.
// The icon folder itself is never named, whatever becomes of it.
TEST(ScanIconFolder, FolderPastThePathLimitIsSkippedAndNamed) {
    TempDir dir;
    const std::string icons = dir.MakeDir("icons");
    dir.Write("icons/top.ico", "x");
    // Each level adds 201 bytes with its slash. A single name stays below the usual 255-byte
    // limit, so only the length of the whole path can run out.
    DeepChain chain(icons, std::string(200, 'd'));
    const int tooLong = chain.FirstTooLong();
    // One level more than the first unreachable one, so there is a folder below the skipped one
    // that must not be reported as well. The files mark both sides of the limit: deepest.ico is in
    // the last folder that fits, beyond.ico in the first that does not.
    ASSERT_TRUE(chain.Make(tooLong + 1, {{1, {"near.ico", Bytes {1}}}, {tooLong - 1, {"deepest.ico", Bytes {1}}},
                                         {tooLong, {"beyond.ico", Bytes {1}}}}));
    CIconFileList list;
    std::vector<SkippedFolder> skipped = ScanIconFolder(icons, list, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string> {"deepest.ico", "near.ico", "top.ico"}));
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].path, chain.PathAt(tooLong));
    EXPECT_EQ(skipped[0].error, ENAMETOOLONG);
    // Without sub-folders nothing is searched below, so nothing is skipped.
    list.DeleteAll();
    EXPECT_TRUE(ScanIconFolder(icons, list, 0).empty());
    // An empty result therefore does not tell a caller that the icon folder exists.
    EXPECT_TRUE(ScanIconFolder(dir / "nope", list, 1).empty());
}
