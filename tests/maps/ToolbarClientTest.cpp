// The resource script in its real client: the MinGW-w64 resource compiler
// builds it into a small Win32 program, which under Wine creates a toolbar
// control from the TOOLBAR resource and its bitmap (tests/maps/clients/
// toolbar-probe.c) and lists what the control holds; then builds one from the
// index header's array of command ids, and reads back each button's tooltip
// from the string table and the one it shows under the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

namespace tilora {
namespace {

const std::string kProbe = std::string(TILORA_SOURCE_DIR) + "/tests/maps/clients/toolbar-probe.c";

bool Have(const std::string& tool) { return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0; }

std::vector<std::string> WineEnvironment() {
    return {std::string("WINEPREFIX=") + TILORA_MAPS_WINE_PREFIX, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=",
            "DISPLAY="};
}

ProcessResult Tool(const std::vector<std::string>& args, const std::string& workDir,
                   const std::vector<std::string>& env = {}) {
    return RunProgram("/usr/bin/env", args, workDir, env);
}

// The header's #defines of the toolbar, name to value, in their order.
std::vector<std::pair<std::string, int>> Defines(const std::string& header, const std::string& start) {
    std::vector<std::pair<std::string, int>> defines;
    const std::regex line("#define (" + start + "\\w*) (\\d+)");
    std::istringstream lines(header);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) {
            defines.emplace_back(match[1], std::stoi(match[2]));
        }
    }
    return defines;
}

TEST(ToolbarClient, WineBuildsTheToolbarsOfTheScriptAndTheHeaderWithTheirTooltips) {
    for (const char* tool : {"x86_64-w64-mingw32-windres", "x86_64-w64-mingw32-gcc", "wine", "gcc"}) {
        if (!Have(tool)) {
            GTEST_SKIP() << tool << " is missing (scripts/install-deps.sh installs it)";
        }
    }
    TempDir dir;
    // Two files of one name: their ids take the folder, as the header's constants do. The
    // last one's tooltip holds what a resource script's string must escape, and UTF-8.
    const char* const icons[] = {"save.ico", "open.ico", "a/close.ico", "b/close.ico",
                                 "print \"pr\xC3\xA9view\"\\.ico"};
    const std::map<std::string, std::string> tooltips = {
        {"ID_TILORA_ICON_SAVE", "Save"},
        {"ID_TILORA_ICON_OPEN", "Open"},
        {"ID_TILORA_ICON_A_CLOSE", "Close"},
        {"ID_TILORA_ICON_B_CLOSE", "Close"},
        {"ID_TILORA_ICON_PRINT_PR_U00E9_VIEW", "Print \"pr\xC3\xA9view\"\\"}};
    int k = 0;
    for (const char* icon : icons) {
        IcoFile ico;
        const uint8_t shade = static_cast<uint8_t>(40 * k++);
        ico.images = {SolidImage(16, 4, {shade, 0, 0}), TrueColourImage(24, 32, {0, shade, 0, 255})};
        dir.Write(std::string("icons/") + icon, BuildIco(ico));
    }
    dir.MakeDir("res");
    dir.MakeDir("include");
    const ProcessResult made = RunCli({"-q", "--any-depth", "--format", "bmp32", "--sizes", "16,24", "-g", "0", "-r",
                                       "5", "--header", "include/icons.h", "--rc", "res/toolbar.rc", "icons",
                                       "res/strip.bmp"},
                                      dir.Path());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string header = ReadText(dir / "include/icons.h");
    const auto resources = Defines(header, "IDR_");
    const auto commands = Defines(header, "ID_");
    ASSERT_EQ(resources.size(), 2u) << header;
    ASSERT_EQ(commands.size(), 5u) << header;
    EXPECT_NE(header.find("#define ID_TILORA_ICON_A_CLOSE "), std::string::npos);
    EXPECT_NE(header.find("#define ID_TILORA_ICON_B_CLOSE "), std::string::npos);
    // The header with its toolbar block is still a C and C++ header, its array unused or used.
    dir.Write("use.c", "#include \"include/icons.h\"\nint count = TILORA_ICON_COUNT + ID_TILORA_ICON_SAVE;\n");
    for (const char* language : {"c", "c++"}) {
        const ProcessResult c = Tool({"gcc", "-x", language, "-fsyntax-only", "-Wall", "-Werror", "use.c"}, dir.Path());
        EXPECT_EQ(c.exitCode, 0) << language << ": " << c.err;
    }

    const ProcessResult compiled =
        Tool({"x86_64-w64-mingw32-windres", "res/toolbar.rc", "-O", "coff", "-o", "toolbar.o"}, dir.Path());
    ASSERT_EQ(compiled.exitCode, 0) << compiled.err << ReadText(dir / "res/toolbar.rc");
    const ProcessResult linked = Tool({"x86_64-w64-mingw32-gcc", "-Wall", "-Werror", "-O1", "-I", "include", "-o",
                                       "probe.exe", kProbe, "toolbar.o", "-lcomctl32"},
                                      dir.Path());
    ASSERT_EQ(linked.exitCode, 0) << linked.err;
    // A prefix of its own, made once; without a display Wine draws its
    // windows with the null driver. The prefix is set up whole first and the
    // key saved before the probe starts: on a new prefix the probe otherwise
    // met the set-up still running, without the key, and had no window.
    if (!FileExists(std::string(TILORA_MAPS_WINE_PREFIX) + "/user.reg") ||
        ReadText(std::string(TILORA_MAPS_WINE_PREFIX) + "/user.reg").find("\"Graphics\"=\"null\"") ==
            std::string::npos) {
        Tool({"wineboot", "-i"}, dir.Path(), WineEnvironment());
        Tool({"wine", "reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v", "Graphics", "/d", "null", "/f"},
             dir.Path(), WineEnvironment());
        Tool({"wineserver", "-w"}, dir.Path(), WineEnvironment());
    }
    const ProcessResult probe = Tool({"wine", "probe.exe", std::to_string(resources[0].second),
                                      std::to_string(resources[1].second)},
                                     dir.Path(), WineEnvironment());
    ASSERT_EQ(probe.exitCode, 0) << probe.out << probe.err;
    std::string expected;
    for (const auto& [resource, id] : resources) {
        const int size = resource.back() == '6' ? 16 : 24;
        expected += "toolbar " + std::to_string(id) + " size " + std::to_string(size) + " " + std::to_string(size) + "\n";
        for (size_t i = 0; i < commands.size(); ++i) {
            expected += "button " + std::to_string(commands[i].second) + " " + std::to_string(i) + "\n";
        }
        expected += "images 5 of " + std::to_string(size) + "x" + std::to_string(size) + "\n";
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        expected += "tip " + std::to_string(commands[i].second) + " " + std::to_string(i) + " " +
                    tooltips.at(commands[i].first) + "\n";
    }
    expected += "shown " + std::to_string(commands[0].second) + " " + tooltips.at(commands[0].first) + "\n";
    std::string out = probe.out;
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    EXPECT_EQ(out, expected);
    EXPECT_EQ(commands.front().second, 0xC000);
}

}  // namespace
}  // namespace tilora
