#include <filesystem>

#include "run/RunFixture.h"

using namespace tilora;

namespace {

class FolderLinks : public RunFixture {};

}  // namespace

// Links back up the tree, round between two folders, to the folder itself
// twice over (each level would double the paths to search) and above the
// icon folder: every real folder is searched once and the run ends.
TEST_F(FolderLinks, LoopsEndAndEachIconIsListedOnce) {
    namespace fs = std::filesystem;
    AddIcon("a/one.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("b/two.ico", SolidIco(32, 4, {0, 255, 0}));
    const std::string icons = dir / "icons";
    fs::create_directory_symlink("..", icons + "/a/up");
    fs::create_directory_symlink(".", icons + "/a/self");
    fs::create_directory_symlink("../b", icons + "/a/to-b");
    fs::create_directory_symlink("../a", icons + "/b/to-a");
    fs::create_directory_symlink(".", icons + "/twin1");
    fs::create_directory_symlink(".", icons + "/twin2");
    fs::create_directory_symlink("../..", icons + "/b/above");
    fs::create_directory_symlink("a", icons + "/linked.ico");  // a match itself, and a way into a
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_TRUE(view.told.empty());
    EXPECT_EQ(view.added, (std::vector<std::string> {Padded("one.ico") + "(32, 8) ", Padded("two.ico") + "(32, 4) "}));
    EXPECT_EQ(view.failed, (std::vector<std::string> {Padded("linked.ico"), "  "}));
    EXPECT_NE(view.summary.find("found=3, checked=2, added=2, failed=1"), std::string::npos) << view.summary;
}
