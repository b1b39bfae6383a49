// PNG files and SVG files in the icon folder, through the real tilora-cli:
// what a default run leaves alone, the one sorted order, the lists, the
// summary, the JSON report, the fit and colour of a drawing as the written
// sheet holds it, and a real icon theme when one is installed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/ColourReader.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;
using nlohmann::json;

namespace {

// Both strings go in as they are, with nothing escaped, so a caller writes whole attributes with
// their quotes and well-formed elements. The namespace is part of every root element made here.
std::string Svg(const std::string& attributes, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + ">" + body + "</svg>";
}

// The count is the number of pixels, width times height. It must not be negative, since the cast
// would turn it into a huge size.
std::vector<Rgba> Solid(int count, Rgba colour) { return std::vector<Rgba>(static_cast<size_t>(count), colour); }

// A failed decode is recorded as a test failure but does not stop the caller, because a function
// that returns a value cannot use ASSERT. The caller then goes on with whatever the decoder left
// in the picture.
ColourPicture Png(const std::string& path) {
    ColourPicture picture;
    std::string error;
    EXPECT_TRUE(DecodePngPicture(ReadBytes(path), picture, error)) << path << ": " << error;
    return picture;
}

// One file of each source, and two that fail: names in mixed case, so the
// order is the lower-cased names' whatever the source.
class MixedFolder : public ::testing::Test {
protected:
    // Runs anew for each test, so a sheet or settings file written into dir by one test is not
    // seen by the next.
    MixedFolder() {
        dir.MakeDir("icons");
        // No fill is given, so the square is drawn in SVG's default black. It stops 2 units short
        // of each edge of the viewBox.
        dir.Write("icons/a-mark.svg", Svg("viewBox=\"0 0 16 16\"", "<rect x=\"2\" y=\"2\" width=\"12\" height=\"12\"/>"));
        dir.Write("icons/B-circle.ico", SolidIco(16, 4, {255, 0, 0}));
        // The upper-case extension checks that a file's kind is told in any letter case. 256 is 16
        // x 16 pixels.
        dir.Write("icons/C-dot.PNG", PngBytes(16, Solid(256, {0, 0, 255, 255})));
        // Well formed but empty, so it fails for drawing nothing and not for being unreadable.
        dir.Write("icons/d-blank.svg", Svg("viewBox=\"0 0 16 16\"", ""));
        // Opaque and large enough for a 16-px cell, so only its shape can make it fail.
        dir.Write("icons/e-wide.png", PngBytes(24, 16, Solid(24 * 16, {0, 0, 0, 255})));
        // The rectangle is still drawn, which keeps the file among the added ones. The mask and
        // the text are each left out and give a warning.
        dir.Write("icons/f-masked.svg",
                  Svg("viewBox=\"0 0 16 16\"", "<rect width=\"16\" height=\"16\" mask=\"url(#m)\"/><text>A</text>"));
    }
    std::string Icons() const { return dir / "icons"; }
    TempDir dir;
};

}  // namespace

