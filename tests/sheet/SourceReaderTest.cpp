// The readers of PNG files and SVG files, on small files made here: each
// reason, what a file lists, what is drawn, and that a PNG file's pixels
// become the tile a 32-bit icon image of the same pixels becomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sheet/layout/BmpFormat.h"
#include "sheet/source/FileSource.h"
#include "sheet/tile/ModeTile.h"
#include "sheet/decode/SvgDocument.h"
#include "sheet/decode/SvgFeatures.h"
#include "support/IcoBuilder.h"

using namespace tilora;

namespace {

const FileSource kPng = *FileSource::Named("png");
const FileSource kSvg = *FileSource::Named("svg");

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::vector<Rgba> Solid(int count, Rgba colour) { return std::vector<Rgba>(static_cast<size_t>(count), colour); }

// Surveys a file of that source at one size, as a run's first size does.
IconReason Survey(FileSource source, const Bytes& file, int size, CIconFileInfo& record, ImageModes modes = {},
                  SurveyTile* keep = nullptr) {
    return source.Row().makeReader()->Survey(file, size, modes, record, keep);
}

std::string Svg(const std::string& attributes, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + ">" + body + "</svg>";
}

struct ReasonCase {
    const char* what;
    FileSource source;
    Bytes file;
    int size;
    bool scaleDown;
    IconReason reason;
    size_t listed;  // the pairs the file lists
};

}  // namespace

