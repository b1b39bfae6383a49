#include "sheet/source/PngFileSource.h"

#include <vector>

#include "sheet/layout/BmpFormat.h"
#include "sheet/tile/ColourMap.h"
#include "sheet/tile/ModeTile.h"
#include "sheet/decode/PngDecode.h"
#include "sheet/layout/PngFormat.h"

namespace tilora {

namespace {

constexpr uint32_t kIhdrLength = 13;

// The picture as the file's IHDR describes it; false when the file does not
// start with the PNG signature and an IHDR chunk.
bool ReadIhdr(std::span<const uint8_t> file, IconEntryInfo& entry) {
    if (file.size() < png::kHeaderBytes || !png::IsPng(file) ||
        png::ReadU32BE(file.data() + png::kIhdrType - 4) != kIhdrLength) {
        return false;
    }
    const uint8_t* type = file.data() + png::kIhdrType;
    if (type[0] != 'I' || type[1] != 'H' || type[2] != 'D' || type[3] != 'R') {
        return false;
    }
    entry.format = ImageFormat::Png;
    entry.fullWidth = png::ReadU32BE(file.data() + png::kWidth);
    entry.height = png::ReadU32BE(file.data() + png::kHeight);
    entry.width = static_cast<uint16_t>(entry.fullWidth);
    entry.bitCount = static_cast<uint16_t>(file[png::kBitDepth] * png::Channels(file[png::kColourType]));
    return true;
}

// Why the picture is not taken at that size, from its IHDR alone; Usable when it is.
IconReason CheckSize(const IconEntryInfo& entry, int iconSize, const ImageModes& modes) {
    if (entry.fullWidth != entry.height || entry.fullWidth == 0) {
        return IconReason::PngFileNotSquare;
    }
    if (entry.fullWidth < iconSize) {
        return IconReason::PngFileTooSmall;
    }
    if (entry.fullWidth > iconSize && !modes.scaleDown) {
        return IconReason::PngFileLarger;
    }
    if (entry.fullWidth > png::kLargestSide) {
        return IconReason::PngFileTooLarge;
    }
    return IconReason::Usable;
}

// The picture of a PNG file, decoded at its first size and kept for the
// others; the memory is reused from file to file.
class CPngFileReader final : public CSourceReader {
public:
    void NewFile() override { m_done = false; }
    IconReason Survey(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                      SurveyTile* keep) override;
    IconReason MakeTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes, const uint8_t* sheetPalette,
                        uint8_t* tile, PasteDetail* detail) override;

private:
    IconReason Decode(std::span<const uint8_t> file, const IconEntryInfo& entry);
    IconReason Take(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, IconEntryInfo& entry,
                    ChosenIconImage& chosen, const char** detail);

    bool m_done = false;
    IconReason m_reason = IconReason::Usable;
    const char* m_detail = nullptr;
    std::vector<uint8_t> m_pixels;
};

// The file's pixels, decoded once per file: every size shares them.
IconReason CPngFileReader::Decode(std::span<const uint8_t> file, const IconEntryInfo& entry) {
    if (!m_done) {
        // DecodePng checks the IHDR against a directory entry's sides: the
        // file's own, in an entry's terms (0 for 256 or more).
        const auto side = [](int64_t s) { return static_cast<uint32_t>(s >= 256 ? 0 : s); };
        m_detail = nullptr;
        const IconReason decoded = DecodePng(file, side(entry.fullWidth), side(entry.height), m_pixels, &m_detail);
        m_reason = decoded == IconReason::Usable ? IconReason::Usable : IconReason::PngFileUndecodable;
        if (decoded == IconReason::PngPastEnd && m_detail == nullptr) {
            m_detail = "its chunks run past the end of the file";
        }
        m_done = true;
    }
    return m_reason;
}

// The checks and the decoding; chosen describes the picture when it is taken.
IconReason CPngFileReader::Take(std::span<const uint8_t> file, int iconSize, const ImageModes& modes,
                                IconEntryInfo& entry, ChosenIconImage& chosen, const char** detail) {
    if (!ReadIhdr(file, entry)) {
        *detail = "not a PNG file";
        return IconReason::PngFileUndecodable;
    }
    const IconReason size = CheckSize(entry, iconSize, modes);
    if (size != IconReason::Usable) {
        return size;
    }
    const IconReason decoded = Decode(file, entry);
    if (decoded != IconReason::Usable) {
        *detail = m_detail;
        return decoded;
    }
    chosen.rule = entry.fullWidth == iconSize ? ChoiceRule::AnyDepth : ChoiceRule::ScaleDown;
    chosen.image = 0;
    chosen.format = ImageFormat::Png;
    chosen.side = static_cast<uint32_t>(entry.fullWidth);
    return IconReason::Usable;
}

IconReason CPngFileReader::Survey(std::span<const uint8_t> file, int iconSize, const ImageModes& modes,
                                  CIconFileInfo& record, SurveyTile* keep) {
    StartSurvey(record, keep);
    IconEntryInfo entry;
    ChosenIconImage chosen;
    const char* detail = nullptr;
    const IconReason reason = Take(file, iconSize, modes, entry, chosen, &detail);
    if (entry.format == ImageFormat::Png) {
        record.AddEntry(entry);
    }
    if (reason != IconReason::Usable) {
        record.m_reasonDetail = detail;
        return reason;
    }
    record.m_usable = 1;
    record.m_chosenImage = 0;
    if (keep != nullptr) {
        // Every sheet stores the same palette.
        keep->tile.resize(TileBytesOf(iconSize, modes.format));
        MakeImageTile(chosen, m_pixels, iconSize, modes, bmp::kSheetPalette[0], keep->tile.data());
    }
    return IconReason::Usable;
}

IconReason CPngFileReader::MakeTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes,
                                    const uint8_t* sheetPalette, uint8_t* tile, PasteDetail* detail) {
    IconEntryInfo entry;
    ChosenIconImage chosen;
    const char* why = nullptr;
    const IconReason reason = Take(file, iconSize, modes, entry, chosen, &why);
    if (reason != IconReason::Usable) {
        return reason;
    }
    MakeImageTile(chosen, m_pixels, iconSize, modes, sheetPalette, tile);
    if (detail != nullptr) {
        detail->png = true;
        detail->scaled = chosen.side != static_cast<uint32_t>(iconSize);
        detail->image = 0;
    }
    return IconReason::Usable;
}

}  // namespace

std::unique_ptr<CSourceReader> MakePngFileReader() { return std::make_unique<CPngFileReader>(); }

}  // namespace tilora
