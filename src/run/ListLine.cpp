#include "run/ListLine.h"

#include "common/ShownName.h"
#include "run/RunTexts.h"

namespace tilora {

std::string BuildListLine(const CIconFileInfo& record) {
    // The name is data, never a format: a '%' in it must show as it is; a
    // control in it is escaped, so that one file is one line.
    std::string line = ShownName(record.m_fileName.Str());
    if (line.size() < RunText::kListNameColumn) {
        line.append(RunText::kListNameColumn - line.size(), ' ');
    }
    for (int i = 0; i < record.GetSize(); ++i) {
        const IconEntryInfo* entry = record.GetAt(i);
        // An SVG document has no width or bits of its own: it is drawn at each size.
        line += entry->format == ImageFormat::Svg ? RunText::kSvgPair : RunText::ListPair(entry->width, entry->bitCount);
    }
    return line;
}

}  // namespace tilora
