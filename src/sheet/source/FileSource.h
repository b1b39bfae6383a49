#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "catalogue/IconFileList.h"
#include "sheet/IconReason.h"
#include "sheet/NamedRow.h"
#include "sheet/source/SourceReader.h"

namespace tilora {

// One kind of file a run reads: a row of the table in sheet/source/FileSources.cpp.
// A file goes to the row its extension matched (CIconFileInfo::m_source);
// nothing outside the table, its readers and the parsing of names tells one
// source from another.
struct FileSourceRow {
    const char* name;       // as typed in --sources and kept in settings: "png"
    const char* extension;  // what the scan takes, in any letter case: ".png"
    const char* label;      // the dialog's check box
    // Reading: a file larger than largestFile is refused unread with
    // overLargest; an empty one with whenEmpty (Usable: read as no bytes, the
    // survey says why); with iconHeadFirst, a large file shows its icon
    // header and directory before it is read whole.
    uint64_t largestFile;
    IconReason overLargest;
    IconReason whenEmpty;
    bool iconHeadFirst;
    // Whether the run's SVG colour (ImageModes::svgColour) is what the
    // files' currentColor takes, so a front end offers it with the source.
    bool takesColour;
    // Makes the reader that surveys the files and makes their tiles.
    std::unique_ptr<CSourceReader> (*makeReader)();
};

// A source of the table, by its place there (Named, At, NameList...); the
// default, the first row, is the icon file.
class FileSource : public NamedRow<FileSource, FileSourceRow> {
public:
    static std::span<const FileSourceRow> Table();
    // The source a catalogued file goes to.
    static FileSource Of(const CIconFileInfo& record) { return At(record.m_source); }
};

// One reader per source, made when first asked for: what one thread keeps
// to read files of any source.
class CSourceReaders {
public:
    CSourceReader& For(FileSource source);
    // Before each file: every reader made forgets the file before.
    void NewFile();

private:
    std::vector<std::unique_ptr<CSourceReader>> m_readers;
};

// The sources a run reads; by default the icon files alone.
class SourceSet {
public:
    SourceSet() = default;
    // A comma-separated list of the table's names, any letter case, each at
    // most once in effect ("ico,svg"); false for an empty list or an unknown
    // name, set then unchanged.
    static bool Parse(const std::string& text, SourceSet& set);
    // The names in the table's order: "ico,png".
    std::string Text() const;
    std::vector<std::string> Names() const;
    bool Has(FileSource source) const { return (m_bits >> source.Index() & 1) != 0; }
    void Set(FileSource source, bool on);
    bool IsDefault() const { return m_bits == 1; }
    // What the scan takes for these sources.
    std::vector<ScanPattern> Patterns() const;
    friend bool operator==(const SourceSet&, const SourceSet&) = default;

private:
    uint32_t m_bits = 1;
};

}  // namespace tilora