TEST(SourceReaders, EachReasonOnASmallFile) {
    std::string manyPaths;
    for (int i = 0; i < 20001; ++i) {
        manyPaths += "<path d=\"M0 0h1v1z\"/>";
    }
    const ReasonCase cases[] = {
        {"a 16-px PNG at 16", kPng, PngBytes(16, Solid(256, {1, 2, 3, 255})), 16, false, IconReason::Usable, 1},
        {"not a PNG", kPng, Text("GIF89a and more bytes than a PNG header has"), 16, false,
         IconReason::PngFileUndecodable, 0},
        {"an empty PNG file", kPng, Bytes(), 16, false, IconReason::PngFileUndecodable, 0},
        {"a PNG cut short", kPng, [] { Bytes b = PngBytes(16, Solid(256, {1, 2, 3, 255})); b.resize(b.size() - 20);
                                       return b; }(), 16, false, IconReason::PngFileUndecodable, 1},
        {"a 16 x 24 PNG", kPng, PngBytes(16, 24, Solid(16 * 24, {0, 0, 0, 255})), 16, false,
         IconReason::PngFileNotSquare, 1},
        {"a 16-px PNG at 32", kPng, PngBytes(16, Solid(256, {0, 0, 0, 255})), 32, true, IconReason::PngFileTooSmall, 1},
        {"a 32-px PNG at 16", kPng, PngBytes(32, Solid(1024, {0, 0, 0, 255})), 16, false, IconReason::PngFileLarger,
         1},
        {"a 32-px PNG at 16, scaled down", kPng, PngBytes(32, Solid(1024, {0, 0, 0, 255})), 16, true,
         IconReason::Usable, 1},
        {"a 1040-px PNG at 16, scaled down", kPng, PngBytes(1040, Solid(1040 * 1040, {0, 0, 0, 255})), 16, true,
         IconReason::PngFileTooLarge, 1},
        {"an SVG square", kSvg, Text(Svg("viewBox=\"0 0 16 16\"", "<rect width=\"16\" height=\"16\"/>")), 16, false,
         IconReason::Usable, 1},
        {"no SVG at all", kSvg, Text("hello, world"), 16, false, IconReason::SvgUnparsable, 0},
        {"HTML", kSvg, Text("<html><svg viewBox=\"0 0 1 1\"/></html>"), 16, false, IconReason::SvgUnparsable, 0},
        {"an empty SVG file", kSvg, Bytes(), 16, false, IconReason::SvgUnparsable, 0},
        {"a NUL in the text", kSvg, [] { Bytes b = Text(Svg("viewBox=\"0 0 1 1\"", "")); b.insert(b.begin() + 3, 0);
                                         return b; }(), 16, false, IconReason::SvgUnparsable, 0},
        {"no size", kSvg, Text(Svg("", "<rect width=\"16\" height=\"16\"/>")), 16, false, IconReason::SvgNoSize, 1},
        {"a width alone", kSvg, Text(Svg("width=\"16\"", "<rect width=\"16\" height=\"16\"/>")), 16, false,
         IconReason::SvgNoSize, 1},
        {"sizes in percent", kSvg, Text(Svg("width=\"100%\" height=\"100%\"", "<rect width=\"9\" height=\"9\"/>")), 16,
         false, IconReason::SvgNoSize, 1},
        {"a width and a height", kSvg, Text(Svg("width=\"24\" height=\"12\"", "<rect width=\"9\" height=\"9\"/>")),
         16, false, IconReason::Usable, 1},
        {"nothing to draw", kSvg, Text(Svg("viewBox=\"0 0 16 16\"", "")), 16, false, IconReason::SvgDrawsNothing, 1},
        {"only outside the viewBox", kSvg,
         Text(Svg("viewBox=\"0 0 16 16\"", "<rect x=\"40\" width=\"16\" height=\"16\"/>")), 16, false,
         IconReason::SvgDrawsNothing, 1},
        {"fully transparent", kSvg,
         Text(Svg("viewBox=\"0 0 16 16\"", "<rect width=\"16\" height=\"16\" opacity=\"0\"/>")), 16, false,
         IconReason::SvgDrawsNothing, 1},
        {"too many paths", kSvg, Text(Svg("viewBox=\"0 0 16 16\"", manyPaths)), 16, false, IconReason::SvgTooComplex,
         1},
        {"points far outside the picture", kSvg,
         Text(Svg("viewBox=\"0 0 16 16\"", "<path d=\"M0 0L1e9 16L0 16z\"/>")), 16, false,
         IconReason::SvgTooComplex, 1},
        // Found by the fuzz target: an arc through a point at infinity.
        {"a point at infinity", kSvg,
         Text(Svg("viewBox=\"0 0 16 16\"", "<path d=\"m 0 3 c 0 -1 1 -3 3 -1e306 h 5 a 3 3 0 1 1 -3 3 z\"/>")), 16,
         false, IconReason::SvgTooComplex, 1},
        {"a gradient transform out of range", kSvg,
         Text(Svg("viewBox=\"0 0 16 16\"", "<linearGradient id=\"g\" gradientTransform=\"scale(1e38)\"><stop "
                                          "offset=\"0\" stop-color=\"red\"/><stop offset=\"1\"/></linearGradient>"
                                          "<rect width=\"16\" height=\"16\" fill=\"url(#g)\"/>")),
         16, false, IconReason::SvgTooComplex, 1},
        {"dashes too fine to count", kSvg,
         Text(Svg("viewBox=\"0 0 16 16\"", "<path d=\"M0 8H16\" stroke=\"#000\" stroke-dasharray=\"0.000002\"/>")), 16,
         false, IconReason::SvgTooComplex, 1},
    };
    for (const ReasonCase& c : cases) {
        CIconFileInfo record;
        ImageModes modes;
        modes.scaleDown = c.scaleDown;
        EXPECT_EQ(Survey(c.source, c.file, c.size, record, modes), c.reason) << c.what;
        EXPECT_EQ(static_cast<size_t>(record.GetSize()), c.listed) << c.what;
        EXPECT_EQ(record.m_usable, c.reason == IconReason::Usable ? 1 : 0) << c.what;
        if (c.reason != IconReason::Usable) {
            EXPECT_EQ(SurveyTestsFor(c.reason), true) << c.what << ": the sheet pass calls it changed";
        }
    }
}

TEST(SourceReaders, APngFileListsItsIhdrAndAnSvgFileItsSize) {
    CIconFileInfo png;
    ASSERT_EQ(Survey(kPng, PngBytes(16, Solid(256, {1, 2, 3, 255})), 16, png), IconReason::Usable);
    EXPECT_EQ(png.GetAt(0)->format, ImageFormat::Png);
    EXPECT_EQ(png.GetAt(0)->width, 16);
    EXPECT_EQ(png.GetAt(0)->bitCount, 32);
    EXPECT_EQ(png.m_chosenImage, 0);
    CIconFileInfo svg;
    ASSERT_EQ(Survey(kSvg, Text(Svg("viewBox=\"0 0 24 12\"", "<rect width=\"24\" height=\"12\"/>")), 16, svg),
              IconReason::Usable);
    EXPECT_EQ(svg.GetAt(0)->format, ImageFormat::Svg);
    EXPECT_EQ(svg.GetAt(0)->fullWidth, 24);
    EXPECT_EQ(svg.GetAt(0)->height, 12);
    EXPECT_EQ(svg.m_notDrawn, 0u);
}

