// Icon reader end to end: arbitrary bytes are surveyed at a size taken from
// the input and, when usable, added into a real sheet; the second pass reads
// either the same bytes or bytes changed since the survey.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "sheet/IconSheet.h"

using namespace tilora;

namespace {

const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/tilora-icon-fuzz-" + std::to_string(::getpid()) + ".ico";
    }();
    return path;
}

void WriteScratch(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ScratchPath().c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    static const int kSizes[] = {16, 32, 48, 64};
    const int iconSize = kSizes[data[0] % 4];
    const bool change = (data[1] & 1) != 0;
    const int gap = 4 * (1 + (data[1] >> 1) % 4);
    const uint8_t flipAt = data[2];
    const uint8_t cut = data[3] % 32;
    data += 4;
    size -= 4;

    WriteScratch(data, size);
    CIconFileInfo record;
    record.m_filePath.Assign(ScratchPath().c_str());
    CIconSheet sheet;
    if (!sheet.SurveyIconFile(record, iconSize)) {
        return 0;
    }
    if (change && size > 0) {
        std::string changed(reinterpret_cast<const char*>(data), size);
        changed[(flipAt * 257u) % size] ^= 0x5A;
        changed.resize(size > cut ? size - cut : 0);
        WriteScratch(reinterpret_cast<const uint8_t*>(changed.data()), changed.size());
    }
    constexpr int kUsable = 3;
    if (!sheet.SetupSheet(kUsable, iconSize, gap, 2)) {
        return 0;
    }
    for (int index = 0; index < kUsable; ++index) {
        sheet.AddIconFile(record, iconSize, index, kUsable);
    }
    return 0;
}
