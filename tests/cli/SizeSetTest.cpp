#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <regex>

#include "support/BmpReader.h"
#include "support/ChildProcess.h"
#include "support/ColourReader.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;
using nlohmann::json;

namespace {

const Rgb kWhiteRgb = {255, 255, 255};

// Each file's solid colour and the sizes it holds at 4 bits; per row 3, so
// b is missing from the 24-px sheet in the middle of a row, f from the
// 16-px sheet at a row's end, and g has neither size.
struct Fixture {
    const char* name;
    Rgb colour;
    std::vector<int> sizes;
};
const Fixture kFiles[] = {
    {"a.ico", {255, 0, 0}, {16, 24}},   {"b.ico", {0, 255, 0}, {16}},  {"c.ico", {0, 0, 255}, {16, 24}},
    {"d.ico", {128, 0, 0}, {24}},       {"e.ico", {0, 128, 0}, {16, 24}}, {"f.ico", {0, 0, 128}, {24}},
    {"g.ico", {128, 128, 0}, {32}},
};

class SizeSet : public ::testing::Test {
protected:
    SizeSet() {
        dir.MakeDir("icons");
        for (const Fixture& f : kFiles) {
            IcoFile ico;
            for (const int size : f.sizes) {
                ico.images.push_back(SolidImage(size, 4, f.colour));
            }
            dir.Write(std::string("icons/") + f.name, BuildIco(ico));
        }
    }
    std::string Icons() const { return dir / "icons"; }

    TempDir dir;
};

BmpPicture Picture(const std::string& path) {
    BmpPicture picture;
    std::string error;
    EXPECT_TRUE(DecodeBmp(ReadBytes(path), picture, error)) << path << ": " << error;
    return picture;
}

}  // namespace

