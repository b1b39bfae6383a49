/*
 * Ties each kind of file a run can read to its limits and its reader, and keeps which kinds a run
 * wants. A row's place in kSources is its identity throughout: the slot of its reader in
 * CSourceReaders, its bit in SourceSet and the number a scan pattern carries. Readers are made on
 * first use, and NewFile has to run before each file so that they drop what they kept of the last.
 */
#include <iterator>

#include "sheet/source/FileSource.h"
#include "sheet/source/PngFileSource.h"
#include "sheet/decode/SvgLimits.h"
#include "sheet/source/SvgSource.h"
#include "sheet/source/icon/IcoSource.h"

namespace tilora {

namespace {

// The table of sources. The first row is the default: a run reads icon files
// alone unless asked for more.
const FileSourceRow kSources[] = {
    {"ico", ".ico", "Icon files", 0xFFFFFFFFULL, IconReason::TooLarge, IconReason::NotAnIcon, true, false,
     MakeIcoReader},
    {"png", ".png", "PNG files", 0xFFFFFFFFULL, IconReason::TooLarge, IconReason::Usable, false, false,
     MakePngFileReader},
    {"svg", ".svg", "SVG files", svglimit::kLargestFile, IconReason::SvgTooLarge, IconReason::Usable, false, true,
     MakeSvgReader},
};
// Bits are made with 1u << index in a uint32_t, and a shift by 32 or more is undefined.
static_assert(std::size(kSources) <= 32, "a SourceSet holds a bit per source");

}  // namespace

std::span<const FileSourceRow> FileSource::Table() { return kSources; }

CSourceReader& CSourceReaders::For(FileSource source) {
    if (m_readers.size() <= source.Index()) {
        m_readers.resize(source.Index() + 1);
    }
    // Taken after the resize, which may move the slots; the readers themselves stay put on the
    // heap, so references handed out earlier remain good.
    std::unique_ptr<CSourceReader>& reader = m_readers[source.Index()];
    if (!reader) {
        reader = source.Row().makeReader();
    }
    return *reader;
}

void CSourceReaders::NewFile() {
    for (const std::unique_ptr<CSourceReader>& reader : m_readers) {
        // Asking first for svg, index 2, makes three slots and leaves 0 and 1 null.
        if (reader) {
            reader->NewFile();
        }
    }
}

bool SourceSet::Parse(const std::string& text, SourceSet& set) {
    uint32_t bits = 0;
    size_t at = 0;
    for (;;) {
        const size_t comma = text.find(',', at);
        const std::string_view word = std::string_view(text).substr(at, comma == std::string::npos ? std::string::npos
                                                                                                   : comma - at);
        const std::optional<FileSource> source = FileSource::Named(word);
        if (!source) {
            return false;
        }
        // A repeated name sets its bit again. "svg,ico" gives 4 | 1 = 5, which Text writes as
        // "ico,svg".
        bits |= 1u << source->Index();
        if (comma == std::string::npos) {
            break;
        }
        at = comma + 1;
    }
    set.m_bits = bits;
    return true;
}

std::vector<std::string> SourceSet::Names() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < FileSource::Count(); ++i) {
        if (Has(FileSource::At(i))) {
            names.emplace_back(FileSource::At(i).Name());
        }
    }
    return names;
}

std::string SourceSet::Text() const {
    std::string text;
    for (const std::string& name : Names()) {
        text += (text.empty() ? "" : ",") + name;
    }
    return text;
}

// Switching off the last source leaves no bits, so Names and Patterns come back empty.
void SourceSet::Set(FileSource source, bool on) {
    const uint32_t bit = 1u << source.Index();
    m_bits = on ? (m_bits | bit) : (m_bits & ~bit);
}

std::vector<ScanPattern> SourceSet::Patterns() const {
    std::vector<ScanPattern> patterns;
    for (size_t i = 0; i < FileSource::Count(); ++i) {
        if (Has(FileSource::At(i))) {
            patterns.push_back({kSources[i].extension, static_cast<uint8_t>(i)});
        }
    }
    return patterns;
}

}  // namespace tilora
