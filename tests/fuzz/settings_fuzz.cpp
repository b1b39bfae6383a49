// Arbitrary settings text against the text logic, in memory: find the
// section (adding it as a start does, when asked), read every key, write
// every key, and check that each write changed exactly its own key (or
// nothing at all) as the reads see it, and that a refused write changed not
// a byte. The file itself is only read and written whole, elsewhere.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "settings/SectionText.h"

using namespace tilora;

namespace {

constexpr const char* kSection = "SECT_MAIN";
constexpr const char* kKeys[] = {"KEY_ICONSIZE",     "KEY_ICONGAP",  "KEY_ICONPERROW", "KEY_CHECKSUC",
                                 "KEY_CHECKERR",     "KEY_CHECKSUBFOLD", "KEY_BITMAPFILE", "KEY_LASTDIRECTORY"};
constexpr size_t kKeyCount = std::size(kKeys);
using Snapshot = std::optional<std::string>[kKeyCount];

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "settings_fuzz: %s\n", what);
        std::abort();
    }
}

void ReadEveryKey(const CSectionText& text, Snapshot& out) {
    for (size_t i = 0; i < kKeyCount; ++i) {
        std::string value;
        out[i].reset();
        if (text.ReadString(kSection, kKeys[i], value)) {
            out[i] = value;
        }
    }
}

// Whatever differs between before and after lies inside one copy of line in
// after: everything before the edited line and after it is as it was.
bool OnlyTheLineChanged(const std::string& before, const std::string& after, const std::string& line) {
    if (before == after) {
        return true;
    }
    const size_t shorter = before.size() < after.size() ? before.size() : after.size();
    size_t head = 0;
    while (head < shorter && before[head] == after[head]) {
        ++head;
    }
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const size_t end = after.size() - tail;  // the changed bytes are after[head, end)
    if (end - head > line.size()) {
        return false;
    }
    for (size_t at = end >= line.size() ? end - line.size() : 0; at <= head; ++at) {
        if (after.compare(at, line.size(), line) == 0) {
            return true;
        }
    }
    return false;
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

    CSectionText text(content);
    const std::string sectionLine = "{SECT_MAIN}";
    if ((mode & 1) && text.FindSection(sectionLine) == CSectionText::kNotFound) {
        // As a start does: the block goes after everything, which is kept.
        text.AppendSection(sectionLine);
        // (Behind a "{" that closes the search it is not found again: the
        // format's end mark.)
        Check(text.Bytes().compare(0, content.size(), content) == 0, "adding the section changed the text before it");
    }
    const bool found = text.FindSection(sectionLine) != CSectionText::kNotFound;
    const int create = (mode & 2) ? 0 : 1;

    Snapshot model;
    ReadEveryKey(text, model);
    for (size_t i = 0; i < kKeyCount; ++i) {
        if ((writeMask & (1u << i)) == 0) {
            continue;
        }
        const std::string before = text.Bytes();
        const int written = text.WriteKey(kSection, kKeys[i], values[i].c_str(), create);
        const bool fits = std::strlen(kKeys[i]) + 2 + values[i].size() + 2 <= CSectionText::kLongestLine &&
                          values[i].find('\r') == std::string::npos;
        if (!written) {
            Check(text.Bytes() == before, "a refused write changed the text");
            Check(!(found && create && fits), "a fitting write with create set was refused");
            continue;
        }
        Check(found && fits, "a write went through without its section or beyond the limits");
        model[i] = values[i];
        std::string value;
        Check(text.ReadString(kSection, kKeys[i], value) == 1 && value == values[i],
              "a written key does not read back");
        // A line added after a last line without CR LF brings one first.
        const std::string line = "[" + std::string(kKeys[i]) + "]" + values[i] + "\r\n";
        Check(OnlyTheLineChanged(before, text.Bytes(), line) || OnlyTheLineChanged(before, text.Bytes(), "\r\n" + line),
              "a write changed bytes outside its own line");
    }
    Snapshot seen;
    ReadEveryKey(text, seen);
    for (size_t k = 0; k < kKeyCount; ++k) {
        Check(seen[k] == model[k], "a write changed another key");
    }
    return 0;
}
