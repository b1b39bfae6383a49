// Writes a folder of N generated icons for the benchmarks: mixed 16/32/48
// pixels at 4 and 8 bits, one in ten not usable at 32 pixels, spread over
// the folder and a few sub-folders. With the kind "modern" every file holds
// a 16-px 4-bit image and a 32-px image of 32 bits with alpha, as a BMP image
// in even files and as a PNG image in odd ones. The same N, seed and kind
// give the same files. With the kind "png" every file is a PNG file of its
// own (name.png), a 32-px picture of random colours in a round of alpha.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/IcoBuilder.h"

using namespace tilora;

namespace {

IcoImage RandomImage(std::mt19937& rng, int32_t width, uint16_t bits) {
    IcoImage image;
    image.width = width;
    image.bitCount = bits;
    const int entries = 1 << bits;
    for (int i = 0; i < entries; ++i) {
        image.palette.push_back({static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())});
    }
    const int pixels = width * width;
    image.pixels.resize(static_cast<size_t>(pixels));
    image.mask.resize(static_cast<size_t>(pixels));
    const int c = width / 2;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y * width + x);
            image.pixels[i] = static_cast<uint8_t>(rng() % static_cast<unsigned>(entries));
            image.mask[i] = (x - c) * (x - c) + (y - c) * (y - c) > c * c;
        }
    }
    return image;
}

Bytes MakeIcon(std::mt19937& rng, int n) {
    IcoFile ico;
    const uint16_t bits = (n % 2 == 0) ? 4 : 8;
    if (n % 10 == 9) {
        // Not usable at 32: a 24-bit image, or only other sizes.
        ico.images.push_back(n % 20 == 9 ? SolidImage(32, 24, {1, 2, 3}) : RandomImage(rng, 48, bits));
        return BuildIco(ico);
    }
    if (n % 3 == 0) {
        ico.images.push_back(RandomImage(rng, 16, bits));
    }
    ico.images.push_back(RandomImage(rng, 32, bits));
    if (n % 3 == 1) {
        ico.images.push_back(RandomImage(rng, 48, bits));
    }
    return BuildIco(ico);
}

// A 32-px image with a round alpha edge over random colours, as a 32-bit
// BMP image or a PNG image.
IcoImage ModernImage(std::mt19937& rng, bool png) {
    std::vector<Rgba> topFirst;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            const uint8_t alpha = d < 196 ? 255 : d < 256 ? static_cast<uint8_t>(255 - (d - 196) * 4) : 0;
            topFirst.push_back({static_cast<uint8_t>(rng()), static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8),
                                alpha});
        }
    }
    if (png) {
        return PngImage(32, topFirst);
    }
    IcoImage image = TrueColourImage(32, 32, {0, 0, 0, 0});
    for (size_t i = 0; i < topFirst.size(); ++i) {
        image.colours[(31 - i / 32) * 32 + i % 32] = topFirst[i];
    }
    return image;
}

Bytes MakeModernIcon(std::mt19937& rng, int n) {
    IcoFile ico;
    IcoImage small = RandomImage(rng, 16, 4);
    ico.images = {small, ModernImage(rng, n % 2 == 1)};
    return BuildIco(ico);
}

}  // namespace

Bytes MakePngFile(std::mt19937& rng) {
    constexpr int kSide = 32;
    std::vector<Rgba> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2;
            const int dy = y - kSide / 2;
            const bool inside = dx * dx + dy * dy <= kSide * kSide / 4;
            pixels.push_back({static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                              static_cast<uint8_t>(inside ? 255 : 0)});
        }
    }
    return PngBytes(kSide, pixels);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tilora-bench-gen FOLDER COUNT [SEED [classic|modern|png]]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const int count = std::atoi(argv[2]);
    std::mt19937 rng(argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u);
    const bool modern = argc > 4 && std::string(argv[4]) == "modern";
    const bool pngFiles = argc > 4 && std::string(argv[4]) == "png";
    static const char* const folders[] = {".", "sub-a", "sub-b", "sub-b/deeper", "sub-c"};
    for (const char* folder : folders) {
        std::filesystem::create_directories(root / folder);
    }
    for (int n = 0; n < count; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, pngFiles ? "icon-%06d.png" : "icon-%06d.ico", n);
        const Bytes bytes = pngFiles ? MakePngFile(rng) : modern ? MakeModernIcon(rng, n) : MakeIcon(rng, n);
        std::ofstream out(root / folders[n % 5] / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