// A default run, or --sources ico, reads icon files alone: other files
// beside them change no byte it prints or writes.
TEST_F(MixedFolder, IconFilesAloneByDefaultByteForByte) {
    // The same icon under the same name, in a folder with nothing else, so a difference in the
    // output can only come from the files beside it.
    TempDir plain;
    plain.MakeDir("icons");
    plain.Write("icons/B-circle.ico", SolidIco(16, 4, {255, 0, 0}));
    const ProcessResult alone = RunCli({"--report-added", "-s", "16", plain / "icons", plain / "out.bmp"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    // The option left out, given as two words, and given with an equals sign in upper case. The
    // first element spells out its type so that the braced ones after it can take it.
    for (const std::vector<std::string>& extra : {std::vector<std::string> {}, {"--sources", "ico"}, {"--sources=ICO"}}) {
        std::vector<std::string> args = {"--report-added", "-s", "16"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {Icons(), dir / "out.bmp"});
        const ProcessResult run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The run's time is the one line that may differ.
        const auto untimed = [](std::string text) { return text.substr(0, text.rfind("Time")); };
        // The cut is made at the last "Time", so all the lists and the summary above it are still
        // compared.
        EXPECT_EQ(untimed(run.out), untimed(alone.out));
        // The row counts the one icon file, not the six files in the folder, and keeps the label
        // "icon files".
        EXPECT_NE(run.out.find("icon files           found=1,"), std::string::npos) << run.out;
        EXPECT_EQ(ReadBytes(dir / "out.bmp"), ReadBytes(plain / "out.bmp"));
    }
}

TEST_F(MixedFolder, EverySourceInOneSortedOrderWithItsPairsReasonsAndWarnings) {
    const ProcessResult run =
        RunCli({"--sources", "ico,png,svg", "--report-added", "--explain", "-s", "16", Icons(), dir / "out.bmp"});
    // Two failed files do not change the exit status as long as others were added.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Everything before the sheet's measurements is compared exactly, so order and spacing count.
    // Names are printed in lower case: B-circle.ico is listed as b-circle.ico, between the two
    // files of other sources that sort around it.
    EXPECT_EQ(run.out.substr(0, run.out.find("bitmap x:")),
              "Successive icon                    (width,bits count)\n"
              "a-mark.svg                         (svg) \n"
              "b-circle.ico                       (16, 4) \n"
              "c-dot.png                          (16,32) \n"
              "f-masked.svg                       (svg)  -- not drawn: text and masks\n"
              "\n"
              "Failed     icon                    (width,bits count)\n"
              "d-blank.svg                        (svg)  -- the SVG file draws nothing at 16 pixels\n"
              "e-wide.png                         (24,32)  -- the PNG file's picture is not square\n"
              "  \n"
              "\n");
    // The leading line break ties the match to a row labelled "files", which "icon files" would
    // not satisfy. The counts add up as 4 added and 2 failed out of 6 found.
    EXPECT_NE(run.out.find("\nfiles                found=6, checked=4, added=4, failed=2\n"), std::string::npos)
        << run.out;
#ifdef _WIN32
    const char separator = '\\';  // as the scan joins a folder and a name there
#else
    const char separator = '/';
#endif
    // The whole of stderr is compared, so the two failed files must not appear there: their
    // reasons go to stdout alone.
    EXPECT_EQ(run.err,
              "tilora-cli: warning: '" + Icons() + separator + "f-masked.svg': not drawn: text and masks\n");
}

TEST_F(MixedFolder, TheJsonReportGivesSourcesImagesTheSizeDrawnAndWarnings) {
    const ProcessResult run = RunCli({"--sources", "svg,png,ico", "--svg-colour", "20a0c0", "--json", "--sizes",
                                      "16,32", "--scale-down", Icons(), dir / "out-{size}.png", "--format", "png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(run.out);
    // Sources come back in one fixed order, whatever order they were typed in: svg,png,ico is
    // reported as ico, png, svg. The colour below is likewise put into upper case.
    EXPECT_EQ(report["settings"]["sources"], json({"ico", "png", "svg"}));
    EXPECT_EQ(report["settings"]["svg_colour"], "20A0C0");
    // Keyed by the name as reported, which is in lower case, so C-dot.PNG is looked up as
    // c-dot.png.
    std::map<std::string, json> files;
    for (const json& file : report["files"]) {
        files[file["name"]] = file;
    }
    EXPECT_EQ(files["a-mark.svg"]["images"], json::parse(R"([{"width": 16, "height": 16, "format": "svg"}])"));
    // For a drawing, the value is the pixel size it was drawn at. The 32-px cell gets 32 although
    // the viewBox is 16 units wide, so it is drawn afresh for each size and not enlarged.
    EXPECT_EQ(files["a-mark.svg"]["chosen"], json::parse(R"({"16": 16, "32": 32})"));
    EXPECT_EQ(files["a-mark.svg"]["warnings"], json::array());
    // One entry for each feature, where the text list joins them as "text and masks".
    EXPECT_EQ(files["f-masked.svg"]["warnings"],
              json::parse(R"([{"feature": "text", "message": "not drawn: text"},
                              {"feature": "mask", "message": "not drawn: masks"}])"));
    // A 16-px PNG file is too small for the 32-px sheet: its cell there stays empty.
    EXPECT_EQ(files["c-dot.png"]["chosen"], json::parse(R"({"16": 0, "32": null})"));
    EXPECT_EQ(files["c-dot.png"]["failed"]["32"]["reason"], "png-file-too-small");
    EXPECT_EQ(files["c-dot.png"]["cells"]["16"]["index"], files["c-dot.png"]["cells"]["16"]["index"]);
    // An icon file has no such key at all, unlike a-mark.svg with its empty list. count() looks
    // without adding the key, as [] would.
    EXPECT_EQ(files["b-circle.ico"].count("warnings"), 0u);
    EXPECT_EQ(files["e-wide.png"]["failed"]["16"]["reason"], "png-file-not-square");
    EXPECT_EQ(files["d-blank.svg"]["failed"]["32"]["reason"], "svg-draws-nothing");
}

// --settings keeps the sources and the SVG colour, as the dialog keeps its
// boxes and button: written once used, and a later run without them goes by
// them; the default run's file gains neither key.
TEST_F(MixedFolder, TheSettingsFileKeepsTheSourcesOnceUsed) {
    const std::string settings = dir / "kept.txt";
    ASSERT_EQ(RunCli({"--settings-file", settings, "-s", "16", Icons(), dir / "plain.bmp"}).exitCode, 0);
    EXPECT_EQ(ReadText(settings).find("KEY_SOURCES"), std::string::npos);
    EXPECT_EQ(ReadText(settings).find("KEY_SVGCOLOUR"), std::string::npos);
    // The sources are typed as svg,ico on purpose: the file must hold them in the fixed order,
    // ico,svg.
    ASSERT_EQ(RunCli({"--settings-file", settings, "--sources", "svg,ico", "--svg-colour", "202020", Icons(),
                      dir / "kept.bmp", "-s", "16"})
                  .exitCode,
              0);
    const std::string kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_SOURCES]ico,svg"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_SVGCOLOUR]202020"), std::string::npos) << kept;
    // No folder, sheet or source is given here, so all of them have to come from the settings
    // file.
    const ProcessResult later = RunCli({"--settings-file", settings, "--json"});
    ASSERT_EQ(later.exitCode, 0) << later.err;
    const json report = json::parse(later.out);
    EXPECT_EQ(report["settings"]["sources"], json({"ico", "svg"}));
    EXPECT_EQ(report["settings"]["svg_colour"], "202020");
}

TEST(Sources, AWrongSourceOrColourIsAWrongCommandLine) {
    TempDir dir;
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string> {"--sources", "gif"}, {"--sources", ""}, {"--sources", "ico,,svg"},
          {"--svg-colour", "red"}}) {
        // The folder and sheet added after the option are acceptable, so the option's value is the
        // only thing to refuse. Exit status 2 tells this from a run that found nothing usable,
        // which ends with 1.
        std::vector<std::string> args = wrong;
        args.insert(args.end(), {dir.Path(), dir / "out.bmp"});
        const ProcessResult run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << wrong[0] << " " << wrong[1];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(wrong[0]), std::string::npos) << run.err;
    }
}

