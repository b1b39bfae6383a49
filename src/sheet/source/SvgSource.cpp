#include "sheet/source/SvgSource.h"

#include <cmath>

#include "sheet/layout/BmpFormat.h"
#include "sheet/tile/ColourMap.h"
#include "sheet/tile/ModeTile.h"

namespace tilora {

namespace {

// Parses (once per file) and draws at the size into work.drawn; listed:
// whether the file holds an SVG document to list.
IconReason Take(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, SourceWork& work,
                bool& listed) {
    if (!work.svgDone) {
        work.svgReason = work.svg.Parse(file, modes.svgColour);
        work.svgDone = true;
    }
    listed = work.svgReason != IconReason::SvgUnparsable;
    if (work.svgReason != IconReason::Usable) {
        return work.svgReason;
    }
    return work.svg.Draw(iconSize, work.drawn);
}

void MakeTile(const std::vector<uint8_t>& drawn, int iconSize, const ImageModes& modes, const uint8_t* sheetPalette,
              uint8_t* tile) {
    ChosenIconImage chosen;
    chosen.rule = ChoiceRule::AnyDepth;
    chosen.format = ImageFormat::Svg;
    chosen.side = static_cast<uint32_t>(iconSize);
    MakeImageTile(chosen, drawn, iconSize, modes, sheetPalette, tile);
}

}  // namespace

IconReason SurveySvgFile(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                         SurveyTile* keep, SourceWork& work) {
    StartSurvey(record, keep);
    bool listed = false;
    const IconReason reason = Take(file, iconSize, modes, work, listed);
    record.m_notDrawn = work.svg.NotDrawn();
    if (listed) {
        IconEntryInfo entry;
        entry.format = ImageFormat::Svg;
        entry.fullWidth = static_cast<int64_t>(std::lround(work.svg.Width()));
        entry.height = static_cast<int64_t>(std::lround(work.svg.Height()));
        entry.width = static_cast<uint16_t>(entry.fullWidth);
        record.AddEntry(entry);
    }
    if (reason != IconReason::Usable) {
        record.m_reasonDetail = work.svg.Detail();
        return reason;
    }
    record.m_usable = 1;
    record.m_chosenImage = 0;
    if (keep != nullptr) {
        keep->tile.resize(TileBytesOf(iconSize, modes.format));
        MakeTile(work.drawn, iconSize, modes, bmp::kSheetPalette[0], keep->tile.data());
    }
    return IconReason::Usable;
}

IconReason MakeSvgTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes, const uint8_t* sheetPalette,
                       SourceWork& work, uint8_t* tile, PasteDetail* detail) {
    bool listed = false;
    const IconReason reason = Take(file, iconSize, modes, work, listed);
    if (reason != IconReason::Usable) {
        return reason;
    }
    MakeTile(work.drawn, iconSize, modes, sheetPalette, tile);
    if (detail != nullptr) {
        detail->image = 0;
    }
    return IconReason::Usable;
}

}  // namespace tilora
