// The stylesheet and the atlas in their real clients. Headless Chromium
// shows a page that uses three of the stylesheet's classes, each in a flex
// row beside a wide label, at device scales 1, 1.25, 1.5 and 2, and PixiJS in
// the same browser loads the atlas and draws three frames by name. The
// screenshots are compared with the icons' own pixels: pixel by pixel at
// whole scales, and at the others with the 2x image drawn at that scale, the
// sharpest the sheets allow. One browser start serves every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "support/ChildProcess.h"
#include "support/ColourReader.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

namespace tilora {
namespace {

const std::string kClients = std::string(TILORA_SOURCE_DIR) + "/tests/maps/clients";

// Icon k's pixel at (x, y) of its image of that size: every icon, size and
// place its own colour, so a wrong icon, a wrong sheet or a shift by one
// pixel shows. Opaque, so no blending can round it.
Rgba Pattern(int k, int size, int x, int y) {
    return {static_cast<uint8_t>(30 + 50 * k + (size == 32 ? 20 : 0)), static_cast<uint8_t>(7 * x),
            static_cast<uint8_t>(7 * y), 255};
}

IcoImage PatternImage(int k, int size) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            pixels.push_back(Pattern(k, size, x, y));
        }
    }
    return PngImage(size, pixels);
}

// The icons, k in this order; sub/save.ico takes its folder into its names.
const char* const kIcons[] = {"Folder Open!.ico", "save.ico", "zz.ico", "sub/save.ico"};

// What each page shows, left to right: the icon (k) and its name there.
struct Shown {
    int k;
    const char* cssClass;
    const char* frame;
};
const Shown kShown[] = {{1, "icon-save", "save.ico"},
                        {3, "icon-sub-save", "sub/save.ico"},
                        {0, "icon-folder-open", "Folder Open!.ico"}};

// Places that are whole device pixels at every scale shown.
constexpr int kLeft = 12;
constexpr int kStep = 32;
constexpr int kTop = 12;

std::string CssPage(const std::string& css) {
    std::string page = "<!doctype html><html><head><link rel=\"stylesheet\" href=\"" + css +
                       "\"><style>body{margin:0;background:#fff}</style></head><body>\n";
    // The label asks for more room than the row has: the icon must keep its box all the same.
    for (int i = 0; i < 3; ++i) {
        page += "<div style=\"position:absolute;display:flex;width:16px;left:" + std::to_string(kLeft + kStep * i) +
                "px;top:" + std::to_string(kTop) + "px\"><i class=\"icon " + std::string(kShown[i].cssClass) +
                "\"></i><span style=\"width:200px\"></span></div>\n";
    }
    return page + "<script>window.addEventListener('load', () => { window.tiloraReady = true; });</script>"
                  "</body></html>\n";
}

std::string PixiPage(const std::string& atlas) {
    std::string frames;
    for (const Shown& shown : kShown) {
        frames += std::string(frames.empty() ? "" : ", ") + "'" + shown.frame + "'";
    }
    return "<!doctype html><html><head><style>body{margin:0}</style><script src=\"/pixi/pixi.min.js\"></script>"
           "</head><body><script>\n"
           "(async () => {\n"
           "  try {\n"
           "    const app = new PIXI.Application();\n"
           "    await app.init({width: 320, height: 120, background: '#ffffff', antialias: false,\n"
           "                    preference: 'webgl', resolution: 1});\n"
           "    document.body.appendChild(app.canvas);\n"
           "    const sheet = await PIXI.Assets.load('" + atlas + "');\n"
           "    [" + frames + "].forEach((name, i) => {\n"
           "      if (!sheet.textures[name]) throw new Error('no frame ' + name);\n"
           "      const sprite = new PIXI.Sprite(sheet.textures[name]);\n"
           "      sprite.x = " + std::to_string(kLeft) + " + " + std::to_string(kStep) + " * i;\n"
           "      sprite.y = " + std::to_string(kTop) + ";\n"
           "      app.stage.addChild(sprite);\n"
           "    });\n"
           "    app.render();\n"
           "    window.tiloraReady = true;\n"
           "  } catch (error) { window.tiloraReady = String(error); }\n"
           "})();\n"
           "</script></body></html>\n";
}

