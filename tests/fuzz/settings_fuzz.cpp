// Arbitrary settings file contents against the settings store: find the
// section, read every key, write every key, and check that each write changed
// exactly its own key (or nothing at all) as the reads see it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "settings/SettingsFile.h"

using namespace tilora;

namespace {

constexpr const char* kSection = "SECT_MAIN";
constexpr const char* kKeys[] = {"KEY_ICONSIZE",     "KEY_ICONGAP",  "KEY_ICONPERROW", "KEY_CHECKSUC",
                                 "KEY_CHECKERR",     "KEY_CHECKSUBFOLD", "KEY_BITMAPFILE", "KEY_LASTDIRECTORY"};
constexpr size_t kKeyCount = std::size(kKeys);
using Snapshot = std::optional<std::string>[kKeyCount];

// One folder for the whole run; each input replaces the file in it. Kept on
// the heap so that it is still there when the exit handler removes it.
const std::string& BaseFolder() {
    static const std::string* const base = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tilora-settings-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::create_directory(pattern + "/Setting");
        return new std::string(pattern);
    }();
    static const int cleanup = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(BaseFolder(), ignored);
    });
    (void)cleanup;
    return *base;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "settings_fuzz: %s\n", what);
        std::abort();
    }
}

void ReadEveryKey(CSectionFile& sections, Snapshot& out) {
    for (size_t i = 0; i < kKeyCount; ++i) {
        std::string value;
        out[i].reset();
        if (sections.ReadString(kSection, kKeys[i], value)) {
            out[i] = value;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const uint8_t mode = input.ConsumeIntegral<uint8_t>();
    const uint8_t writeMask = input.ConsumeIntegral<uint8_t>();
    std::string values[kKeyCount];
    for (size_t i = 0; i < 6; ++i) {
        values[i] = std::to_string(input.ConsumeIntegral<int32_t>());
    }
    // Texts end at a NUL when handed over as C texts.
    values[6] = input.ConsumeRandomLengthString(1100).c_str();
    values[7] = input.ConsumeRandomLengthString(1100).c_str();
    const std::string content = input.ConsumeRemainingBytesAsString();

    CSettingsFile settings(BaseFolder());
    {
        std::ofstream out(settings.SettingsPath(), std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    const int opened = (mode & 1) ? settings.CreateOrOpen() : settings.OpenExisting();
    Check(opened == 1, "the settings file did not open");
    CSectionFile& sections = settings.m_sections;
    const int create = (mode & 2) ? 0 : 1;

    int options[6];
    settings.ReadOptions(options[0], options[1], options[2], options[3], options[4], options[5]);
    const bool found = sections.FindSection("{SECT_MAIN}") == 1;

    // Reads cost one call per byte, so each write checks its own key and the
    // keys left unwritten are checked once at the end.
    Snapshot model;
    ReadEveryKey(sections, model);
    for (size_t i = 0; i < kKeyCount; ++i) {
        if ((writeMask & (1u << i)) == 0) {
            continue;
        }
        const std::string before = FileBytes(settings.SettingsPath());
        const int written = sections.WriteKey(kSection, kKeys[i], values[i].c_str(), create);
        const bool fits = std::strlen(kKeys[i]) + 2 + values[i].size() + 2 <= 999 &&
                          values[i].find('\r') == std::string::npos;
        if (!written) {
            Check(FileBytes(settings.SettingsPath()) == before, "a refused write changed the file");
            Check(!(found && create && fits), "a fitting write with create set was refused");
            continue;
        }
        Check(found && fits, "a write went through without its section or beyond the limits");
        model[i] = values[i];
        std::string value;
        Check(sections.ReadString(kSection, kKeys[i], value) == 1 && value == values[i],
              "a written key does not read back");
    }
    Snapshot seen;
    ReadEveryKey(sections, seen);
    for (size_t k = 0; k < kKeyCount; ++k) {
        Check(seen[k] == model[k], "a write changed another key");
    }
    settings.ReadOptions(options[0], options[1], options[2], options[3], options[4], options[5]);
    std::string text;
    settings.ReadBitmapFile(text);
    settings.ReadLastDirectory(text);
    return 0;
}
