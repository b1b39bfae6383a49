// Why a file failed, in the words of the format and modes it failed in: the
// JSON report's message and the --explain line say what that run would have
// taken, and the default run's words stay as they always were.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;
using nlohmann::json;

namespace {

// A PNG image whose IHDR says 32 x 16; its directory entry says 32 x
// entryHeight.
Bytes TallPngIco(uint8_t entryHeight) {
    // PngImage makes a square picture, so the height is patched in the PNG bytes themselves,
    // before BuildIco packs them into the file.
    IcoImage image = PngImage(32, {});
    (*image.raw)[23] = 16;  // the IHDR height's low byte, big-endian at 20..23
    IcoFile ico;
    ico.images = {image};
    Bytes bytes = BuildIco(ico);
    // The second byte of an ICO directory entry is its height. With 32 the entry looks square and
    // only the PNG disagrees; with 16 the two agree on an image that is not square. Both must end
    // in png-size-mismatch once PNG is accepted.
    bytes[IcoEntryOffset(0) + 1] = entryHeight;
    return bytes;
}

// A 48-pixel 8-bit image cut inside its pixels, its directory kept honest.
Bytes CutLargerIco() {
    Bytes bytes = SolidIco(48, 8, {255, 0, 0});
    const size_t offset = GetU32(bytes, IcoEntryOffset(0) + kIcoEntryOffsetField);
    // What stays is the 40-byte header, the full palette of 256 four-byte colours and 100 of the
    // 48 * 48 = 2304 pixel bytes: 1164 bytes in all.
    bytes.resize(offset + 40 + 256 * 4 + 100);
    // The entry's size has to shrink to those 1164 bytes too. Otherwise the entry itself would
    // reach past the end of the file, and the test would no longer be about the image's own data
    // running out.
    PatchU32(bytes, IcoEntryOffset(0) + kIcoEntrySizeField, static_cast<uint32_t>(bytes.size() - offset));
    return bytes;
}

// The text after " -- " on the --explain line of the file named.
std::string ExplainedFor(const std::string& out, const std::string& name) {
    // The newline before and the space after tie the match to a whole name at the start of a line,
    // so a name inside another line's text is not taken. A name on the very first line of the
    // output is not found.
    const size_t line = out.find("\n" + name + " ");
    if (line == std::string::npos) {
        // The bracketed results match no real message, so a failed comparison shows whether the
        // line or its reason was absent.
        return "(no line)";
    }
    const size_t end = out.find('\n', line + 1);
    const std::string text = out.substr(line + 1, end - line - 1);
    const size_t dashes = text.find(" -- ");
    return dashes == std::string::npos ? "(no reason)" : text.substr(dashes + 4);
}

struct Expected {
    const char* file;
    const char* code;
    std::string message;
};

}  // namespace

TEST(ReasonTexts, EachIsTrueForTheFormatAndModesItWasRefusedIn) {
    TempDir dir;
    dir.Write("icons/only-16.ico", SolidIco(16, 8, {255, 0, 0}));
    dir.Write("icons/tall-png.ico", TallPngIco(32));
    dir.Write("icons/tall-png-entry.ico", TallPngIco(16));
    dir.Write("icons/cut-48.ico", CutLargerIco());
    // The default run's kind of image, 32 pixels at 4 bits, so the folder is not made up of
    // refused files alone. No case lists it.
    dir.Write("icons/good.ico", SolidIco(32, 4, {0, 0, 255}));
    const std::string kDefault = "no 32-pixel image at 4 or 8 bits";
    const std::string kAnyDepth = "no square 32-pixel image at 1, 4, 8, 24 or 32 bits or in PNG";
    const std::string kScaleDown = "no square image of 32 pixels or larger at 4 or 8 bits";
    const std::string kBoth = "no square image of 32 pixels or larger at 1, 4, 8, 24 or 32 bits or in PNG";
    const std::string kNotSquare = "a PNG image is not square or its size disagrees with its directory entry";
    const std::string kCut = "an image's colours, pixels or mask run past the end of the file";
    // The same file changes its reason with the mode. cut-48.ico is passed over for its size until
    // --scale-down makes 48 pixels a candidate, and only then does its missing data count.
    // tall-png.ico is likewise refused for its depth until PNG is taken.
    const struct {
        std::vector<std::string> args;
        std::vector<Expected> files;
    } cases[] = {
        {{},
         {{"only-16.ico", "no-image-of-size", kDefault},
          {"tall-png.ico", "no-image-of-size", kDefault},
          {"cut-48.ico", "no-image-of-size", kDefault}}},
        {{"--any-depth"},
         {{"only-16.ico", "no-image-of-size", kAnyDepth},
          {"tall-png.ico", "png-size-mismatch", kNotSquare},
          {"tall-png-entry.ico", "png-size-mismatch", kNotSquare},
          {"cut-48.ico", "no-image-of-size", kAnyDepth}}},
        {{"--scale-down"},
         {{"only-16.ico", "no-image-of-size", kScaleDown},
          {"tall-png.ico", "no-image-of-size", kScaleDown},
          {"cut-48.ico", "image-data-past-end", kCut}}},
        {{"--any-depth", "--scale-down"},
         {{"only-16.ico", "no-image-of-size", kBoth}, {"tall-png.ico", "png-size-mismatch", kNotSquare}}},
        // A full-colour format takes any depth by itself.
        {{"--format", "bmp24"},
         {{"only-16.ico", "no-image-of-size", kAnyDepth},
          {"tall-png.ico", "png-size-mismatch", kNotSquare},
          {"cut-48.ico", "no-image-of-size", kAnyDepth}}},
        {{"--format", "bmp32"}, {{"only-16.ico", "no-image-of-size", kAnyDepth}}},
        {{"--format", "png"},
         {{"only-16.ico", "no-image-of-size", kAnyDepth}, {"tall-png-entry.ico", "png-size-mismatch", kNotSquare}}},
        {{"--format", "png", "--scale-down"},
         {{"only-16.ico", "no-image-of-size", kBoth},
          {"tall-png.ico", "png-size-mismatch", kNotSquare},
          {"cut-48.ico", "image-data-past-end", kCut}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args = c.args;
        // A bare --json sends the report to standard output, where it is parsed below.
        args.insert(args.end(), {"--json", "icons", "sheet.out"});
        const ProcessResult report = RunCli(args, dir.Path());
        ASSERT_EQ(report.exitCode, 0) << report.err;
        const json parsed = json::parse(report.out);
        // Starts again from the case's own options, so that --json is not carried into the
        // --explain run.
        args = c.args;
        args.insert(args.end(), {"--explain", "icons", "sheet.out"});
        const ProcessResult explained = RunCli(args, dir.Path());
        ASSERT_EQ(explained.exitCode, 0) << explained.err;
        for (const Expected& want : c.files) {
            SCOPED_TRACE(want.file);
            const auto file = std::find_if(parsed["files"].begin(), parsed["files"].end(),
                                           [&](const json& f) { return f["name"] == want.file; });
            // Has to be an ASSERT, as the lines below dereference the iterator.
            ASSERT_NE(file, parsed["files"].end());
            EXPECT_EQ((*file)["reason"], want.code);
            EXPECT_EQ((*file)["message"], want.message);
            EXPECT_EQ(ExplainedFor(explained.out, want.file), want.message) << explained.out;
        }
    }
}
