// Writes the same-bytes fixture into the folder it is given: sub-folders,
// equal names in several folders, names in several letter cases, damaged
// files, PNG and true-colour images for the image modes.
#include <cstdio>
#include <string>

#include "common/Platform.h"
#include "common/TextFile.h"
#include "support/IcoBuilder.h"

using namespace tilora;

namespace {

bool g_ok = true;

void Write(const std::string& root, const std::string& relative, const Bytes& bytes) {
    std::string path = root;
    for (size_t at = 0; at <= relative.size(); ++at) {
        if (at == relative.size() || relative[at] == '/') {
            path = root + PathSeparator() + relative.substr(0, at);
            if (at < relative.size()) {
                MakeFolder(path, false);
            }
        }
    }
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::CreateAlways, true) ||
        !file.Write(bytes.data(), static_cast<int>(bytes.size()))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        g_ok = false;
    }
}

std::vector<Rgba> Gradient(int side) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            pixels.push_back({static_cast<uint8_t>(x * 255 / side), static_cast<uint8_t>(y * 255 / side), 128,
                              static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 255)});
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_windows_fixture FOLDER\n", stderr);
        return 2;
    }
    const std::string root = argv[1];
    MakeFolder(root, false);

    Write(root, "alpha.ico", SolidIco(32, 4, {255, 0, 0}));
    Write(root, "Beta.ICO", SolidIco(32, 8, {0, 0, 255}));
    Write(root, "sub/alpha.ico", SolidIco(32, 8, {0, 255, 0}));
    Write(root, "sub/deeper/ALPHA.ico", SolidIco(32, 4, {255, 255, 0}));
    Write(root, "other/beta.ico", SolidIco(32, 4, {0, 128, 128}));
    Write(root, "other/gamma.ico", SolidIco(16, 4, {128, 0, 0}));  // no 32-pixel image
    Write(root, "\xC3\x89T\xC3\x89.ico", SolidIco(32, 4, {255, 0, 255}));  // ÉTÉ: lower-cased beyond ASCII
    Write(root, "not-an-icon.txt", SolidIco(32, 4, {0, 0, 0}));  // skipped: not *.ico
    Write(root, "folder.ico/inside.ico", SolidIco(32, 4, {192, 192, 192}));

    // Damaged: empty, a cut directory, an image past the end, a cut pixel run.
    Write(root, "damaged/empty.ico", Bytes());
    Bytes cut = SolidIco(32, 4, {255, 0, 0});
    Write(root, "damaged/cut-directory.ico", Bytes(cut.begin(), cut.begin() + 10));
    Bytes past = cut;
    PatchU32(past, IcoEntryOffset(0) + kIcoEntrySizeField, 100000);
    Write(root, "damaged/past-end.ico", past);
    Write(root, "damaged/cut-pixels.ico", Bytes(cut.begin(), cut.end() - 100));

    // For the image modes: PNG and true-colour images, larger images to scale.
    IcoFile modern;
    modern.images.push_back(PngImage(32, Gradient(32)));
    Write(root, "modes/png32.ico", BuildIco(modern));
    IcoFile large;
    large.images.push_back(PngImage(64, Gradient(64)));
    large.images.push_back(TrueColourImage(48, 32, {10, 200, 30, 255}));
    Write(root, "modes/large.ico", BuildIco(large));
    IcoFile deep;
    deep.images.push_back(TrueColourImage(32, 24, {200, 100, 50, 255}));
    Write(root, "modes/deep24.ico", BuildIco(deep));

    // PNG and SVG files (--sources): drawn and decoded the same on both platforms.
    Write(root, "sources/gradient.png", PngBytes(32, Gradient(32)));
    Write(root, "sources/Large.PNG", PngBytes(64, Gradient(64)));
    const auto text = [](const std::string& svg) { return Bytes(svg.begin(), svg.end()); };
    Write(root, "sources/curves.svg",
          text("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\"><path d=\"M1 9C1 1 19 1 19 9z\" "
               "fill=\"currentColor\" stroke=\"#c04000\" stroke-width=\"1.5\" stroke-linejoin=\"round\"/></svg>"));
    Write(root, "sources/gradient.svg",
          text("<svg width=\"16\" height=\"24\"><defs><radialGradient id=\"g\"><stop offset=\"0\" "
               "stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#08f\" stop-opacity=\"0.5\"/>"
               "</radialGradient></defs><ellipse cx=\"8\" cy=\"12\" rx=\"7\" ry=\"11\" fill=\"url(#g)\"/>"
               "<text>not drawn</text></svg>"));
    Write(root, "sources/broken.svg", text("<html>no SVG</html>"));
    return g_ok ? 0 : 1;
}
