// tilora-cli's JSON report: each file's reason, images and cell, read back
// against the lists of the same run and the sheet it wrote.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

#include "catalogue/FolderListing.h"
#include "support/BmpReader.h"
#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"
#include "ReportFixture.h"

using namespace tilora;
using namespace tilora::report_test;
using nlohmann::json;

namespace {

size_t ImageOffset(const Bytes& ico, size_t entry) { return GetU32(ico, IcoEntryOffset(entry) + kIcoEntryOffsetField); }

// The damaged icons behind each reason the survey or the add steps give.
Bytes DirectoryPastEnd() {
    Bytes bytes {0, 0, 1, 0, 2, 0};  // two images announced, one entry there (pointing at nothing)
    bytes.resize(6 + 16, 0);
    return bytes;
}

Bytes ImagePastEnd() {
    Bytes bytes = SolidIco(32, 8, kRed);
    PatchU32(bytes, IcoEntryOffset(0) + kIcoEntrySizeField, GetU32(bytes, IcoEntryOffset(0) + kIcoEntrySizeField) + 1);
    return bytes;
}

// A good image followed by one whose header starts 10 bytes before the end.
Bytes HeaderPastEnd() {
    IcoFile ico;
    ico.images = {SolidImage(32, 8, kRed), SolidImage(16, 4, kRed)};
    Bytes bytes = BuildIco(ico);
    PatchU32(bytes, IcoEntryOffset(1) + kIcoEntryOffsetField, static_cast<uint32_t>(bytes.size() - 10));
    PatchU32(bytes, IcoEntryOffset(1) + kIcoEntrySizeField, 10);
    return bytes;
}

// Cut inside its pixels with its directory kept honest: only the add steps see it.
Bytes DataPastEnd() {
    Bytes bytes = SolidIco(32, 8, kRed);
    const size_t length = 6 + 16 + 40 + 256 * 4 + 100;
    bytes.resize(length);
    PatchU32(bytes, IcoEntryOffset(0) + kIcoEntrySizeField, static_cast<uint32_t>(length - ImageOffset(bytes, 0)));
    return bytes;
}

}  // namespace