TEST_F(SizeSet, EachFileKeepsItsCellInEverySheetAndTheHeaderNamesIt) {
    const ProcessResult r = RunCli({"--sizes", "16,24", "-g", "4", "-r", "3", "--header", dir / "icons.h",
                                    "--json=" + (dir / "report.json"), Icons(), dir / "strip.bmp"},
                                   dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json report = json::parse(ReadText(dir / "report.json"));
    ASSERT_EQ(report["sheets"].size(), 2u);
    // Cells in catalogue order over the files usable at any size: a to f.
    const std::map<std::string, int> cellOf = {{"a.ico", 0}, {"b.ico", 1}, {"c.ico", 2},
                                               {"d.ico", 3}, {"e.ico", 4}, {"f.ico", 5}};
    for (const int size : {16, 24}) {
        SCOPED_TRACE(size);
        const std::string file = dir / ("strip-" + std::to_string(size) + ".bmp");
        const BmpPicture p = Picture(file);
        const int pitch = size + 4;
        EXPECT_EQ(p.width, 3 * pitch) << "the same columns at every size";
        EXPECT_EQ(p.Height(), 2 * pitch) << "and the same rows";
        for (const Fixture& f : kFiles) {
            const json& entry = *std::find_if(report["files"].begin(), report["files"].end(),
                                              [&](const json& e) { return e["name"] == f.name; });
            const bool has = std::find(f.sizes.begin(), f.sizes.end(), size) != f.sizes.end();
            const std::string key = std::to_string(size);
            if (!cellOf.count(f.name)) {
                EXPECT_TRUE(entry["cells"].empty()) << f.name;
                continue;
            }
            const int cell = cellOf.at(f.name);
            const int x = cell % 3 * pitch + 2;
            const int y = cell / 3 * pitch + 1;
            // The icon's centre: its colour, or background where it has no image of the size.
            EXPECT_EQ(p.Colour(x + size / 2, y + size / 2), has ? f.colour : kWhiteRgb) << f.name;
            EXPECT_EQ(entry["cells"].contains(key), has) << f.name;
            EXPECT_EQ(entry["failed"].contains(key), !has) << f.name;
            if (has) {
                EXPECT_EQ(entry["cells"][key]["index"], cell) << f.name;
                EXPECT_EQ(entry["cells"][key]["x"], x) << f.name;
                EXPECT_EQ(entry["cells"][key]["y"], y) << f.name;
            }
        }
    }
    // Each size's lists and summary under its heading; b is in the 24 px failed list.
    const size_t at24 = r.out.find("Size 24:\n");
    ASSERT_EQ(r.out.rfind("Size 16:\n", 0), 0u) << r.out;
    ASSERT_NE(at24, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\nb.ico "), r.out.find("\nb.ico ", at24)) << "b failed at 24 only";
    EXPECT_NE(r.out.find("\nf.ico "), std::string::npos);
    EXPECT_LT(r.out.find("\nf.ico "), at24) << "f failed at 16 only";

    // The header's constants are the JSON's cells, and it compiles.
    const std::string header = ReadText(dir / "icons.h");
    for (const auto& [name, cell] : cellOf) {
        std::string constant = "TILORA_ICON_" + std::string(1, static_cast<char>(name[0] - 'a' + 'A'));
        EXPECT_NE(header.find("    " + constant + " = " + std::to_string(cell) + ",\n"), std::string::npos)
            << constant << "\n" << header;
    }
    EXPECT_NE(header.find("TILORA_ICON_COUNT = 6\n"), std::string::npos) << header;
    EXPECT_NE(header.find("// Sizes: 16, 24\n"), std::string::npos) << header;
    EXPECT_EQ(header.find("TILORA_ICON_G "), std::string::npos);
#ifndef _WIN32  // the compiler is a Linux program, and the paths here are Windows ones
    const ProcessResult compiled = RunProgram("/usr/bin/g++", {"-fsyntax-only", "-x", "c++", dir / "icons.h"});
    EXPECT_EQ(compiled.exitCode, 0) << compiled.err;
#endif
}

TEST_F(SizeSet, SheetFileNames) {
    struct Case {
        std::vector<std::string> sizes;
        std::string typed;
        std::vector<std::string> written;
    } cases[] = {
        {{"--sizes", "16,24"}, "strip.bmp", {"strip-16.bmp", "strip-24.bmp"}},
        {{"--sizes", "24,16,24"}, "strip.bmp", {"strip-24.bmp", "strip-16.bmp"}},  // a size given twice counts once
        {{"--sizes", "16,24"}, "{size}/strip.v{size}.bmp", {"16/strip.v16.bmp", "24/strip.v24.bmp"}},
        {{"--sizes", "16"}, "strip.bmp", {"strip.bmp"}},  // one size: the name as typed
        {{"--sizes", "16"}, "strip{size}.bmp", {"strip16.bmp"}},
        {{"--sizes", "16,24"}, "a.dir/strip", {"a.dir/strip-16", "a.dir/strip-24"}},
        {{"-s", "24"}, "strip{size}.bmp", {"strip24.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TempDir out;
        out.MakeDir("16");
        out.MakeDir("24");
        out.MakeDir("a.dir");
        std::vector<std::string> args = c.sizes;
        args.insert(args.end(), {"-q", Icons(), c.typed});
        const ProcessResult r = RunCli(args, out.Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        for (const std::string& name : c.written) {
            EXPECT_TRUE(FileExists(out / name)) << name;
        }
        if (c.written.size() == 1) {
            EXPECT_EQ(r.out.find("Size "), std::string::npos) << "one size prints as -s does";
        }
    }
}

TEST_F(SizeSet, Refusals) {
    const std::string kSize = "Icon size must be a multiple of 4: 16, 24, 32, 48 etc\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;  // exact, or the start of a command-line error
    } cases[] = {
        {{"--sizes", "16,26"}, kSize},
        {{"--sizes", "16,,24"}, kSize},
        {{"--sizes", ""}, kSize},
        {{"--sizes", "4,16"}, kSize},
        {{"--sizes", "16,2048"}, "Icon size must not be greater than 1024\n"},
        {{"--sizes", "16,24", "-g", "2"}, "Icon gap must be a multiple of 4: 0, 4, 8, 12 etc\n"},
        {{"-s", "26"}, kSize},
        {{"-s", "16", "--sizes", "16,24"}, "tilora-cli: options '-s' and '--sizes' cannot be used together"},
        {{"--sizes=16,24", "--size=16"}, "tilora-cli: options '-s' and '--sizes' cannot be used together"},
        {{"--header-prefix", "9X_", "--header", "h.h"}, "tilora-cli: header prefix '9X_'"},
        {{"--header-prefix", "A-B"}, "tilora-cli: header prefix 'A-B'"},
        // An empty name would be no header at all, and the run would not say so.
        {{"--header", ""}, "tilora-cli: option '--header' needs a file name\n"},
        {{"--header="}, "tilora-cli: option '--header' needs a file name\n"},
    };
    for (const Case& c : cases) {
        TempDir out;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {Icons(), "strip.bmp"});
        const ProcessResult r = RunCli(args, out.Path());
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(FileExists(out / "strip.bmp") || FileExists(out / "strip-16.bmp") || FileExists(out / "h.h"));
    }
}

TEST_F(SizeSet, GapZeroPutsEachIconEdgeToEdgeWithTheSamePixels) {
    const std::string samples = std::string(TILORA_SOURCE_DIR) + "/data/samples";
    ASSERT_EQ(RunCli({"-q", samples, dir / "default.bmp"}).exitCode, 0);
    const ProcessResult r = RunCli({"-q", "--json=" + (dir / "r.json"), "-g", "0", "-r", "100", samples,
                                    dir / "strip.bmp"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const BmpPicture gapped = Picture(dir / "default.bmp");
    const BmpPicture strip = Picture(dir / "strip.bmp");
    const json report = json::parse(ReadText(dir / "r.json"));
    const int count = report["counts"]["added"];
    ASSERT_GT(count, 1);
    EXPECT_EQ(strip.width, 32 * count);
    EXPECT_EQ(strip.Height(), 32);
    for (int i = 0; i < count; ++i) {
        const int gx = i % 16 * 40 + 4;
        const int gy = i / 16 * 40 + 3;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(strip.Index(i * 32 + x, y), gapped.Index(gx + x, gy + y)) << "icon " << i << " at " << x
                                                                                     << "," << y;
            }
        }
    }
    const json& last = report["files"].back();
    EXPECT_EQ(last["cell"]["x"], 32 * (count - 1));
    EXPECT_EQ(last["cell"]["y"], 0);
}

// The full-colour formats keep the cells of several sizes and gap 0 too: each
// icon fills its square edge to edge, and a cell whose file has no image of
// the size stays the format's background.
TEST_F(SizeSet, FullColourSheetsAlignTheirCellsEdgeToEdge) {
    struct Case {
        const char* format;
        const char* extension;
        Rgba background;
    } cases[] = {
        {"png", "png", {0, 0, 0, 0}},
        {"bmp32", "bmp", {0, 0, 0, 0}},
        {"bmp24", "bmp", {0, 0, 255, 255}},
    };
    const std::map<std::string, int> cellOf = {{"a.ico", 0}, {"b.ico", 1}, {"c.ico", 2},
                                               {"d.ico", 3}, {"e.ico", 4}, {"f.ico", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string name = std::string("strip-{size}.") + c.extension;
        const ProcessResult r = RunCli({"-q", "--format", c.format, "--background", "0000FF", "--sizes", "16,24", "-g",
                                        "0", "-r", "3", Icons(), dir / name},
                                       dir.Path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const int size : {16, 24}) {
            SCOPED_TRACE(size);
            const Bytes file = ReadBytes(dir / ("strip-" + std::to_string(size) + "." + c.extension));
            ColourPicture p;
            std::string error;
            ASSERT_TRUE(std::string(c.format) == "png" ? DecodePngPicture(file, p, error)
                                                        : DecodeColourBmp(file, p, error))
                << error;
            EXPECT_EQ(p.width, 3 * size);
            EXPECT_EQ(p.height, 2 * size);
            for (const Fixture& f : kFiles) {
                if (!cellOf.count(f.name)) {
                    continue;
                }
                const int cell = cellOf.at(f.name);
                const bool has = std::find(f.sizes.begin(), f.sizes.end(), size) != f.sizes.end();
                const Rgba colour = {f.colour[0], f.colour[1], f.colour[2], 255};
                const Rgba want = has ? colour : c.background;
                const int x = cell % 3 * size;
                const int y = cell / 3 * size;
                // Both corners of the square: the icon fills its cell exactly.
                EXPECT_EQ(p.At(x, y), want) << f.name;
                EXPECT_EQ(p.At(x + size - 1, y + size - 1), want) << f.name;
            }
        }
    }
}

TEST_F(SizeSet, SettingsKeepTheSizeListAndHeaderOnlyWhenSet) {
    const std::string settings = dir / "settings.txt";
    ProcessResult r = RunCli({"--settings-file", settings, "-q", Icons(), dir / "one.bmp"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string kept = ReadText(settings);
    EXPECT_EQ(kept.find("KEY_ICONSIZES"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("KEY_HEADERFILE"), std::string::npos) << kept;

    r = RunCli({"--settings-file", settings, "-q", "--sizes", "16,24", "--header", dir / "h.h", Icons(),
                dir / "s.bmp"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_ICONSIZES]16,24\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_HEADERFILE]" + (dir / "h.h") + "\r\n"), std::string::npos) << kept;

    // A later run from the settings goes by them.
    std::remove((dir / "s-16.bmp").c_str());
    std::remove((dir / "h.h").c_str());
    r = RunCli({"--settings-file", settings, "-q"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(FileExists(dir / "s-16.bmp"));
    EXPECT_TRUE(FileExists(dir / "h.h"));
}

// Each sheet of a run of several sizes is byte for byte the sheet of a run of
// that size alone when every file is usable at every size: pasting one size
// (which reduces an image's palette in place) must not change what the next
// size is made from, here a 16-px tile scaled down from the 32-px image the
// 32-px sheet took first.
TEST(SizeSetSheets, EachSheetIsTheSheetOfItsSizeAlone) {
    TempDir dir;
    IcoImage image;
    image.width = 32;
    image.bitCount = 4;
    image.palette = {{100, 150, 200}, {20, 200, 90}, {250, 250, 240}};
    for (int i = 0; i < 32 * 32; ++i) {
        image.pixels.push_back(static_cast<uint8_t>(i / 7 % 3));
        image.mask.push_back(i % 5 == 0 ? 1 : 0);
    }
    IcoFile ico;
    ico.images.push_back(image);
    dir.Write("icons/one.ico", BuildIco(ico));
    dir.Write("icons/two.ico", SolidIco(32, 8, {0, 255, 0}));
    const std::string icons = dir / "icons";
    for (const char* list : {"32,16", "16,32,48"}) {
        SCOPED_TRACE(list);
        const ProcessResult r = RunCli({"-q", "--scale-down", "--sizes", list, icons, dir / "s{size}.bmp"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const char* size : {"16", "32"}) {
            ASSERT_EQ(RunCli({"-q", "--scale-down", "-s", size, icons, dir / "alone.bmp"}).exitCode, 0);
            EXPECT_EQ(ReadBytes(dir / ("s" + std::string(size) + ".bmp")), ReadBytes(dir / "alone.bmp")) << size;
        }
    }
}