// What NanoSVG leaves out is found from the elements and properties it is
// given, whether the drawing would show it or not.
TEST(SourceReaders, FeaturesLeftOutAreNamed) {
    struct Case {
        const char* body;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {"<rect width=\"1\" height=\"1\"/>", {}},
        {"<text x=\"1\">A</text>", {"text"}},
        {"<use xlink:href=\"#a\"/>", {"use"}},
        {"<rect width=\"1\" height=\"1\" mask=\"url(#m)\"/>", {"mask"}},
        {"<rect width=\"1\" height=\"1\" style=\"fill:#000; clip-path: url(#c)\"/>", {"clip-path"}},
        {"<rect width=\"1\" height=\"1\" filter=\"none\"/>", {}},
        {"<style>rect { fill: red }</style><image width=\"1\" height=\"1\"/>", {"image", "style"}},
        {"<svg:filter id=\"f\"/><path d=\"M0 0h1v1z\" marker-end=\"url(#m)\"/>", {"filter", "marker"}},
    };
    for (const Case& c : cases) {
        CIconFileInfo record;
        Survey(kSvg, Text(Svg("viewBox=\"0 0 1 1\"", c.body)), 16, record);
        EXPECT_EQ(SvgFeatureCodes(record.m_notDrawn), c.codes) << c.body;
    }
    EXPECT_EQ(SvgFeatureWords(SvgFeatureTable()[0].bit | SvgFeatureTable()[3].bit | SvgFeatureTable()[5].bit),
              "text, masks and filters");
}

// In the sixteen-colour sheet a PNG file's pixels and an SVG drawing go
// through the colour reduction of a 32-bit icon image in the modes.
TEST(SourceReaders, APngFileBecomesTheTileOfA32BitIconImageOfItsPixels) {
    std::vector<Rgba> pixels;
    for (int i = 0; i < 16 * 16; ++i) {
        pixels.push_back({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3),
                          static_cast<uint8_t>(i % 3 == 0 ? 0 : 255)});
    }
    IcoImage image = TrueColourImage(16, 32, {0, 0, 0, 0});
    // The icon image keeps its rows bottom row first.
    for (int row = 0; row < 16; ++row) {
        std::copy_n(pixels.begin() + (15 - row) * 16, 16, image.colours.begin() + row * 16);
    }
    IcoFile ico;
    ico.images = {image};
    const Bytes icoBytes = BuildIco(ico);
    ImageModes modes;
    modes.anyDepth = true;
    std::vector<uint8_t> fromIco(TileBytesOf(16, modes.format));
    std::vector<uint8_t> fromPng(fromIco.size());
    CSourceReaders readers;
    Bytes icoCopy = icoBytes;
    ASSERT_EQ(readers.For(FileSource()).MakeTile(icoCopy, 16, modes, bmp::kSheetPalette[0], fromIco.data(), nullptr),
              IconReason::Usable);
    Bytes png = PngBytes(16, pixels);
    readers.NewFile();
    ASSERT_EQ(readers.For(kPng).MakeTile(png, 16, ImageModes(), bmp::kSheetPalette[0], fromPng.data(), nullptr),
              IconReason::Usable);
    EXPECT_EQ(fromPng, fromIco);
}

// The survey's kept tile is the one the sheet pass makes again from the same bytes.
TEST(SourceReaders, TheSurveysTileIsTheSheetPasssTile) {
    const Bytes files[] = {PngBytes(32, Solid(1024, {10, 200, 30, 200})),
                           Text(Svg("viewBox=\"0 0 10 20\"", "<circle cx=\"5\" cy=\"10\" r=\"4\" fill=\"#c00\"/>"))};
    const FileSource sources[] = {kPng, kSvg};
    for (size_t f = 0; f < 2; ++f) {
        for (size_t format = 0; format < SheetFormat::Count(); ++format) {
            ImageModes modes;
            modes.scaleDown = true;
            modes.format = SheetFormat::At(format);
            CIconFileInfo record;
            SurveyTile kept;
            ASSERT_EQ(Survey(sources[f], files[f], 16, record, modes, &kept), IconReason::Usable);
            std::vector<uint8_t> tile(TileBytesOf(16, modes.format));
            Bytes again = files[f];
            ASSERT_EQ(sources[f].Row().makeReader()->MakeTile(again, 16, modes, bmp::kSheetPalette[0], tile.data(),
                                                              nullptr),
                      IconReason::Usable);
            EXPECT_EQ(kept.tile, tile) << sources[f].Name() << " in " << modes.format.Name();
        }
    }
}

