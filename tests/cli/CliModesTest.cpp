// tilora-cli's image modes and sheet formats: which image each takes, the
// files they write, and the decoders' words in the explanation and report.
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"
#include "CliFixture.h"

using namespace tilora;
using namespace tilora::cli_test;

namespace fs = std::filesystem;

TEST_F(Cli, ImageModeSwitches) {
    // One file of each kind the modes add: a 32-bit image, a PNG image and
    // a larger 8-bit image; and one the default takes.
    IcoFile deep;
    deep.images = {TrueColourImage(32, 32, {255, 0, 0, 255})};
    AddIcon("deep.ico", BuildIco(deep));
    IcoFile png;
    png.images = {PngImage(32, std::vector<Rgba>(32 * 32, {0, 0, 255, 255}))};
    AddIcon("png.ico", BuildIco(png));
    AddIcon("large.ico", SolidIco(48, 8, {0, 255, 0}));
    AddIcon("plain.ico", SolidIco(32, 4, {0, 0, 0}));
    const struct {
        std::vector<std::string> switches;
        const char* counts;
    } cases[] = {
        {{}, "found=4, checked=1, added=1, failed=3"},
        {{"--any-depth"}, "found=4, checked=3, added=3, failed=1"},
        {{"--scale-down"}, "found=4, checked=2, added=2, failed=2"},
        {{"--any-depth", "--scale-down"}, "found=4, checked=4, added=4, failed=0"},
        {{"--any-depth", "--no-any-depth", "--scale-down", "--no-scale-down"}, "found=4, checked=1, added=1, failed=3"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.switches;
        args.push_back(Icons());
        args.push_back(Sheet());
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(c.counts), std::string::npos) << r.out;
    }
    // The PNG image's pair is its IHDR width and bits per pixel in every mode.
    EXPECT_NE(RunCli({Icons(), Sheet()}).out.find(Padded("png.ico") + "(32,32) \n"), std::string::npos);
    const std::string help = RunCli({"--help"}).out;
    for (const char* option : {"--any-depth", "--no-any-depth", "--scale-down", "--no-scale-down"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST_F(Cli, SheetFormats) {
    // A soft-edged 32-bit icon, a PNG one and a plain 4-bit one.
    std::vector<Rgba> soft(32 * 32, {200, 40, 10, 255});
    soft[0] = {200, 40, 10, 90};
    IcoFile deep;
    deep.images = {TrueColourImage(32, 32, {200, 40, 10, 255})};
    deep.images[0].colours = soft;
    AddIcon("deep.ico", BuildIco(deep));
    IcoFile png;
    png.images = {PngImage(32, std::vector<Rgba>(32 * 32, {0, 0, 255, 128}))};
    AddIcon("png.ico", BuildIco(png));
    AddIcon("plain.ico", SolidIco(32, 4, {0, 0, 0}));

    // bmp4 named is the default, byte for byte.
    const ProcessResult plain = RunCli({Icons(), Sheet()});
    const Bytes defaultSheet = ReadBytes(Sheet());
    const ProcessResult named = RunCli({"--format", "bmp4", Icons(), Sheet()});
    EXPECT_EQ(WithoutTime(named.out), WithoutTime(plain.out));
    EXPECT_EQ(ReadBytes(Sheet()), defaultSheet);

    // ImageMagick reads each full-colour sheet at the sixteen-colour sheet's
    // width, every file taken, with alpha where the format has it.
    const struct {
        std::vector<std::string> args;
        const char* file;
        const char* facts;  // identify's "%m %w %h %A"
    } cases[] = {
        {{"--format", "bmp24"}, "s24.bmp", "BMP3 120 40 False"},
        {{"--format=bmp32", "--any-depth"}, "s32.bmp", "BMP 120 40 True"},
        {{"--format", "png", "--background", "00ff00"}, "s.png", "PNG 120 40 True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = c.args;
        args.push_back(Icons());
        args.push_back(dir / c.file);
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("found=3, checked=3, added=3, failed=0"), std::string::npos) << r.out;
#ifndef _WIN32  // ImageMagick is a Linux program, and the paths here are Windows ones
        if (::access("/usr/bin/identify", X_OK) != 0) {
            continue;
        }
        const ProcessResult facts = RunProgram("/usr/bin/identify", {"-format", "%m %w %h %A", dir / c.file});
        EXPECT_EQ(facts.out, c.facts) << facts.err;
#endif
    }
    // The settings the JSON report gives.
    const ProcessResult json = RunCli({"--json", "--format", "bmp24", "--background", "20a0Ff", Icons(), Sheet()});
    EXPECT_NE(json.out.find("\"format\": \"bmp24\",\n    \"background\": \"20A0FF\""), std::string::npos) << json.out;

    // Wrong words are a wrong command line.
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>> {
             {"--format", "bmp8"}, {"--format", "png "}, {"--background", "fff"}, {"--background", "12345g"}}) {
        std::vector<std::string> args = wrong;
        args.push_back(Icons());
        args.push_back(Sheet());
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << wrong[1];
        EXPECT_NE(r.err.find("invalid value '" + wrong[1] + "' for " + wrong[0]), std::string::npos) << r.err;
    }
    // The help as one line: where it wraps is the layout's business.
    const std::string help = std::regex_replace(RunCli({"--help"}).out, std::regex("\\s+"), " ");
    for (const char* word : {"--format FORMAT", "bmp24", "bmp32", "png", "--background RRGGBB", "--any-depth (the switch"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

TEST_F(Cli, TheDecodersWordIsKeptInTheExplanationAndTheReport) {
    Bytes stream = PngBytes(32, std::vector<Rgba>(32 * 32, {0, 255, 0, 255}));
    for (size_t i = 41; i < stream.size() - 16; ++i) {
        stream[i] ^= 0x55;  // the IDAT chunk's data scrambled, its frame kept
    }
    IcoImage image;
    image.bitCount = 32;
    image.raw = stream;
    IcoFile ico;
    ico.images = {image};
    AddIcon("scrambled.ico", BuildIco(ico));
    AddIcon("plain.ico", SolidIco(32, 4, {0, 0, 0}));
    const std::regex explained("scrambled\\.ico +\\(32,32\\) +-- a PNG image does not decode to the size it "
                               "promises \\([^)]+\\)\n");
    const ProcessResult r = RunCli({"--any-depth", "--explain", Icons(), Sheet()});
    EXPECT_TRUE(std::regex_search(r.out, explained)) << r.out;
    const ProcessResult json = RunCli({"--any-depth", "--json", Icons(), Sheet()});
    EXPECT_TRUE(std::regex_search(json.out, std::regex("\"message\": \"a PNG image does not decode to the size it "
                                                       "promises \\([^)]+\\)\"")))
        << json.out;
}

