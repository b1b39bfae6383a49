// The icon theme Debian's adwaita-icon-theme installs, as a new user would
// use it: its symbolic SVG icons made into a DPI set, its PNG renditions
// into a sheet, and its SVG icons drawn by Tilora beside rsvg-convert
// (librsvg2-bin). The theme is read where it is installed, never copied;
// without it (or without rsvg-convert) the tests say so and skip.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "support/ChildProcess.h"
#include "support/ColourReader.h"
#include "support/TempDir.h"

using namespace tilora;
using nlohmann::json;

namespace {

const std::string kTheme = "/usr/share/icons/Adwaita";
const std::string kSymbolic = kTheme + "/scalable/actions";
const std::string kRsvg = "/usr/bin/rsvg-convert";

#define SKIP_WITHOUT(path, package)                                                                            \
    if (!std::filesystem::exists(path)) {                                                                    \
        GTEST_SKIP() << path << " is not there: install Debian's " << package << " to run this test"; \
    }

ColourPicture Png(const std::string& path) {
    ColourPicture picture;
    std::string error;
    EXPECT_TRUE(DecodePngPicture(ReadBytes(path), picture, error)) << path << ": " << error;
    return picture;
}

// The mean absolute difference per channel (of 255) between two square
// pictures' premultiplied pixels: a transparent pixel's colour counts for nothing.
double MeanDifference(const ColourPicture& a, int ax, int ay, const ColourPicture& b, int size) {
    double sum = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba p = a.At(ax + x, ay + y);
            const Rgba q = b.At(x, y);
            for (int c = 0; c < 3; ++c) {
                sum += std::fabs(p[c] * p[3] / 255.0 - q[c] * q[3] / 255.0);
            }
            sum += std::abs(p[3] - q[3]);
        }
    }
    return sum / (size * size * 4.0);
}

}  // namespace

TEST(InstalledTheme, SymbolicSvgIconsMakeFourAlignedStripsAndTheirHeader) {
    SKIP_WITHOUT(kSymbolic, "adwaita-icon-theme");
    TempDir dir;
    const ProcessResult run =
        RunCli({"--sources", "svg", "--svg-colour", "202020", "--sizes", "16,20,24,32", "--format", "png", "--header",
                "icons.h", "--json=report.json", kSymbolic, "strip.png"},
               dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(ReadText(dir / "report.json"));
    const int found = report["counts"]["found"];
    ASSERT_GT(found, 100);
    for (const json& sheet : report["sheets"]) {
        const int size = sheet["size"];
        EXPECT_EQ(sheet["counts"]["added"], found) << "every icon is drawn at " << size;
        const ColourPicture strip = Png(dir / ("strip-" + std::to_string(size) + ".png"));
        EXPECT_EQ(strip.width, sheet["width"]);
        EXPECT_EQ(sheet["columns"], report["sheets"][0]["columns"]);
        EXPECT_EQ(sheet["rows"], report["sheets"][0]["rows"]);
    }
    std::smatch count;
    const std::string header = ReadText(dir / "icons.h");
    ASSERT_TRUE(std::regex_search(header, count, std::regex("TILORA_ICON_COUNT = (\\d+)"))) << header;
    EXPECT_EQ(std::stoi(count[1]), found);
    EXPECT_NE(header.find("TILORA_ICON_EDIT_COPY_SYMBOLIC = "), std::string::npos);
}

TEST(InstalledTheme, PngRenditionsMakeASheetAtTheirSize) {
    const std::string folder = kTheme + "/16x16/actions";
    SKIP_WITHOUT(folder, "adwaita-icon-theme");
    TempDir dir;
    const ProcessResult run = RunCli({"--sources", "png", "-s", "16", "--json", folder, dir / "sheet.png", "--format",
                                      "png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(run.out);
    EXPECT_GT(report["counts"]["added"], 100);
    EXPECT_EQ(report["counts"]["added"], report["counts"]["found"]);
    // At 32 pixels, the same files are too small, and say so.
    const ProcessResult larger = RunCli({"--sources", "png", "-s", "32", "--json", folder, dir / "sheet.png"});
    EXPECT_EQ(larger.exitCode, 1);
    EXPECT_EQ(json::parse(larger.out)["files"][0]["reason"], "png-file-too-small");
}

// How close Tilora's drawings are to librsvg's, over the theme's symbolic
// action icons that use nothing NanoSVG leaves out, at 32 pixels. Measured
// 2026-12-18 on adwaita-icon-theme 43: 0.39 of 255 per channel on average
// (182 icons); a drawing moved by one pixel gives about 8.5, so the bound
// catches a broken fit or an offset, not small differences of antialiasing.
TEST(InstalledTheme, DrawingsAreCloseToRsvgConvertAtTheSameSize) {
    SKIP_WITHOUT(kSymbolic, "adwaita-icon-theme");
    SKIP_WITHOUT(kRsvg, "librsvg2-bin");
    TempDir dir;
    const ProcessResult run = RunCli({"--sources", "svg", "-s", "32", "-g", "0", "-r", "1", "--format", "png",
                                      "--json=report.json", kSymbolic, "sheet.png"},
                                     dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(ReadText(dir / "report.json"));
    const ColourPicture sheet = Png(dir / "sheet.png");
    double total = 0;
    int compared = 0;
    for (const json& file : report["files"]) {
        if (file["status"] != "added" || !file["warnings"].empty()) {
            continue;
        }
        const ProcessResult drawn = RunProgram(kRsvg, {"-w", "32", "-h", "32", "-o", dir / "ref.png", file["path"]});
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
        total += MeanDifference(sheet, 0, 32 * file["cell"]["index"].get<int>(), Png(dir / "ref.png"), 32);
        ++compared;
    }
    ASSERT_GT(compared, 100);
    const double mean = total / compared;
    RecordProperty("mean_difference_per_channel", std::to_string(mean));
    EXPECT_LT(mean, 2.0) << "over " << compared << " icons";
}