TEST(SourceSets, NamesAreReadCaseBlindAndKeptInTableOrder) {
    SourceSet set;
    EXPECT_TRUE(set.IsDefault());
    EXPECT_EQ(set.Text(), "ico");
    ASSERT_TRUE(SourceSet::Parse("SVG,ico,png,svg", set));
    EXPECT_EQ(set.Text(), "ico,png,svg");
    ASSERT_TRUE(SourceSet::Parse("svg", set));
    EXPECT_EQ(set.Text(), "svg");
    EXPECT_EQ(set.Patterns().size(), 1u);
    for (const char* wrong : {"", "ico,", ",svg", "gif", "ico png"}) {
        SourceSet unchanged;
        EXPECT_FALSE(SourceSet::Parse(wrong, unchanged)) << wrong;
        EXPECT_TRUE(unchanged.IsDefault()) << wrong;
    }
    EXPECT_EQ(FileSource::NameList(), "ico, png or svg");
}

// Found by the fuzz target: a document drawn at 16 and then 48 pixels gave
// other pixels at 48 than the same document parsed again and drawn at 48
// alone (the survey's tile and the sheet pass's differed): its unclosed
// "rotate(1" turned by numbers nothing had set (transform-args.patch).
TEST(SourceReaders, ADrawingDoesNotDependOnTheOneBefore) {
    const std::string text =
        "<svg width=\"32\" height=\"32\"><def{><linearGradient id=\"a\" x1=\"0\" y1\xc3""\xdd""0\" x2=\"1"
        "\" y2=g viewBox=\"0 0 24 12\"><g transform=\"rotate(1 stroke-linejoin=\"round\"rentColor;stroke:"
        "red\"><rect x=\"1\" y=\"1\" width=\"22\" height=\"10\" rx=\"3\"/><circle cx=\"6\" cy=\"6\" r=\"4"
        "\" stroke-width=\"2\" stroke-dasharray=\"1 2\" stroke-linecap=\"round\" k><g mask=\"url(#m)\" fi"
        "ltmr=\"url(#f)\"><polyline p";
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CSvgDocument drawnTwice;
    CSvgDocument drawnOnce;
    ASSERT_EQ(drawnTwice.Parse(bytes, 0x336699), IconReason::Usable);
    ASSERT_EQ(drawnOnce.Parse(bytes, 0x336699), IconReason::Usable);
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    std::vector<uint8_t> alone;
    drawnTwice.Draw(16, first);
    const IconReason twice = drawnTwice.Draw(48, second);
    EXPECT_EQ(drawnOnce.Draw(48, alone), twice);
    EXPECT_EQ(second, alone);
}

// Found by the fuzz target: a transform given no number ("rotate(" without
// its ')') turned by whatever memory held; it now turns by 0, as if absent.
TEST(SourceReaders, ATransformWithoutItsNumbersIsNone) {
    const auto drawn = [](const std::string& transform) {
        const std::string text = Svg("viewBox=\"0 0 8 8\"", "<rect x=\"1\" y=\"2\" width=\"3\" height=\"5\" "
                                                          "fill=\"#000\"" + transform + "/>");
        CSvgDocument document;
        EXPECT_EQ(document.Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, 0), IconReason::Usable);
        std::vector<uint8_t> rgba;
        EXPECT_EQ(document.Draw(8, rgba), IconReason::Usable);
        return rgba;
    };
    const std::vector<uint8_t> plain = drawn("");
    for (const char* transform : {" transform=\"rotate(\"", " transform=\"translate(\"", " transform=\"skewX(\""}) {
        EXPECT_EQ(drawn(transform), plain) << transform;
    }
}

