// Timings of the core steps on one generated icon: the survey of a file and
// the add steps that reduce, mask and map it into a sheet.
#include <benchmark/benchmark.h>

#include "sheet/IconSheet.h"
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

void BM_SurveyIconFile(benchmark::State& state) {
    TempDir dir;
    CIconFileInfo record;
    record.m_filePath.Assign(dir.Write("b.ico", StripedIcon(32, static_cast<uint16_t>(state.range(0)))));
    CIconSheet sheet;
    for (auto _ : state) {
        record.DeleteEntries();
        benchmark::DoNotOptimize(sheet.SurveyIconFile(record, 32));
    }
}
BENCHMARK(BM_SurveyIconFile)->Arg(4)->Arg(8);

void BM_AddIconFile(benchmark::State& state) {
    TempDir dir;
    CIconFileInfo record;
    record.m_filePath.Assign(dir.Write("b.ico", StripedIcon(32, static_cast<uint16_t>(state.range(0)))));
    CIconSheet sheet;
    sheet.SurveyIconFile(record, 32);
    constexpr int kIcons = 16;
    sheet.SetupSheet(kIcons, 32, 8, kIcons);
    int index = 0;
    for (auto _ : state) {
        // Cycles through one row so every 16th add also pastes the row.
        benchmark::DoNotOptimize(sheet.AddIconFile(record, 32, index, kIcons));
        index = (index + 1) % kIcons;
        if (index == 0) {
            sheet.m_rowsDone = 0;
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
        CIconSheet::ReducePalette(palette, 256, pixels, 32);
        benchmark::DoNotOptimize(palette);
    }
}
BENCHMARK(BM_ReducePalette256);

}  // namespace

BENCHMARK_MAIN();
