#include "run/ListLine.h"

#include "run/RunTexts.h"

namespace tilora {

std::string BuildListLine(const CIconFileInfo& record) {
    // The name is data, never a format: a '%' in it must show as it is.
    std::string line = record.m_fileName.Str();
    if (line.size() < RunText::kListNameColumn) {
        line.append(RunText::kListNameColumn - line.size(), ' ');
    }
    for (int i = 0; i < record.GetSize(); ++i) {
        const IconEntryInfo* entry = record.GetAt(i);
        line += RunText::ListPair(entry->width, entry->bitCount);
    }
    return line;
}

}  // namespace tilora
