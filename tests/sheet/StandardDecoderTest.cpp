#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "SheetTestKit.h"

extern char** environ;

namespace {

// Runs a program directly (no shell) and gives what it printed, or nothing
// when it could not run or did not end with success.
std::optional<std::string> RunProgram(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[65536];
    ssize_t got;
    while (spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(out[0]);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

// ImageMagick, from the distribution's package, reads the sheet as the
// 4-bit, 16-colour BMP it is, with the same pixels as our own reader.
TEST(StandardDecoder, ImageMagickReadsTheSheet) {
    const std::string identify = "/usr/bin/identify";
    const std::string convert = "/usr/bin/convert";
    if (::access(identify.c_str(), X_OK) != 0 || ::access(convert.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "ImageMagick is not installed (scripts/install-deps.sh installs it)";
    }
    // 16-px icons, gap 4, 3 per row: 60 pixels wide, rows of 30 bytes padded to 32.
    SheetBuild build;
    for (int i = 0; i < 5; ++i) {
        IcoFile ico;
        ico.images.push_back(MarkedImage(16, i % 2 == 0 ? 4 : 8, static_cast<uint8_t>(3 * i)));
        build.AddFile("icon" + std::to_string(i) + ".ico", BuildIco(ico));
    }
    ASSERT_EQ(build.SurveyAll(16), 5);
    ASSERT_EQ(build.Setup(16, 4, 3), 1);
    ASSERT_EQ(build.AddAll(16), std::vector<int>(5, 1));
    const std::string path = build.dir.Write("sheet.bmp", ImageBytes(build.sheet));

    const auto facts = RunProgram({identify, "-format", "%m %w %h %z %r", path});
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(*facts, "BMP3 60 40 4 PseudoClass sRGB ");
    const auto verbose = RunProgram({identify, "-verbose", path});
    ASSERT_TRUE(verbose.has_value());
    EXPECT_NE(verbose->find("Colormap entries: 16\n"), std::string::npos) << *verbose;

    const auto rgb = RunProgram({convert, path, "-depth", "8", "rgb:-"});
    ASSERT_TRUE(rgb.has_value());
    const BmpPicture ours = DecodeSheet(build.sheet);
    ASSERT_EQ(rgb->size(), static_cast<size_t>(60 * 40 * 3));
    int differences = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const Rgb want = ours.Colour(x, y);
            const size_t at = static_cast<size_t>(y * 60 + x) * 3;
            const Rgb got {static_cast<uint8_t>((*rgb)[at]), static_cast<uint8_t>((*rgb)[at + 1]),
                           static_cast<uint8_t>((*rgb)[at + 2])};
            if (got != want && ++differences <= 5) {
                ADD_FAILURE() << "at x " << x << ", y " << y;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}
