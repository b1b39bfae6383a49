// The names the maps give their cells, and the paths they name the sheets by.
#include <gtest/gtest.h>

#include "run/AtlasMap.h"
#include "run/CssNames.h"
#include "run/IndexHeader.h"
#include "run/MapPaths.h"
#include "run/ToolbarScript.h"

namespace tilora {
namespace {

// Builds cells as a run would list them, numbered from 0 in the order given and each with the
// single size 16. The number is taken before the cell is added, so the first one gets 0.
std::vector<MapCell> Cells(const std::vector<std::string>& paths) {
    std::vector<MapCell> cells;
    for (const std::string& path : paths) {
        cells.push_back({static_cast<int>(cells.size()), path, {16}});
    }
    return cells;
}

// The name at each place in names belongs to the path at the same place in paths. The text in what
// is for the reader alone: the test does not check it, and the cases are named by their index.
struct CssCase {
    const char* what;
    std::vector<std::string> paths;
    std::string prefix;
    std::vector<std::string> names;
};

class CssNameTest : public testing::TestWithParam<CssCase> {};

TEST_P(CssNameTest, NamesEachCell) {
    const CssCase& c = GetParam();
    // All paths go in at once, because a name can depend on the others in the list.
    EXPECT_EQ(CssClassNames(Cells(c.paths), c.prefix), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CssNameTest,
    testing::Values(
        CssCase {"lower-cased, marks become one dash", {"Folder Open!.ico", "save_as.ico", "a--b.ico"}, "icon-",
                 {"icon-folder-open", "icon-save_as", "icon-a-b"}},
        CssCase {"CSS-unsafe characters", {"x.y.ico", "1+1=2.ico", "\"q\".ico", "a{b}.ico", "back\\slash.ico"},
                 "icon-", {"icon-x-y", "icon-1-1-2", "icon-q", "icon-a-b", "icon-back-slash"}},
        CssCase {"beyond ASCII kept, invisible ones dashed", {"caf\xC3\xA9.ico", "\xE6\x97\xA5\xE6\x9C\xAC.ico",
                 "no\xC2\xA0" "break.ico", "rtl\xE2\x80\xAE" "x.ico"},
                 "icon-", {"icon-caf\xC3\xA9", "icon-\xE6\x97\xA5\xE6\x9C\xAC", "icon-no-break", "icon-rtl-x"}},
        CssCase {"a byte that is not UTF-8", {"bad\x8F.ico"}, "icon-", {"icon-bad-x8f"}},
        CssCase {"same names take the folder, then a number",
                 {"a/save.ico", "b/save.ico", "save.ico", "a-save.ico"}, "icon-",
                 {"icon-a-save-2", "icon-b-save", "icon-save", "icon-a-save"}},
        CssCase {"only the names that clash take their folders",
                 {"a/x/close.ico", "b/close.ico", "a/open.ico", "c/d/save.ico"}, "icon-",
                 {"icon-a-x-close", "icon-b-close", "icon-open", "icon-save"}},
        CssCase {"no prefix: a digit first starts with icon-", {"7zip.ico", "-9.ico"}, "",
                 {"icon-7zip", "icon-9"}},
        CssCase {"the base class's name is taken", {"icon.ico", "sub/icon.ico"}, "",
                 {"icon-2", "sub-icon"}},
        CssCase {"a name of marks alone", {".ico", "!!!.ico", "sub/!.ico"}, "p-", {"p-ico", "p-icon", "p-sub"}}),
    [](const testing::TestParamInfo<CssCase>& info) { return "Case" + std::to_string(info.index); });

TEST(CssNames, BaseClassAndPrefixes) {
    // The base class is the prefix without its closing mark, and icon when nothing remains.
    EXPECT_EQ(CssBaseClass("icon-"), "icon");
    EXPECT_EQ(CssBaseClass("tb_"), "tb");
    EXPECT_EQ(CssBaseClass(""), "icon");
    EXPECT_EQ(CssBaseClass("-"), "icon");
    for (const char* good : {"", "icon-", "_x", "-a", "A9-"}) {
        EXPECT_TRUE(IsCssPrefix(good)) << good;
    }
    // A CSS class name cannot start with a digit, nor with a dash and then a digit, so 9a and -1
    // fail while A9- passes. Letters beyond ASCII are refused in a prefix, though names taken from
    // files keep them.
    for (const char* bad : {"9a", "-1", "a b", "a.b", "a\"", "caf\xC3\xA9"}) {
        EXPECT_FALSE(IsCssPrefix(bad)) << bad;
    }
}

TEST(ToolbarIds, CommandsAreTheConstantsWithIdAndNoneIsTakenTwice) {
    const std::vector<std::string> constants = {"SAVE", "ID_SAVE", "IDR_TOOLBAR"};
    // Each command is ID_ and the whole constant. SAVE would give ID_SAVE, which is itself a
    // constant in this list, so it becomes ID_SAVE_2. Two sizes add their number to the resource
    // names, which also keeps them clear of the constant IDR_TOOLBAR.
    const ToolbarIds ids = ToolbarIdsFor(constants, "", {16, 24});
    EXPECT_EQ(ids.resources, (std::vector<std::string> {"IDR_TOOLBAR_16", "IDR_TOOLBAR_24"}));
    EXPECT_EQ(ids.commands, (std::vector<std::string> {"ID_SAVE_2", "ID_ID_SAVE", "ID_IDR_TOOLBAR"}));
    // One size needs no number, and the prefix goes inside the resource's name, after IDR_.
    const ToolbarIds one = ToolbarIdsFor({"P_SAVE"}, "P_", {16});
    EXPECT_EQ(one.resources, std::vector<std::string> {"IDR_P_TOOLBAR"});
    EXPECT_EQ(one.commands, std::vector<std::string> {"ID_P_SAVE"});
    EXPECT_EQ(one.buttons, "P_TOOLBAR_BUTTONS");
    EXPECT_EQ(one.buttonCount, "P_TOOLBAR_BUTTON_COUNT");
    // Icons named as the array and its count leave those names to them.
    const ToolbarIds named = ToolbarIdsFor({"P_TOOLBAR_BUTTONS", "P_TOOLBAR_BUTTON_COUNT"}, "P_", {16});
    EXPECT_EQ(named.buttons, "P_TOOLBAR_BUTTONS_2");
    EXPECT_EQ(named.buttonCount, "P_TOOLBAR_BUTTON_COUNT_2");
}

// Folder and extension go, runs of marks or control characters become one space, and the first
// letter is raised only if it is ASCII. Unlike in class names, an underscore counts as a mark
// here. A byte that is not UTF-8 becomes the replacement character U+FFFD, and a name of marks
// alone becomes Icon.
TEST(ToolbarTooltips, FileNamesMadeReadable) {
    const std::pair<const char*, const char*> cases[] = {
        {"document-save.ico", "Document save"},
        {"sub/folder_open.png", "Folder open"},
        {"Print preview.ico", "Print preview"},
        {"--zoom--in--.ico", "Zoom in"},
        {"line\nbreak\t.ico", "Line break"},
        {"new\x01\x7F" "line.ico", "New line"},
        {"caf\xC3\xA9-menu.ico", "Caf\xC3\xA9 menu"},
        {"\xC3\xA9t\xC3\xA9.ico", "\xC3\xA9t\xC3\xA9"},
        {"bad\x8F.ico", "Bad\xEF\xBF\xBD"},
        {"---.ico", "Icon"},
        {"HEART.ICO", "HEART"},
        {"7zip.ico", "7zip"},
    };
    for (const auto& [path, tooltip] : cases) {
        EXPECT_EQ(ToolbarTooltip(path), tooltip) << path;
    }
}

// Frames are named by their paths, which differ; two that differ only in
// bytes that are not UTF-8 come out alike in JSON, and the later takes a number.
TEST(AtlasNames, PathsThatAreNotUtf8StayApart) {
    MapRun run;
    // The run is filled in by hand and must agree with the sheet below: three columns of 16 pixels
    // at gap 0 are 48 wide, and one row is 16 high.
    run.values.iconGap = 0;
    run.columns = 3;
    run.rows = 1;
    run.cells = Cells({"bad\x8F.ico", "bad\x90.ico", "sub/ok.ico"});
    const MapSheet sheet {16, "strip.png", 48, 16};
    const std::string atlas = AtlasText(run, sheet, "atlas.json");
    // The closing quote is part of the search, so the numbered key on the next line cannot satisfy
    // this one.
    EXPECT_NE(atlas.find("\"bad\xEF\xBF\xBD.ico\": {"), std::string::npos) << atlas;
    EXPECT_NE(atlas.find("\"bad\xEF\xBF\xBD.ico 2\": {"), std::string::npos) << atlas;
    EXPECT_NE(atlas.find("\"sub/ok.ico\": {"), std::string::npos) << atlas;
}

struct PathCase {
    const char* map;
    const char* target;
    const char* relative;
};

class MapPathTest : public testing::TestWithParam<PathCase> {};

// The paths are handled as text: nothing is created on disk for them.
TEST_P(MapPathTest, SheetSeenFromTheMap) {
    EXPECT_EQ(PathFromMapTo(GetParam().map, GetParam().target), GetParam().relative);
}

// The result starts from the map's folder, not from the map itself: from web/css one step up
// reaches web, then img/strip.png follows. Dots and doubled slashes are resolved first, so
// ./web/../icons.css counts as icons.css. Absolute paths that share only the root still come out
// relative.
INSTANTIATE_TEST_SUITE_P(
    Paths, MapPathTest,
    testing::Values(PathCase {"icons.css", "strip.png", "strip.png"},
                    PathCase {"web/icons.css", "web/img/strip.png", "img/strip.png"},
                    PathCase {"web/css/icons.css", "web/img/strip.png", "../img/strip.png"},
                    PathCase {"./web/../icons.css", "out//strip.png", "out/strip.png"},
                    PathCase {"/a/b/c.json", "/a/strip.png", "../strip.png"},
                    PathCase {"/a/b/c.json", "/a/b/strip.png", "strip.png"},
                    PathCase {"/x/c.json", "/y/z/strip.png", "../y/z/strip.png"}));

}  // namespace
}  // namespace tilora