std::string Missing() {
    if (std::system("command -v node > /dev/null 2>&1") != 0) {
        return "node is missing (scripts/install-deps.sh installs it)";
    }
    const char* chromium = std::getenv("TILORA_CHROMIUM");
    if (!FileExists(chromium != nullptr ? chromium : "/usr/bin/chromium")) {
        return "Chromium is missing: no /usr/bin/chromium (scripts/install-deps.sh installs it)";
    }
    for (const char* module : {"pixi.js", "playwright-core"}) {
        if (!FileExists(kClients + "/node_modules/" + module + "/package.json")) {
            return std::string(module) + " is missing from " + kClients +
                   "/node_modules (scripts/install-test-clients.sh installs it)";
        }
    }
    return std::string();
}

class BrowserClients : public testing::Test {
protected:
    static void SetUpTestSuite() {
        skip = new std::string(Missing());
        if (!skip->empty()) {
            return;
        }
        dir = new TempDir();
        for (int k = 0; k < 4; ++k) {
            IcoFile ico;
            ico.images = {PatternImage(k, 16), PatternImage(k, 32)};
            dir->Write(std::string("icons/") + kIcons[k], BuildIco(ico));
        }
        dir->MakeDir("edge/img");
        dir->MakeDir("gap/css");
        dir->MakeDir("gap4");
        // Gap 0: image-set; the atlas with it. A gap, two rows and the
        // stylesheet in a folder of its own: the media query's 2x positions.
        made = new ProcessResult(RunCli({"-q", "--format", "png", "--sizes", "16,32", "-g", "0", "-r", "8", "--css",
                                         "edge/icons.css", "--atlas", "edge/atlas.json", "icons", "edge/img/strip.png"},
                                        dir->Path()));
        ProcessResult gap = RunCli({"-q", "--format", "png", "--sizes", "16,32", "-g", "8", "-r", "3", "--css",
                                    "gap/css/icons.css", "icons", "gap/strip.png"},
                                   dir->Path());
        ProcessResult gap4 = RunCli({"-q", "--format", "png", "--sizes", "16,32", "-g", "4", "-r", "8", "--css",
                                     "gap4/icons.css", "icons", "gap4/strip.png"},
                                    dir->Path());
        for (const ProcessResult* other : {&gap, &gap4}) {
            made->exitCode = made->exitCode != 0 ? made->exitCode : other->exitCode;
            made->err += other->err;
        }
        if (made->exitCode != 0) {
            return;
        }
        dir->Write("edge/css.html", CssPage("icons.css"));
        dir->Write("gap/css.html", CssPage("css/icons.css"));
        dir->Write("gap4/css.html", CssPage("icons.css"));
        dir->Write("edge/pixi.html", PixiPage("/edge/atlas-16.json"));
        shown = new ProcessResult(RunProgram(
            "/usr/bin/env", {"node", kClients + "/browser-clients.mjs", dir->Path(), kClients + "/node_modules/pixi.js/dist",
                     "edge/css.html:1:" + Shot("edge-1"), "edge/css.html:2:" + Shot("edge-2"),
                     "gap/css.html:1:" + Shot("gap-1"), "gap/css.html:2:" + Shot("gap-2"),
                     "edge/css.html:1.25:" + Shot("edge-1.25"), "edge/css.html:1.5:" + Shot("edge-1.5"),
                     "gap4/css.html:1:" + Shot("gap4-1"), "gap4/css.html:1.25:" + Shot("gap4-1.25"),
                     "gap4/css.html:1.5:" + Shot("gap4-1.5"), "gap4/css.html:2:" + Shot("gap4-2"),
                     "edge/pixi.html:1:" + Shot("pixi")}));
    }
    static void TearDownTestSuite() {
        delete shown;
        delete dir;
        delete made;
        delete skip;
    }

