#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/ByteSink.h"
#include "support/TempDir.h"

namespace tilora {

// One call on a byte sink: an append (Write) or a placed write (WriteAt).
struct SinkWrite {
    static constexpr uint64_t kAppend = UINT64_MAX;
    uint64_t offset = kAppend;
    Bytes bytes;
};

struct WriteSequence {
    const char* what;
    std::vector<SinkWrite> writes;
};

inline Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Calls sink with each write in turn; the first error, or 0.
inline int Apply(CByteSink& sink, const std::vector<SinkWrite>& writes) {
    for (const SinkWrite& w : writes) {
        const int error = w.offset == SinkWrite::kAppend ? sink.Write(w.bytes.data(), w.bytes.size())
                                                         : sink.WriteAt(w.offset, w.bytes.data(), w.bytes.size());
        if (error != 0) {
            return error;
        }
    }
    return 0;
}

// Orders of appends and placed writes an encoder may use. What a sink makes
// of each is what CMemorySink makes of it.
inline std::vector<WriteSequence> WriteSequences() {
    constexpr uint64_t kAppend = SinkWrite::kAppend;
    // More than one write call's worth (1 MiB), so that appends are written
    // in several pieces around the placed ones.
    Bytes large(3 << 19);
    for (size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<uint8_t>(i * 7 + i / 251);
    }
    return {
        {"appends only", {{kAppend, BytesOf("Tilora")}, {kAppend, BytesOf(" sheet")}}},
        {"rows placed bottom-up, then the header before them",
         {{4, BytesOf("row2")}, {8, BytesOf("row1")}, {0, BytesOf("HEAD")}}},
        {"placed past the end, then appended after it",
         {{kAppend, BytesOf("ab")}, {6, BytesOf("xy")}, {kAppend, BytesOf("z")}}},
        {"placed over bytes appended just before",
         {{kAppend, BytesOf("abcdef")}, {2, BytesOf("CD")}, {kAppend, BytesOf("g")}}},
        {"placed inside, appended at the furthest byte",
         {{0, BytesOf("0123456789")}, {3, BytesOf("x")}, {kAppend, BytesOf("!")}}},
        {"an empty write placed past the end", {{kAppend, BytesOf("abc")}, {7, Bytes()}}},
        {"large appends around placed writes",
         {{kAppend, large}, {100, BytesOf("mark")}, {large.size() + 10, BytesOf("tail")}, {kAppend, BytesOf("end")},
          {kAppend, large}}},
    };
}

}  // namespace tilora
