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

    // PNG files and SVG files as sources: a control byte (source, format,
    // scale down) and a byte of two sizes lead each input.
    const std::filesystem::path sources = std::filesystem::path(argv[1]) / "source";
    Put(sources, "png-48", Bytes {0, 3 | 2 << 3}, PngBytes(48, gradient));
    Put(sources, "png-48-scaled", Bytes {8 | 4, 3 << 3}, PngBytes(48, gradient));
    const std::string svgs[] = {
        R"svg(<?xml version="1.0"?><svg viewBox="0 0 16 16" width="16px" height="16px" xmlns="http://www.w3.org/2000/svg">)svg"
        R"svg(<path d="m 0 3 c 0 -1.6 1.3 -3 3 -3 h 5 l 3 3 v 10 a 3 3 0 0 1 -3 3 z" fill="#2e3436"/></svg>)svg",
        R"svg(<svg viewBox="0 0 24 12"><g transform="rotate(10 12 6)" style="fill:currentColor;stroke:red">)svg"
        R"svg(<rect x="1" y="1" width="22" height="10" rx="3"/><circle cx="6" cy="6" r="4" stroke-width="2" )svg"
        R"svg(stroke-dasharray="1 2" stroke-linecap="round" stroke-linejoin="round"/></g></svg>)svg",
        R"svg(<svg width="32" height="32"><defs><linearGradient id="a" x1="0" y1="0" x2="1" y2="1">)svg"
        R"svg(<stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="blue"/></linearGradient></defs>)svg"
        R"svg(<ellipse cx="16" cy="16" rx="15" ry="9" fill="url(#a)"/><polygon points="2,2 30,2 16,30" )svg"
        R"svg(fill="none" stroke="currentColor"/><text x="1" y="9">A</text><use xlink:href="#a"/></svg>)svg",
        R"svg(<svg viewBox="0 0 10 10"><mask id="m"><path d="M0 0h10v10z"/></mask><g mask="url(#m)" )svg"
        R"svg(filter="url(#f)"><polyline points="0 0 10 10 0 10" stroke="#000"/><line x1="0" y1="5" x2="10" )svg"
        R"svg(y2="5" stroke="#fff"/></g></svg>)svg",
    };
    int n = 0;
    for (const std::string& svg : svgs) {
        ++n;
        Put(sources, "svg-" + std::to_string(n), Bytes {static_cast<uint8_t>(1 | (n % 4) << 1), 4 << 3},
            Bytes(svg.begin(), svg.end()));
    }

    const std::filesystem::path settings = std::filesystem::path(argv[1]) / "settings";
    const std::string fresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";
    const std::string full = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]32\r\n[KEY_ICONGAP]8\r\n"
                             "[KEY_BITMAPFILE]/tmp/a.bmp\r\n<LIST>\r\n";
    Put(settings, "fresh", {}, Bytes(fresh.begin(), fresh.end()));
    Put(settings, "keys", {}, Bytes(full.begin(), full.end()));
    return 0;
}
