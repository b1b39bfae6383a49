/*
 * Checks how icon paths turn into the constants of a generated C header, and how the text around
 * those constants is put together. A table of paths goes through HeaderNames by way of NamesOf,
 * which numbers the cells by position. The other two tests call IndexHeaderText: one compares a
 * complete header, the other looks for the guard and the enum's name and holds them against the
 * constants made from the same cells.
 */
#include <gtest/gtest.h>

#include "run/IndexHeader.h"

using namespace tilora;

namespace {

// Names come back in the order of the cells passed in, so a result can be compared with the paths
// position by position.
std::vector<std::string> NamesOf(const std::vector<std::string>& paths, const std::string& prefix = kDefaultHeaderPrefix) {
    std::vector<HeaderCell> cells;
    for (size_t i = 0; i < paths.size(); ++i) {
        cells.push_back({static_cast<int>(i), paths[i]});
    }
    return HeaderNames(cells, prefix);
}

}  // namespace

TEST(IndexHeader, NamesFromFileNames) {
    // The order of the paths matters, as the first to claim a name keeps it. A later file tries
    // its folder path, then a number from 2 up: after a-b.ico and a_b_3.ico, "a b.ico" becomes
    // A_B_2, and a.b.ico finds 3 taken and becomes A_B_4. A file without a folder has no longer
    // path name to try, so it goes straight to the number.
    struct Case {
        const char* why;
        std::vector<std::string> paths;
        std::string prefix;
        std::vector<std::string> names;
    } cases[] = {
        {"upper-cased, others to _", {"folder-open.ico", "Save As.ICO"}, "TILORA_ICON_",
         {"TILORA_ICON_FOLDER_OPEN", "TILORA_ICON_SAVE_AS"}},
        {"runs of _ kept to one, none at the ends", {"--a..b__c-.ico"}, "TILORA_ICON_", {"TILORA_ICON_A_B_C"}},
        {"leading digit after the prefix", {"7zip.ico"}, "TILORA_ICON_", {"TILORA_ICON_7ZIP"}},
        {"leading digit without a prefix", {"7zip.ico", "x.ico"}, "", {"ICON_7ZIP", "X"}},
        {"own prefix", {"open.ico"}, "IDI_", {"IDI_OPEN"}},
        {"nothing left of the name", {"-.ico"}, "TILORA_ICON_", {"TILORA_ICON_ICON"}},
        {"beyond ASCII: code points", {"caf\xC3\xA9.ico", "\xE6\x97\xA5\xE6\x9C\xAC.ico"}, "TILORA_ICON_",
         {"TILORA_ICON_CAF_U00E9", "TILORA_ICON_U65E5_U672C"}},
        {"a byte that is not UTF-8", {"caf\xE9.ico"}, "TILORA_ICON_", {"TILORA_ICON_CAF_XE9"}},
        {"collisions take the folder path", {"open.ico", "sub/open.ico", "x/y/open.ico"}, "TILORA_ICON_",
         {"TILORA_ICON_OPEN", "TILORA_ICON_SUB_OPEN", "TILORA_ICON_X_Y_OPEN"}},
        {"then a number", {"a-b.ico", "a_b.ico", "a b.ico"}, "TILORA_ICON_",
         {"TILORA_ICON_A_B", "TILORA_ICON_A_B_2", "TILORA_ICON_A_B_3"}},
        {"a path name taken by a plain one", {"sub_open.ico", "open.ico", "sub/open.ico"}, "TILORA_ICON_",
         {"TILORA_ICON_SUB_OPEN", "TILORA_ICON_OPEN", "TILORA_ICON_SUB_OPEN_2"}},
        {"the count's name is reserved", {"count.ico"}, "TILORA_ICON_", {"TILORA_ICON_COUNT_2"}},
        {"reserved words without a prefix", {"null.ico", "eof.ico", "Max.ico", "other.ico"}, "",
         {"NULL_2", "EOF_2", "MAX_2", "OTHER"}},
        {"a reserved name in a folder takes its path", {"sub/null.ico"}, "", {"SUB_NULL"}},
        {"numbers go on past those taken", {"a-b.ico", "a_b_3.ico", "a b.ico", "a.b.ico", "a+b.ico"},
         "TILORA_ICON_", {"TILORA_ICON_A_B", "TILORA_ICON_A_B_3", "TILORA_ICON_A_B_2", "TILORA_ICON_A_B_4",
                          "TILORA_ICON_A_B_5"}},
        {"each path name counts on its own", {"a.ico", "a!.ico", "b.ico", "b!.ico", "a#.ico", "b#.ico"}, "",
         {"A", "A_2", "B", "B_2", "A_3", "B_3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesOf(c.paths, c.prefix), c.names) << c.why;
    }
}

TEST(IndexHeader, TheWholeHeader) {
    // Out of order and with cell 1 left out: the enum must come sorted by cell, each value must be
    // written out, and the count must be the 3 passed in, not the two cells.
    const std::vector<HeaderCell> cells = {{2, "b.ico"}, {0, "a.ico"}};
    // The folder ends in a backslash on purpose. Without the closing quote after it, that
    // backslash would end the // line and draw the next line into the comment.
    const std::string text = IndexHeaderText(cells, 3, "TILORA_ICON_", {"C:\\icons\\", {16, 24}, "bmp4"},
                                             "out/my-icons.h");
    EXPECT_EQ(text,
              "// Icon indices made by tilora-cli: one constant per cell of the sheets, in cell order.\n"
              "// Folder: \"C:\\icons\\\"\n"
              "// Sizes: 16, 24\n"
              "// Format: bmp4\n"
              "#ifndef TILORA_ICON_MY_ICONS_H_\n"
              "#define TILORA_ICON_MY_ICONS_H_\n"
              "\n"
              "enum TILORA_ICON_Index {\n"
              "    TILORA_ICON_A = 0,\n"
              "    TILORA_ICON_B = 2,\n"
              "    TILORA_ICON_COUNT = 3\n"
              "};\n"
              "\n"
              "#endif  // TILORA_ICON_MY_ICONS_H_\n");
}

// The guard and the enum's name are never a constant's, of this header or of
// another set's, so no macro blanks a constant out and two sets share a unit.
TEST(IndexHeader, GuardAndEnumNameAreNoConstantsName) {
    struct Case {
        const char* why;
        std::string headerPath;
        std::string prefix;
        std::string guard;
        std::string enumName;
    } cases[] = {
        {"the file's name as a constant's, then _H_", "out/my-icons.h", "TILORA_ICON_", "TILORA_ICON_MY_ICONS_H_",
         "TILORA_ICON_Index"},
        {"a name a file of the set also makes", "icon_foo.h", "TILORA_ICON_", "TILORA_ICON_ICON_FOO_H_",
         "TILORA_ICON_Index"},
        {"an own prefix", "res/toolbar.h", "IDI_", "IDI_TOOLBAR_H_", "IDI_Index"},
        {"no prefix, a leading digit", "16px.h", "", "ICON_16PX_H_", "Index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Names picked to come as close as they can. With the default prefix, icon_foo_h.ico gives
        // TILORA_ICON_ICON_FOO_H, one underscore short of the guard of icon_foo.h, and index.ico
        // gives TILORA_ICON_INDEX, which differs from the enum's name by case alone.
        const std::vector<HeaderCell> cells = {{0, "foo_h.ico"}, {1, "icon_foo_h.ico"}, {2, "index.ico"}};
        const std::string text = IndexHeaderText(cells, 3, c.prefix, {"icons", {16}, "bmp4"}, c.headerPath);
        EXPECT_NE(text.find("#ifndef " + c.guard + "\n#define " + c.guard + "\n"), std::string::npos) << text;
        // The line break before and the brace after pin the whole name, so a longer one that
        // merely contains it does not pass.
        EXPECT_NE(text.find("\nenum " + c.enumName + " {\n"), std::string::npos) << text;
        EXPECT_EQ(EnumName(c.prefix), c.enumName);
        for (const std::string& name : HeaderNames(cells, c.prefix)) {
            EXPECT_NE(name, c.guard);
            EXPECT_NE(name, c.enumName);
        }
    }
}
