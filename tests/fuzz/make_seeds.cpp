// Writes the seed corpora of the fuzz targets from our fixture builders:
// good icons of every kind the reader takes, and typical damaged ones.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
    // Four control bytes lead each icon input: size selector, flags, flip place, cut.
    const Bytes at32 {1, 0, 0, 0};
    const Bytes at32Changed {1, 1, 77, 5};
    const Bytes at16 {0, 2, 0, 0};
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

    const std::filesystem::path settings = std::filesystem::path(argv[1]) / "settings";
    const std::string fresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";
    const std::string full = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]32\r\n[KEY_ICONGAP]8\r\n"
                             "[KEY_BITMAPFILE]/tmp/a.bmp\r\n<LIST>\r\n";
    Put(settings, "fresh", {}, Bytes(fresh.begin(), fresh.end()));
    Put(settings, "keys", {}, Bytes(full.begin(), full.end()));
    return 0;
}
