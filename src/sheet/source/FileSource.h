#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "catalogue/IconFileList.h"
#include "sheet/source/IconPaste.h"
#include "sheet/IconReason.h"
#include "sheet/NamedRow.h"
#include "sheet/source/IconSurvey.h"
#include "sheet/ImageModes.h"
#include "sheet/source/SourceWork.h"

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
    // The survey of a file's bytes at one size: lists what the file holds in
    // the record (at the run's first size), sets m_usable and m_chosenImage,
    // and leaves in keep->tile the tile when it cost a decoding or drawing.
    IconReason (*survey)(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                         SurveyTile* keep, SourceWork& work);
    // The tile of a file the survey passed at that size, made again from its
    // bytes (which it may change); the same checks, the same reasons.
    IconReason (*makeTile)(std::span<uint8_t> file, int iconSize, const ImageModes& modes,
                           const uint8_t* sheetPalette, SourceWork& work, uint8_t* tile, PasteDetail* detail);
};

// A source of the table, by its place there (Named, At, NameList...); the
// default, the first row, is the icon file.
class FileSource : public NamedRow<FileSource, FileSourceRow> {
public:
    static std::span<const FileSourceRow> Table();
    // The source a catalogued file goes to.
    static FileSource Of(const CIconFileInfo& record) { return At(record.m_source); }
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
