#include "sheet/source/IconSurvey.h"

#include <vector>

#include "sheet/layout/BmpFormat.h"
#include "sheet/layout/IcoFormat.h"
#include "sheet/decode/ImageHeader.h"
#include "sheet/source/ModeImageChoice.h"
#include "sheet/tile/ModeTile.h"

namespace tilora {

namespace {

// The checks every mode shares: the directory, then each image's header,
// listed as it is reached. Gives Usable when every header lies within, and
// in found whether an image is the default path's kind.
IconReason ListImages(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record, bool& found) {
    record.m_usable = 0;
    record.m_chosenImage = -1;
    record.m_reasonDetail = nullptr;
    found = false;
    const IconReason directory = ico::CheckDirectory(file);
    if (directory != IconReason::Usable) {
        return directory;
    }
    const uint32_t count = ico::ImageCount(file);
    const uint32_t reached = ico::FirstImageHeaderPastEnd(file);
    for (uint32_t j = 0; j < reached; ++j) {
        const IconEntryInfo entry = DescribeImage(file, j);
        record.AddEntry(entry);
        // The default path takes the first match, as the add steps choose it.
        if (!found && entry.format == ImageFormat::Bmp &&
            IsSheetImage(static_cast<int32_t>(entry.fullWidth), entry.bitCount, iconSize)) {
            found = true;
            record.m_chosenImage = static_cast<int>(j);
        }
    }
    if (reached < count) {
        record.m_chosenImage = -1;
        return IconReason::ImageHeaderPastEnd;
    }
    return IconReason::Usable;
}

}  // namespace

IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record) {
    bool found = false;
    const IconReason listed = ListImages(file, iconSize, record, found);
    if (listed != IconReason::Usable) {
        return listed;
    }
    if (record.m_chosenImage < 0) {
        return IconReason::NoImageOfSize;
    }
    record.m_usable = 1;
    return IconReason::Usable;
}

IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                      SurveyTile* keep) {
    if (keep != nullptr) {
        keep->tile.clear();
    }
    if (!modes.Any()) {
        return SurveyIcon(file, iconSize, record);
    }
    bool found = false;
    const IconReason listed = ListImages(file, iconSize, record, found);
    if (listed != IconReason::Usable) {
        return listed;
    }
    ChosenIconImage chosen;
    std::vector<uint8_t> ownPixels;
    std::vector<uint8_t>& rgba = keep != nullptr ? keep->rgba : ownPixels;
    const IconReason reason = ChooseModeImage(file, iconSize, modes, chosen, rgba);
    record.m_usable = reason == IconReason::Usable ? 1 : 0;
    record.m_chosenImage = reason == IconReason::Usable ? static_cast<int>(chosen.image) : -1;
    record.m_reasonDetail = reason == IconReason::Usable ? nullptr : chosen.detail;
    const bool costly = chosen.format == ImageFormat::Png || chosen.side != static_cast<uint32_t>(iconSize);
    if (keep != nullptr && reason == IconReason::Usable && chosen.rule != ChoiceRule::Exact && costly) {
        // Every sheet stores the same palette, so the tile is the one the
        // sheet pass would make.
        const uint8_t* palette = bmp::kSheetPalette[0];
        keep->tile.resize(TileBytesOf(iconSize, modes.format));
        MakeImageTile(chosen, rgba, iconSize, modes, palette, keep->tile.data());
    }
    return reason;
}

}  // namespace tilora