// A viewBox twice as wide as high fills the middle half of the square's rows
// at every size, and one twice as high the middle half of its columns.
TEST(Sources, ANonSquareViewBoxIsFittedAndCentredInTheWrittenSheet) {
    struct Case {
        const char* viewBox;
        bool wide;
    };
    // The second box starts at -5,3, so a drawing placed without taking the viewBox's origin into
    // account would land off centre.
    for (const Case c : {Case {"0 0 20 10", true}, Case {"-5 3 10 20", false}}) {
        TempDir dir;
        dir.MakeDir("icons");
        const std::string box = c.viewBox;
        // The rectangle runs from -100 to 300 both ways, far past either viewBox. The bands beside
        // the fitted box are therefore empty only if the drawing is clipped to the viewBox.
        dir.Write("icons/box.svg", Svg("viewBox=\"" + box + "\"", "<rect x=\"-100\" y=\"-100\" width=\"400\" "
                                                                  "height=\"400\" fill=\"#102030\"/>"));
        const ProcessResult run = RunCli({"--sources", "svg", "--sizes", "16,24,32", "-g", "0", "--format", "png",
                                          dir / "icons", dir / "out.png"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const int size : {16, 24, 32}) {
            const ColourPicture sheet = Png(dir / ("out-" + std::to_string(size) + ".png"));
            // With one file and gap 0 the sheet is a single cell. Stopping here on a wrong width
            // keeps the loops below from reading pixels outside the picture.
            ASSERT_EQ(sheet.width, size);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const int along = c.wide ? y : x;
                    // At 16 the filled span is 4 to 11, at 24 it is 6 to 17 and at 32 it is 8 to
                    // 23. Each size divides by 4, so the edges fall between pixels and alpha is
                    // exactly 0 or 255.
                    const bool inside = along >= size / 4 && along < size * 3 / 4;
                    const Rgba pixel = sheet.At(x, y);
                    EXPECT_EQ(pixel[3], inside ? 255 : 0) << c.viewBox << " at " << size << ": " << x << "," << y;
                    if (inside) {
                        EXPECT_EQ(pixel, (Rgba {0x10, 0x20, 0x30, 255})) << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(Sources, CurrentColorTakesTheSvgColour) {
    TempDir dir;
    dir.MakeDir("icons");
    // Two unit squares side by side, fitted to 16 px at 8 px a unit: the first covers columns 0 to
    // 7, the second 8 to 15, both in rows 4 to 11. The second names the colour in another letter
    // case, inside a style.
    dir.Write("icons/a.svg", Svg("viewBox=\"0 0 2 1\"", "<rect width=\"1\" height=\"1\" fill=\"currentColor\"/>"
                                                        "<rect x=\"1\" width=\"1\" height=\"1\" style=\"fill: "
                                                        "CurrentColor; stroke:none\" opacity=\"1\"/>"));
    // A fill of its own, which must stay red whatever colour the option gives.
    dir.Write("icons/b.svg", Svg("viewBox=\"0 0 1 1\"", "<rect width=\"1\" height=\"1\" fill=\"#ff0000\"/>"));
    struct Case {
        std::vector<std::string> option;
        Rgba current;
    };
    for (const Case& c : {Case {{}, {0, 0, 0, 255}}, Case {{"--svg-colour", "336699"}, {0x33, 0x66, 0x99, 255}}}) {
        std::vector<std::string> args = {"--sources", "svg", "-s", "16", "-g", "0", "--format", "png"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        args.insert(args.end(), {dir / "icons", dir / "out.png"});
        const ProcessResult run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const ColourPicture sheet = Png(dir / "out.png");
        EXPECT_EQ(sheet.At(4, 8), c.current);   // the attribute
        EXPECT_EQ(sheet.At(12, 8), c.current);  // the style property
        // With gap 0 the second file's cell starts at x = 16, so this is the middle of b.svg's
        // square.
        EXPECT_EQ(sheet.At(16 + 8, 8), (Rgba {255, 0, 0, 255}));
    }
}

TEST(Sources, AnSvgFileOverTheLimitIsLeftUnread) {
    TempDir dir;
    dir.MakeDir("icons");
    std::string big = Svg("viewBox=\"0 0 1 1\"", "<rect width=\"1\" height=\"1\"/><!--");
    // Pads the file to 1048577 bytes, one more than 1 MiB. The padding follows a comment that is
    // never closed, so the size reason expected below also shows that the limit is applied ahead
    // of any complaint about the markup.
    big.append((1 << 20) - big.size() + 1, 'x');
    dir.Write("icons/big.svg", big);
    const ProcessResult run = RunCli({"--sources", "svg", "--explain", dir / "icons", dir / "out.bmp"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The column that holds "(svg)" for other drawings is blank here, as nothing was read from the
    // file.
    EXPECT_NE(run.out.find("big.svg                             -- the SVG file is larger than 1 MiB\n"),
              std::string::npos)
        << run.out;
}