    void SetUp() override {
        if (!skip->empty()) {
            GTEST_SKIP() << *skip;
        }
        ASSERT_EQ(made->exitCode, 0) << made->err;
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->exitCode, 0) << shown->out << shown->err;
    }

    static std::string Shot(const std::string& name) { return (*dir) / (name + ".png"); }

    // The screenshot holds each shown icon at its place, at that device
    // scale, from the image of 16 x scale pixels.
    static void ExpectIcons(const std::string& shot, int scale) {
        ColourPicture picture;
        std::string error;
        ASSERT_TRUE(DecodePngPicture(ReadBytes(Shot(shot)), picture, error)) << error;
        const int size = 16 * scale;
        for (int i = 0; i < 3; ++i) {
            const int left = (kLeft + kStep * i) * scale;
            const int top = kTop * scale;
            int wrong = 0;
            std::string first;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const Rgba want = Pattern(kShown[i].k, size, x, y);
                    const Rgba got = picture.At(left + x, top + y);
                    if (got != want && wrong++ == 0) {
                        first = "(" + std::to_string(x) + "," + std::to_string(y) + "): got " +
                                std::to_string(got[0]) + "," + std::to_string(got[1]) + "," +
                                std::to_string(got[2]) + " want " + std::to_string(want[0]) + "," +
                                std::to_string(want[1]) + "," + std::to_string(want[2]);
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << shot << ": " << kShown[i].frame << " differs in " << wrong << " pixels, first at "
                                << first;
        }
    }

    // At a scale between 1x and 2x, each shown icon is its 32-pixel image
    // drawn at 16 x scale pixels: the pattern is linear, so the true drawing
    // is the pattern at each device pixel's centre. The 1x sheet drawn larger
    // is off in red alone by 20 everywhere.
    static void ExpectDrawn(const std::string& shot, double scale) {
        ColourPicture picture;
        std::string error;
        ASSERT_TRUE(DecodePngPicture(ReadBytes(Shot(shot)), picture, error)) << error;
        const int size = static_cast<int>(16 * scale);
        const double step = 32.0 / size;
        for (int i = 0; i < 3; ++i) {
            const int left = static_cast<int>((kLeft + kStep * i) * scale);
            const int top = static_cast<int>(kTop * scale);
            double difference = 0;
            double redDifference = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const double u = std::clamp((x + 0.5) * step - 0.5, 0.0, 31.0);
                    const double v = std::clamp((y + 0.5) * step - 0.5, 0.0, 31.0);
                    const Rgba got = picture.At(left + x, top + y);
                    const double want[3] = {static_cast<double>(Pattern(kShown[i].k, 32, 0, 0)[0]), 7 * u, 7 * v};
                    for (int c = 0; c < 3; ++c) {
                        difference += std::abs(got[c] - want[c]);
                    }
                    redDifference += std::abs(got[0] - want[0]);
                }
            }
            const double pixels = static_cast<double>(size) * size;
            EXPECT_LT(redDifference / pixels, 2) << shot << ": " << kShown[i].frame << " is not drawn from the 2x sheet";
            EXPECT_LT(difference / pixels / 3, 3) << shot << ": " << kShown[i].frame << " is off its true drawing";
        }
    }

    static inline TempDir* dir = nullptr;
    static inline ProcessResult* made = nullptr;
    static inline ProcessResult* shown = nullptr;
    static inline std::string* skip = nullptr;
};

// One test, so that ctest, which runs each test in a process of its own,
// starts the browser once.
TEST_F(BrowserClients, StylesheetAndAtlasShowEachIcon) {
    {
        SCOPED_TRACE("the stylesheet at gap 0, device scale 1");
        ExpectIcons("edge-1", 1);
    }
    {
        SCOPED_TRACE("the stylesheet at gap 0, device scale 2: the 2x sheet through image-set()");
        EXPECT_NE(ReadText((*dir) / "edge/icons.css")
                      .find("image-set(url(\"img/strip-16.png\") 1x, url(\"img/strip-32.png\") 2x)"),
                  std::string::npos);
        ExpectIcons("edge-2", 2);
    }
    {
        SCOPED_TRACE("the stylesheet with a gap, in a folder of its own, at device scales 1 and 2");
        ExpectIcons("gap-1", 1);
        ExpectIcons("gap-2", 2);
    }
    {
        SCOPED_TRACE("between 1x and 2x, gap 0 and a gap alike take the 2x sheet");
        ExpectDrawn("edge-1.25", 1.25);
        ExpectDrawn("edge-1.5", 1.5);
        ExpectDrawn("gap4-1.25", 1.25);
        ExpectDrawn("gap4-1.5", 1.5);
    }
    {
        SCOPED_TRACE("a gap of 4 at the whole scales");
        ExpectIcons("gap4-1", 1);
        ExpectIcons("gap4-2", 2);
    }
    {
        SCOPED_TRACE("PixiJS draws the atlas's frames by name");
        ExpectIcons("pixi", 1);
    }
}

}  // namespace
}  // namespace tilora
