#include "run/ListLine.h"

#include <cstdio>

namespace tilora {

namespace {
constexpr size_t kNameColumn = 35;
}

std::string BuildListLine(const CIconFileInfo& record) {
    // The name is data, never a format: a '%' in it must show as it is.
    std::string line = record.m_fileName.Str();
    if (line.size() < kNameColumn) {
        line.append(kNameColumn - line.size(), ' ');
    }
    for (int i = 0; i < record.GetSize(); ++i) {
        const IconEntryInfo* entry = record.GetAt(i);
        char pair[32];
        std::snprintf(pair, sizeof pair, "(%2d,%2d) ", static_cast<int>(entry->width),
                      static_cast<int>(entry->bitCount));
        line += pair;
    }
    return line;
}

}  // namespace tilora