// Every reason a file can fail for, each from a file that causes it, as the
// JSON report and the --explain lines give it.
TEST_F(Report, EachReasonComesFromTheFaultThatCausesIt) {
    struct Case {
        const char* name;
        std::string stage;
        std::string reason;
        std::string message;
    };
    MakeSymlink("nowhere.ico", Icons() + "/unreadable.ico");
    AddIcon("not-an-icon.ico", Bytes {0, 0, 1, 0, 1});
    AddIcon("directory-past-end.ico", DirectoryPastEnd());
    AddIcon("image-past-end.ico", ImagePastEnd());
    AddIcon("header-past-end.ico", HeaderPastEnd());
    AddIcon("no-image-of-size.ico", SolidIco(16, 8, kRed));
    AddIcon("data-past-end.ico", DataPastEnd());
    AddIcon("good.ico", SolidIco(32, 4, kBlue));
    dir.MakeDir("icons/folder.ico");
    const std::vector<Case> cases = {
        {"unreadable.ico", "survey", "unreadable", "the file could not be opened or read"},
        {"folder.ico", "survey", "folder", "a folder, not a file"},
        {"not-an-icon.ico", "survey", "not-an-icon", "not an icon file"},
        {"directory-past-end.ico", "survey", "directory-past-end", "the icon directory runs past the end of the file"},
        {"image-past-end.ico", "survey", "image-past-end", "an image runs past the end of the file"},
        {"header-past-end.ico", "survey", "image-header-past-end", "an image's header runs past the end of the file"},
        {"no-image-of-size.ico", "survey", "no-image-of-size", "no 32-pixel image at 4 or 8 bits"},
        {"data-past-end.ico", "sheet", "image-data-past-end",
         "the 32-pixel image's colours, pixels or mask run past the end of the file"},
    };
    const ProcessResult r = RunCli({"--json", Icons(), Sheet()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json report = Parsed(r.out);
    const ProcessResult explained = RunCli({"--explain", Icons(), Sheet()});
    ASSERT_EQ(explained.exitCode, 0) << explained.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json& file = FileNamed(report, c.name);
        EXPECT_EQ(file["status"], "failed");
        EXPECT_EQ(file["stage"], c.stage);
        EXPECT_EQ(file["reason"], c.reason);
        EXPECT_EQ(file["message"], c.message);
        EXPECT_FALSE(file.contains("cell"));
        EXPECT_TRUE(std::regex_search(explained.out, std::regex("\n" + std::string(c.name) + " [^\n]* -- " +
                                                                std::regex_replace(c.message, std::regex("[.()']"), ".") +
                                                                "\n")))
            << explained.out;
    }
    EXPECT_EQ(FileNamed(report, "good.ico")["status"], "added");
    EXPECT_EQ(report["counts"], json({{"found", 9}, {"usable", 2}, {"added", 1}, {"failed", 8}}));
}

// The report of a mixed folder read back field by field against the text
// output of the same run and the sheet it wrote.
TEST_F(Report, TheJsonAgreesWithTheListsAndTheSheet) {
    const std::vector<std::pair<std::string, Rgb>> good = {
        {"a.ico", kRed}, {"b.ico", kGreen}, {"sub/c.ico", kBlue}, {"d.ico", kYellow}, {"e.ico", kCyan}, {"f.ico", kMagenta}};
    for (const auto& [name, colour] : good) {
        AddIcon(name, SolidIco(16, 4, colour));
    }
    IcoFile two;
    two.images = {SolidImage(32, 8, kRed), SolidImage(16, 8, kMagenta), SolidImage(16, 4, kRed)};
    AddIcon("g.ico", BuildIco(two));  // the first 16-pixel image is taken
    AddIcon("broken.ico", Bytes {0, 0, 1, 0, 1});
    AddIcon("big.ico", SolidIco(32, 8, kRed));

    const std::vector<std::string> layout = {"-s", "16", "-g", "12", "-r", "3", "--report-added"};
    std::vector<std::string> args = layout;
    args.insert(args.end(), {"--json=" + (dir / "report.json"), Icons(), Sheet()});
    const ProcessResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json report = Parsed(ReadText(dir / "report.json"));

    EXPECT_EQ(report["version"], 1);
    EXPECT_EQ(report["folder"], Icons());
    EXPECT_EQ(report["sheet_file"], Sheet());
    EXPECT_EQ(report["settings"], json({{"icon_size", 16}, {"gap", 12}, {"per_row", 3}, {"subfolders", true},
                                        {"report_added", true}, {"report_failed", true}, {"any_depth", false},
                                        {"scale_down", false}, {"format", "bmp4"}, {"background", "FFFFFF"}}));
    EXPECT_EQ(report["sheet"], json({{"written", true}, {"width", 84}, {"height", 84}, {"columns", 3}, {"rows", 3},
                                     {"error", nullptr}}));
    EXPECT_EQ(report["counts"], json({{"found", 9}, {"usable", 7}, {"added", 7}, {"failed", 2}}));
    EXPECT_NE(r.out.find("found=9, checked=7, added=7, failed=2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Time                 " + std::to_string(report["time_ms"].get<int>()) + " (ms)"),
              std::string::npos);

    // Every file in catalogue order: the added list's order, then where the
    // failed ones sort in.
    std::vector<std::string> names;
    for (const json& file : report["files"]) {
        names.push_back(file["name"]);
    }
    EXPECT_EQ(names, (std::vector<std::string> {"a.ico", "b.ico", "big.ico", "broken.ico", "c.ico", "d.ico", "e.ico",
                                                "f.ico", "g.ico"}));
    // Each file's line in the text lists is made of its JSON name and images.
    for (const json& file : report["files"]) {
        std::string line = Padded(file["name"]);
        for (const json& image : file["images"]) {
            char pair[32];
            std::snprintf(pair, sizeof pair, "(%2d,%2d) ", image["width"].get<int>(), image["bits"].get<int>());
            line += pair;
            EXPECT_EQ(image["format"], "bmp");
            EXPECT_EQ(image["height"], image["width"]);
        }
        const std::string header = file["status"] == "added" ? "Successive icon" : "Failed     icon";
        const size_t list = r.out.find(header);
        EXPECT_NE(r.out.find("\n" + line + "\n", list), std::string::npos) << line;
    }
    EXPECT_EQ(FileNamed(report, "g.ico")["chosen"], 1);
    EXPECT_EQ(FileNamed(report, "big.ico")["reason"], "no-image-of-size");
    EXPECT_EQ(FileNamed(report, "c.ico")["path"], JoinPath(JoinPath(Icons(), "sub"), "c.ico"));  // as the scan joins

    // Each cell points at its icon's pixels: its corners are the icon's
    // colour, the pixels just outside them the background.
    BmpPicture picture;
    std::string error;
    ASSERT_TRUE(DecodeBmp(ReadBytes(Sheet()), picture, error)) << error;
    int index = 0;
    for (const json& file : report["files"]) {
        if (file["status"] != "added") {
            continue;
        }
        const std::string name = file["name"];
        SCOPED_TRACE(name);
        const json& cell = file["cell"];
        EXPECT_EQ(cell["index"], index);
        EXPECT_EQ(cell["column"], index % 3);
        EXPECT_EQ(cell["row"], index / 3);
        EXPECT_EQ(cell["size"], 16);
        ++index;
        Rgb colour = name == "g.ico" ? kMagenta : kRed;
        for (const auto& [goodName, goodColour] : good) {
            if (goodName.substr(goodName.rfind('/') + 1) == name) {
                colour = goodColour;
            }
        }
        const int x = cell["x"];
        const int y = cell["y"];
        EXPECT_EQ(picture.Colour(x, y), colour);
        EXPECT_EQ(picture.Colour(x + 15, y + 15), colour);
        EXPECT_EQ(picture.Colour(x - 1, y), kWhite);
        EXPECT_EQ(picture.Colour(x, y - 1), kWhite);
        EXPECT_EQ(picture.Colour(x + 16, y + 15), kWhite);
        EXPECT_EQ(picture.Colour(x + 15, y + 16), kWhite);
    }
    EXPECT_EQ(index, 7);
}

// In every mode `chosen` names the image on the sheet: each image of the
// fixtures has a colour of its own, and the cell shows the chosen one's.
TEST_F(Report, ChosenIsTheImagePastedInEveryMode) {
    struct Fixture {
        const char* name;
        std::vector<IcoImage> images;
        std::vector<Rgb> colours;  // each image's
    };
    const Fixture fixtures[] = {
        // The default path's image behind a smaller one: every mode takes it.
        {"exact.ico",
         {SolidImage(16, 8, kRed), SolidImage(32, 8, kGreen), SolidImage(32, 4, kBlue)},
         {kRed, kGreen, kBlue}},
        // Only true-colour images of the size: --any-depth takes the deepest.
        {"deep.ico",
         {SolidImage(16, 8, kRed), TrueColourImage(32, 24, {0, 0, 255, 255}),
          TrueColourImage(32, 32, {255, 255, 0, 255})},
         {kRed, kBlue, kYellow}},
        // Only larger images: --scale-down takes the smallest.
        {"large.ico",
         {SolidImage(16, 8, kRed), SolidImage(64, 8, kCyan), SolidImage(48, 8, kMagenta)},
         {kRed, kCyan, kMagenta}},
    };
    for (const Fixture& f : fixtures) {
        IcoFile ico;
        ico.images = f.images;
        AddIcon(f.name, BuildIco(ico));
    }
    struct Mode {
        std::vector<std::string> options;
        std::vector<std::string> added;  // in the fixtures' order
    };
    const Mode modes[] = {
        {{}, {"exact.ico"}},
        {{"--any-depth"}, {"exact.ico", "deep.ico"}},
        {{"--scale-down"}, {"exact.ico", "large.ico"}},
        {{"--any-depth", "--scale-down"}, {"exact.ico", "deep.ico", "large.ico"}},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(::testing::PrintToString(mode.options));
        std::vector<std::string> args = mode.options;
        args.insert(args.end(), {"--json", Icons(), Sheet()});
        const ProcessResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const json report = Parsed(r.out);
        BmpPicture picture;
        std::string error;
        ASSERT_TRUE(DecodeBmp(ReadBytes(Sheet()), picture, error)) << error;
        std::vector<std::string> added;
        for (const Fixture& f : fixtures) {
            const json& file = FileNamed(report, f.name);
            if (file["status"] != "added") {
                EXPECT_EQ(file["chosen"], nullptr) << f.name;
                continue;
            }
            added.push_back(f.name);
            ASSERT_TRUE(file["chosen"].is_number()) << f.name;
            const size_t chosen = file["chosen"];
            ASSERT_LT(chosen, f.colours.size()) << f.name;
            const int x = file["cell"]["x"];
            const int y = file["cell"]["y"];
            EXPECT_EQ(picture.Colour(x, y), f.colours[chosen]) << f.name;
            EXPECT_EQ(picture.Colour(x + 31, y + 31), f.colours[chosen]) << f.name;
        }
        EXPECT_EQ(added, mode.added);
    }
}

// The JSON gives an image's width and height as its header has them, all 32
// bits; the list's pair, in the lists' fixed format, keeps the width's low
// 16 bits.
TEST_F(Report, ImageSizesAreTheHeadersWholeValues) {
    const auto patchedBmp = [](uint32_t width, uint32_t height) {
        Bytes bytes = SolidIco(32, 8, kRed);
        PatchU32(bytes, ImageOffset(bytes, 0) + 4, width);
        PatchU32(bytes, ImageOffset(bytes, 0) + 8, height);
        return bytes;
    };
    AddIcon("widest.ico", patchedBmp(0x7FFFFFFF, 0xFFFFFFFE));
    AddIcon("negative.ico", patchedBmp(0xFFFFFFFF, 0x7FFFFFFE));
    IcoFile png;
    png.images.push_back(IcoImage {});
    png.images[0].raw = PngStream();
    Bytes pngBytes = BuildIco(png);
    const size_t ihdr = ImageOffset(pngBytes, 0) + 16;
    for (const size_t at : {ihdr + 0, ihdr + 4}) {  // width 2^31, height 2^32 - 1, big-endian
        for (size_t i = 0; i < 4; ++i) {
            pngBytes[at + i] = at == ihdr ? (i == 0 ? 0x80 : 0) : 0xFF;
        }
    }
    AddIcon("png.ico", pngBytes);

    const ProcessResult r = RunCli({"--json", Icons(), Sheet()});
    const json report = Parsed(r.out);
    EXPECT_EQ(FileNamed(report, "widest.ico")["images"][0]["width"], 2147483647);
    EXPECT_EQ(FileNamed(report, "widest.ico")["images"][0]["height"], -1);
    EXPECT_EQ(FileNamed(report, "negative.ico")["images"][0]["width"], -1);
    EXPECT_EQ(FileNamed(report, "negative.ico")["images"][0]["height"], 1073741823);
    EXPECT_EQ(FileNamed(report, "png.ico")["images"][0]["width"], 2147483648u);
    EXPECT_EQ(FileNamed(report, "png.ico")["images"][0]["height"], 4294967295u);

    const ProcessResult text = RunCli({Icons(), Sheet()});
    for (const std::string& line : {Padded("negative.ico") + "(65535, 8) \n", Padded("png.ico") + "( 0,32) \n",
                                   Padded("widest.ico") + "(65535, 8) \n"}) {
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    }
}

TEST_F(Report, NamesThatAreNotUtf8AreReplacedAndGivenInHex) {
    AddIcon("caf\xE9.ico", SolidIco(32, 8, kRed));  // Latin-1, as older archives hold them
    const ProcessResult r = RunCli({"--json", Icons(), Sheet()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json report = Parsed(r.out);
    const json& file = report["files"][0];
    EXPECT_EQ(file["name"], "caf\xEF\xBF\xBD.ico");
    EXPECT_EQ(file["name_bytes"], "636166e92e69636f");
    const std::string path = Icons() + "/caf\xE9.ico";
    EXPECT_EQ(file["path"], Icons() + "/caf\xEF\xBF\xBD.ico");
    std::string hex;
    for (const unsigned char c : path) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    EXPECT_EQ(file["path_bytes"], hex);
    EXPECT_FALSE(report.contains("folder_bytes"));
}

TEST_F(Report, NoUsableFileIsASheetErrorAndItsFilesSayWhy) {
    AddIcon("a.ico", SolidIco(16, 8, kRed));
    const ProcessResult r = RunCli({"--json", Icons(), Sheet()});
    EXPECT_EQ(r.exitCode, 1);
    const json report = Parsed(r.out);
    EXPECT_EQ(report["sheet"], json({{"written", false}, {"width", 0}, {"height", 0}, {"columns", 0}, {"rows", 0},
                                     {"error", "no available icon file (file count=1)"}}));
    EXPECT_EQ(report["files"][0]["reason"], "no-image-of-size");
}
