// Timings of the core steps on one generated icon: the survey of a file and
// the add steps that reduce, mask and map it into a sheet; and the index
// header's names for a folder whose names all collide.
#include <benchmark/benchmark.h>

#include "run/IconFileRead.h"
#include "run/IndexHeader.h"
#include "sheet/tile/ColourReduction.h"
#include "sheet/source/icon/IcoSource.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

Bytes StripedIcon(int32_t width, uint16_t bits) {
    IcoImage image = SolidImage(width, bits, {200, 100, 50});
    const int entries = 1 << bits;
    for (int i = 1; i < entries; ++i) {
        image.palette.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91), static_cast<uint8_t>(i * 13)});
    }
    for (int i = 0; i < width * width; ++i) {
        image.pixels.push_back(static_cast<uint8_t>(i % entries));
        image.mask.push_back(i % 7 == 0);
    }
    IcoFile ico;
    ico.images = {image};
    return BuildIco(ico);
}

// A file read from disk and surveyed, as the survey pass does for each file.
void BM_SurveyIconFile(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.Write("b.ico", StripedIcon(32, static_cast<uint16_t>(state.range(0))));
    CByteBuffer bytes;
    for (auto _ : state) {
        CIconFileInfo record;
        ReadIconFile(path, bytes);
        benchmark::DoNotOptimize(SurveyIcon(std::span<const uint8_t>(bytes.Data(), bytes.Size()), 32, record));
    }
}
BENCHMARK(BM_SurveyIconFile)->Arg(4)->Arg(8);

// A file read again and pasted, as the sheet pass does for each usable file.
void BM_AddIconFile(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.Write("b.ico", StripedIcon(32, static_cast<uint16_t>(state.range(0))));
    CByteBuffer bytes;
    constexpr int kIcons = 16;
    CSheetCanvas canvas;
    canvas.Setup(kIcons, 32, 8, kIcons);
    int index = 0;
    for (auto _ : state) {
        // Cycles through one row so every 16th add also pastes the row.
        ReadIconFile(path, bytes);
        benchmark::DoNotOptimize(PasteIcon(std::span<uint8_t>(bytes.Data(), bytes.Size()), 32, canvas));
        index = (index + 1) % kIcons;
        if (index == 0) {
            state.PauseTiming();
            canvas.Setup(kIcons, 32, 8, kIcons);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AddIconFile)->Arg(4)->Arg(8);

void BM_ReducePalette256(benchmark::State& state) {
    uint8_t palette[256 * 4];
    uint8_t pixels[32 * 32];
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 256 * 4; ++i) {
            palette[i] = static_cast<uint8_t>(i * 7);
        }
        for (int i = 0; i < 32 * 32; ++i) {
            pixels[i] = static_cast<uint8_t>(i);
        }
        state.ResumeTiming();
        ReducePalette(palette, 256, pixels, 32);
        benchmark::DoNotOptimize(palette);
    }
}
BENCHMARK(BM_ReducePalette256);

// Names that all make the same constant ("a!.ico", "a#.ico", "a!!.ico", ...),
// which the collision rule numbers: the time per name should not grow with
// the count (it once grew with it: 10,000 such names took seconds).
void BM_CollidingHeaderNames(benchmark::State& state) {
    std::vector<HeaderCell> cells;
    for (int i = 0; i < state.range(0); ++i) {
        std::string marks;
        for (int n = i + 1; n > 0; n /= 4) {
            marks += "!#$%"[n % 4];
        }
        cells.push_back({i, "a" + marks + ".ico"});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(HeaderNames(cells, kDefaultHeaderPrefix));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollidingHeaderNames)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