// Found by the fuzz target, each a fault of NanoSVG's rasterizer that the
// version built fixes: the cell is drawn in its one colour all the same.
TEST(SourceReaders, RasterizerFaultsFoundByFuzzingDrawTheirColour) {
    struct Case {
        const char* what;
        const char* body;
    };
    const Case cases[] = {
        // The stroke of a path of one point flattens into no edge: it had
        // the rasterizer sort a null list. The rest is drawn.
        {"a shape of no edge",
         "<path d=\"M1 1\" stroke=\"#000\" stroke-width=\"1\"/><rect width=\"4\" height=\"4\" fill=\"#4080c0\"/>"},
        // A gradient of one stop read past its stops; it paints the stop's colour.
        {"a gradient of one stop",
         "<defs><linearGradient id=\"a\"><stop offset=\"0.3\" stop-color=\"#4080c0\"/></linearGradient></defs>"
         "<rect width=\"4\" height=\"4\" fill=\"url(#a)\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = Text(Svg("viewBox=\"0 0 4 4\"", c.body));
        ImageModes modes;
        modes.format = *SheetFormat::Named("bmp32");
        CIconFileInfo record;
        SurveyTile kept;
        ASSERT_EQ(Survey(kSvg, file, 8, record, modes, &kept), IconReason::Usable);
        ASSERT_EQ(kept.tile.size(), 8u * 8 * 4);
        EXPECT_EQ(Rgba({kept.tile[0], kept.tile[1], kept.tile[2], kept.tile[3]}), (Rgba {0x40, 0x80, 0xc0, 255}));
    }
}

// Found by the fuzz target: a url( without its ')' and an empty gradient
// reference made the parser read past the attribute's text. Under the
// sanitizers of make test these read nothing beyond it; here they draw.
TEST(SourceReaders, UnclosedReferencesStopAtTheTextsEnd) {
    const std::string bodies[] = {
        "<rect width=\"4\" height=\"4\" fill=\"url(#a\"/>",
        "<rect width=\"4\" height=\"4\" style=\"stroke:url(#a\"/>",
        "<linearGradient id=\"a\" xlink:href=\"\"/><rect width=\"4\" height=\"4\" fill=\"url(#a)\"/>",
    };
    for (const std::string& body : bodies) {
        CIconFileInfo record;
        const IconReason reason = Survey(kSvg, Text(Svg("viewBox=\"0 0 4 4\"", body)), 8, record);
        EXPECT_TRUE(reason == IconReason::Usable || reason == IconReason::SvgDrawsNothing) << body;
    }
}

// An arc's two flags are one character each and need no separator
// ("a7 7 0 100 14" is large-arc 1, sweep 0, to 0 14): a circle drawn as two
// such half circles covers its centre and both sides and leaves the corner
// clear, however its numbers are run together.
TEST(SourceReaders, CompactArcFlagsDrawTheArcTheyName) {
    struct Case {
        const char* what;
        const char* path;
    };
    const Case cases[] = {
        {"spaced", "M8 1a7 7 0 1 0 0 14a7 7 0 1 0 0-14z"},
        {"with commas", "M8,1a7,7,0,1,0,0,14a7,7,0,1,0,0,-14z"},
        {"flags run into the next number", "M8 1a7 7 0 100 14a7 7 0 100-14z"},
        {"flags run together, absolute", "M8 1A7 7 0 108 15A7 7 0 108 1z"},
        {"flags before a fraction", "M8 1a7 7 0 10.0 14a7 7 0 10.0-14z"},
        {"flags after a comma", "M8 1a7 7 0 1,00 14a7 7 0 1,00-14z"},
    };
    const auto alpha = [](const std::vector<uint8_t>& rgba, int x, int y) { return rgba[(y * 16 + x) * 4 + 3]; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text =
            Svg("viewBox=\"0 0 16 16\"", std::string("<path d=\"") + c.path + "\" fill=\"#000\"/>");
        CSvgDocument document;
        ASSERT_EQ(document.Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, 0), IconReason::Usable);
        std::vector<uint8_t> rgba;
        ASSERT_EQ(document.Draw(16, rgba), IconReason::Usable);
        ASSERT_EQ(rgba.size(), 16u * 16 * 4);
        EXPECT_EQ(alpha(rgba, 8, 8), 255) << "the centre";
        EXPECT_EQ(alpha(rgba, 2, 8), 255) << "the left half";
        EXPECT_EQ(alpha(rgba, 13, 8), 255) << "the right half";
        EXPECT_EQ(alpha(rgba, 0, 0), 0) << "the corner";
        EXPECT_EQ(alpha(rgba, 15, 15), 0) << "the far corner";
    }
}
