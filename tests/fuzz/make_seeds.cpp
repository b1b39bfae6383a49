// Writes the seed corpora of the fuzz targets from our fixture builders:
// good icons of every kind the reader takes, and typical damaged ones.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/IcoBuilder.h"

using namespace tilora;

namespace {

void Put(const std::filesystem::path& dir, const std::string& name, const Bytes& prefix, const Bytes& bytes) {
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(prefix.data()), static_cast<std::streamsize>(prefix.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds CORPUS_ROOT\n");
        return 2;
    }
    const std::filesystem::path icons = std::filesystem::path(argv[1]) / "icon";
    // Five control bytes lead each icon input: image modes (0 none, 1 any
    // depth, 2 scale down, 3 both), size selector, flags, flip place, cut.
    const Bytes at32 {0, 1, 0, 0, 0};
    const Bytes at32Changed {0, 1, 1, 77, 5};
    const Bytes at16 {0, 0, 2, 0, 0};
    const Bytes bothAt32 {3, 1, 0, 0, 0};
    const Bytes bothAt16Changed {3, 0, 1, 200, 9};
    IcoImage masked = SolidImage(32, 8, {200, 100, 50});
    masked.mask.assign(32 * 32, 0);
    masked.mask[5] = 1;
    IcoFile two;
    two.images = {SolidImage(16, 4, {0, 0, 255}), masked};
    Put(icons, "two-images", at32, BuildIco(two));
    Put(icons, "two-images-changed", at32Changed, BuildIco(two));
    Put(icons, "solid-4bit-16", at16, SolidIco(16, 4, {255, 255, 255}));
    Put(icons, "solid-8bit-32", at32, SolidIco(32, 8, {192, 192, 255}));
    Bytes cut = SolidIco(32, 4, {1, 2, 3});
    cut.resize(cut.size() - 40);
    Put(icons, "pixels-cut-short", at32, cut);
    IcoFile png;
    IcoImage stream;
    stream.raw = PngStream();
    png.images = {stream, SolidImage(32, 4, {9, 9, 9})};
    Put(icons, "png-then-bitmap", at32, BuildIco(png));

    // The modes' kinds: 1-, 24- and 32-bit images, PNG images, larger images.
    std::vector<Rgba> gradient;
    for (int i = 0; i < 48 * 48; ++i) {
        gradient.push_back({static_cast<uint8_t>(i * 5), static_cast<uint8_t>(i / 48 * 5), 90,
                            static_cast<uint8_t>(i % 256)});
    }
    IcoFile modern;
    IcoImage one = SolidImage(32, 1, {0, 0, 0});
    one.palette = {{0, 0, 0}, {255, 255, 255}};
    IcoImage alpha = TrueColourImage(32, 32, {10, 200, 30, 255});
    alpha.colours[7][3] = 0;
    modern.images = {one, TrueColourImage(32, 24, {250, 0, 0, 0}), alpha, PngImage(48, gradient)};
    Put(icons, "modern-any-depth", bothAt32, BuildIco(modern));
    Put(icons, "modern-changed", bothAt16Changed, BuildIco(modern));
    IcoFile pngOnly;
    pngOnly.images = {PngImage(48, gradient), TrueColourImage(64, 32, {1, 2, 3, 0})};
    Put(icons, "png-scaled", Bytes {3, 0, 0, 0, 0}, BuildIco(pngOnly));
    Put(icons, "png-scaled-32", Bytes {2, 1, 0, 0, 0}, BuildIco(pngOnly));

    const std::filesystem::path settings = std::filesystem::path(argv[1]) / "settings";
    const std::string fresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";
    const std::string full = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]32\r\n[KEY_ICONGAP]8\r\n"
                             "[KEY_BITMAPFILE]/tmp/a.bmp\r\n<LIST>\r\n";
    Put(settings, "fresh", {}, Bytes(fresh.begin(), fresh.end()));
    Put(settings, "keys", {}, Bytes(full.begin(), full.end()));
    return 0;
}
