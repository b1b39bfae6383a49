// The index header as code meets it: headers the real CLI wrote for two
// sets of icons, taken by the real compiler in one translation unit.
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;

// Two sets with headers of the same name in folders of their own: the
// toolbar's "foo_h.ico" makes the very constant its header's name once made
// the guard, and the sets differ by their prefixes alone. Each header is
// included twice, as headers including it would.
TEST(IndexHeaderCli, HeadersOfTwoSetsCompileInOneUnitInCAndCpp) {
    TempDir dir;
    dir.Write("toolbar/icons/foo_h.ico", SolidIco(32, 4, {255, 0, 0}));
    dir.Write("toolbar/icons/open.ico", SolidIco(32, 4, {0, 255, 0}));
    dir.Write("menu/icons/open.ico", SolidIco(32, 4, {0, 0, 255}));
    dir.Write("menu/icons/index.ico", SolidIco(32, 4, {0, 0, 128}));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"-q", "--header", "toolbar/icon_foo.h", "toolbar/icons", "toolbar/strip.bmp"},
             {"-q", "--header-prefix", "MENU_", "--header", "menu/icon_foo.h", "menu/icons", "menu/strip.bmp"}}) {
        const ProcessResult r = RunCli(args, dir.Path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    dir.Write("unit.c",
              "#include \"toolbar/icon_foo.h\"\n"
              "#include \"menu/icon_foo.h\"\n"
              "#include \"toolbar/icon_foo.h\"\n"
              "#include \"menu/icon_foo.h\"\n"
              "int main(void) {\n"
              "    enum TILORA_ICON_Index tool = TILORA_ICON_FOO_H;\n"
              "    enum MENU_Index menu = MENU_INDEX;\n"
              "    return (int)tool + (int)menu + TILORA_ICON_OPEN + MENU_OPEN + TILORA_ICON_COUNT + MENU_COUNT;\n"
              "}\n");
    for (const auto& [compiler, language] : {std::pair {"/usr/bin/gcc", "c"}, std::pair {"/usr/bin/g++", "c++"}}) {
        SCOPED_TRACE(language);
        const ProcessResult compiled =
            RunProgram(compiler, {"-fsyntax-only", "-Wall", "-Werror", "-x", language, "unit.c"}, dir.Path());
        EXPECT_EQ(compiled.exitCode, 0) << compiled.err << ReadText(dir / "toolbar/icon_foo.h")
                                        << ReadText(dir / "menu/icon_foo.h");
    }
}
