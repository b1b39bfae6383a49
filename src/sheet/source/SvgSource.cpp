/*
 * Surveys an SVG picture and makes sheet tiles from it. Survey and MakeTile both go through Take,
 * which parses the document on the first call after NewFile and, if the parse succeeded, draws it
 * anew at the size of each call. NewFile must come between files, or the next one is answered with
 * the previous one's document. The parsed document and the pixel buffer are members that a call
 * may change, so one reader serves one thread at a time.
 */
#include "sheet/source/SvgSource.h"

#include <cmath>
#include <vector>

#include "sheet/decode/SvgDocument.h"
#include "sheet/layout/BmpFormat.h"
#include "sheet/tile/ColourMap.h"
#include "sheet/tile/ModeTile.h"

namespace tilora {

namespace {

void MakeDrawnTile(const std::vector<uint8_t>& drawn, int iconSize, const ImageModes& modes,
                   const uint8_t* sheetPalette, uint8_t* tile) {
    // The rule is set away from its default, Exact, which stands for palette, pixel and mask
    // offsets in an icon file that a drawing lacks. Side equals iconSize, since the drawing was
    // made at that size.
    ChosenIconImage chosen;
    chosen.rule = ChoiceRule::AnyDepth;
    chosen.format = ImageFormat::Svg;
    chosen.side = static_cast<uint32_t>(iconSize);
    MakeImageTile(chosen, drawn, iconSize, modes, sheetPalette, tile);
}

// An SVG file's document, parsed at its first size and kept for the others,
// and its drawing's RGBA; the memory is reused from file to file.
class CSvgReader final : public CSourceReader {
public:
    void NewFile() override { m_done = false; }
    IconReason Survey(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                      SurveyTile* keep) override;
    IconReason MakeTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes, const uint8_t* sheetPalette,
                        uint8_t* tile, PasteDetail* detail) override;

private:
    IconReason Take(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, bool& listed);

    bool m_done = false;
    // The parse's outcome alone, so a drawing that fails at one size does not stop the next size
    // from being tried.
    IconReason m_reason = IconReason::Usable;
    CSvgDocument m_svg;
    std::vector<uint8_t> m_drawn;
};

// Parses (once per file) and draws at the size into m_drawn; listed:
// whether the file holds an SVG document to list.
IconReason CSvgReader::Take(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, bool& listed) {
    if (!m_done) {
        // The colour is taken at the parse, so the sizes that follow keep the first call's
        // svgColour until NewFile.
        m_reason = m_svg.Parse(file, modes.svgColour);
        m_done = true;
    }
    listed = m_reason != IconReason::SvgUnparsable;
    if (m_reason != IconReason::Usable) {
        return m_reason;
    }
    return m_svg.Draw(iconSize, m_drawn);
}

IconReason CSvgReader::Survey(std::span<const uint8_t> file, int iconSize, const ImageModes& modes,
                              CIconFileInfo& record, SurveyTile* keep) {
    StartSurvey(record, keep);
    bool listed = false;
    const IconReason reason = Take(file, iconSize, modes, listed);
    record.m_notDrawn = m_svg.NotDrawn();
    // A document refused for another reason than being unparsable, or one that failed to draw, is
    // still listed with its size.
    if (listed) {
        IconEntryInfo entry;
        entry.format = ImageFormat::Svg;
        entry.fullWidth = static_cast<int64_t>(std::lround(m_svg.Width()));
        entry.height = static_cast<int64_t>(std::lround(m_svg.Height()));
        entry.width = static_cast<uint16_t>(entry.fullWidth);
        record.AddEntry(entry);
    }
    if (reason != IconReason::Usable) {
        record.m_reasonDetail = m_svg.Detail();
        return reason;
    }
    record.m_usable = 1;
    record.m_chosenImage = 0;
    if (keep != nullptr) {
        keep->tile.resize(TileBytesOf(iconSize, modes.format));
        MakeDrawnTile(m_drawn, iconSize, modes, bmp::kSheetPalette[0], keep->tile.data());
    }
    return IconReason::Usable;
}

IconReason CSvgReader::MakeTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes,
                                const uint8_t* sheetPalette, uint8_t* tile, PasteDetail* detail) {
    bool listed = false;
    const IconReason reason = Take(file, iconSize, modes, listed);
    if (reason != IconReason::Usable) {
        return reason;
    }
    MakeDrawnTile(m_drawn, iconSize, modes, sheetPalette, tile);
    if (detail != nullptr) {
        detail->image = 0;
    }
    return IconReason::Usable;
}

}  // namespace

std::unique_ptr<CSourceReader> MakeSvgReader() { return std::make_unique<CSvgReader>(); }

}  // namespace tilora
