#include "sheet/IconReason.h"

#include <array>

#include "sheet/ImageModes.h"

namespace tilora {

namespace {

using enum ReasonStage;

// The one list of reasons. The manuals' tables follow it row for row (a test
// compares them); a new reason goes here and there.
constexpr std::array kReasons = {
    ReasonRow {IconReason::Unreadable, "unreadable", Reading, "the file could not be opened or read",
               "the file could not be opened or read whole"},
    ReasonRow {IconReason::Folder, "folder", Reading, "a folder, not a file",
               "a folder named like an icon file, not a file"},
    ReasonRow {IconReason::TooLarge, "too-large", Reading, "the file is 4 GiB or larger",
               "the file is 4 GiB or larger"},
    ReasonRow {IconReason::NoMemory, "no-memory", Reading, "not enough memory to read the file",
               "there was not enough memory to read the file"},
    ReasonRow {IconReason::NotAnIcon, "not-an-icon", Survey, "not an icon file",
               "empty, shorter than the icon header, not of the icon type, or holding no image"},
    ReasonRow {IconReason::DirectoryPastEnd, "directory-past-end", Survey,
               "the icon directory runs past the end of the file", "the icon directory runs past the end of the file"},
    ReasonRow {IconReason::ImagePastEnd, "image-past-end", Survey, "an image runs past the end of the file",
               "an image's bytes, as its directory entry gives them, run past the end of the file"},
    ReasonRow {IconReason::ImageHeaderPastEnd, "image-header-past-end", Survey,
               "an image's header runs past the end of the file",
               "an image's bitmap header runs past the end of the file"},
    ReasonRow {IconReason::NoImageOfSize, "no-image-of-size", Survey, "no %d-pixel image at 4 or 8 bits",
               "no image the run may take: none as wide as the icon size at 4 or 8 bits per pixel, nor one the "
               "image modes or a full-colour format would take",
               "no square %d-pixel image at 1, 4, 8, 24 or 32 bits or in PNG",
               "no square image of %d pixels or larger at 4 or 8 bits",
               "no square image of %d pixels or larger at 1, 4, 8, 24 or 32 bits or in PNG"},
    // With --scale-down the image found broken may be a larger one.
    ReasonRow {IconReason::ImageDataPastEnd, "image-data-past-end", SheetOrModes,
               "the %d-pixel image's colours, pixels or mask run past the end of the file",
               "the chosen image's palette, pixels or mask run past the end of the file", nullptr,
               "an image's colours, pixels or mask run past the end of the file",
               "an image's colours, pixels or mask run past the end of the file"},
    ReasonRow {IconReason::ImageTooLarge, "image-too-large", SurveyWithModes,
               "the image the modes would take is larger than 1024 pixels",
               "the image to take is wider or higher than 1024 pixels; it is left unread"},
    ReasonRow {IconReason::PngPastEnd, "png-past-end", SurveyWithModes,
               "a PNG image runs past its directory entry or the end of the file",
               "a PNG image runs past its directory entry's bytes or the end of the file"},
    ReasonRow {IconReason::PngSizeMismatch, "png-size-mismatch", SurveyWithModes,
               "a PNG image is not square or its size disagrees with its directory entry",
               "a PNG image's IHDR size is not square or disagrees with its directory entry"},
    ReasonRow {IconReason::PngUndecodable, "png-undecodable", SurveyWithModes,
               "a PNG image does not decode to the size it promises",
               "a PNG image does not decode, or not to the size it promises"},
    ReasonRow {IconReason::PngFileUndecodable, "png-file-undecodable", Survey, "the PNG file does not decode",
               "a PNG file is no PNG image, or does not decode"},
    ReasonRow {IconReason::PngFileNotSquare, "png-file-not-square", Survey, "the PNG file's picture is not square",
               "a PNG file's picture is not square"},
    ReasonRow {IconReason::PngFileTooSmall, "png-file-too-small", Survey, "the PNG file is smaller than %d pixels",
               "a PNG file's picture is smaller than the icon size"},
    ReasonRow {IconReason::PngFileLarger, "png-file-larger", Survey,
               "the PNG file is larger than %d pixels, and larger images are not scaled down",
               "a PNG file's picture is larger than the icon size, and Scale down larger images is off"},
    ReasonRow {IconReason::PngFileTooLarge, "png-file-too-large", Survey, "the PNG file is larger than 1024 pixels",
               "a PNG file's picture is wider or higher than 1024 pixels; it is left undecoded"},
    ReasonRow {IconReason::SvgTooLarge, "svg-too-large", Reading, "the SVG file is larger than 1 MiB",
               "an SVG file is larger than 1 MiB; it is left unread"},
    ReasonRow {IconReason::SvgUnparsable, "svg-unparsable", Survey, "the SVG file does not parse",
               "an SVG file holds no SVG document: its first element is not an svg element"},
    ReasonRow {IconReason::SvgNoSize, "svg-no-size", Survey, "the SVG file gives no size",
               "an SVG document has neither a viewBox nor a width and a height"},
    ReasonRow {IconReason::SvgTooComplex, "svg-too-complex", Survey, "the SVG file is too complex to draw at %d pixels",
               "an SVG document passes the limits on its elements, gradients, paths and points, or its drawing at the "
               "icon size on the edges it takes"},
    ReasonRow {IconReason::SvgDrawsNothing, "svg-draws-nothing", Survey, "the SVG file draws nothing at %d pixels",
               "an SVG document drawn at the icon size leaves every pixel transparent"},
    ReasonRow {IconReason::ChangedSinceSurvey, "changed-since-survey", Sheet, "the file changed after it was surveyed",
               "when pasted, the file no longer passed the survey's checks: changed, cut short or removed in between"},
    ReasonRow {IconReason::NoCell, "no-cell", Sheet, "the sheet had no cell left for it",
               "the sheet had no cell left for the icon"},
};

// The table is indexed by the enum: one row per reason after Usable, in order.
constexpr bool InEnumOrder() {
    for (size_t i = 0; i < kReasons.size(); ++i) {
        if (static_cast<size_t>(kReasons[i].reason) != i + 1) {
            return false;
        }
    }
    return static_cast<size_t>(IconReason::NoCell) == kReasons.size();
}
static_assert(InEnumOrder(), "kReasons holds every reason after Usable, in the enum's order");

constexpr ReasonRow kUsable {IconReason::Usable, "usable", Reading, "", ""};

}  // namespace

std::span<const ReasonRow> ReasonTable() { return kReasons; }

const ReasonRow& ReasonRowOf(IconReason reason) {
    const size_t index = static_cast<size_t>(reason);
    return index >= 1 && index <= kReasons.size() ? kReasons[index - 1] : kUsable;
}

const char* ReasonMessage(IconReason reason, const ImageModes& modes) {
    const ReasonRow& row = ReasonRowOf(reason);
    const bool anyDepth = modes.anyDepth || modes.KeepsColour();
    const char* own = anyDepth && modes.scaleDown ? row.bothMessage
                      : anyDepth                  ? row.anyDepthMessage
                      : modes.scaleDown           ? row.scaleDownMessage
                                                  : nullptr;
    return own != nullptr ? own : row.message;
}

const char* ReasonCode(IconReason reason) { return ReasonRowOf(reason).code; }

const char* StageName(ReasonStage stage) {
    switch (stage) {
    case Reading: return "either pass";
    case Survey: return "survey";
    case SurveyWithModes: return "survey, with the image modes";
    case SheetOrModes: return "sheet; survey with the image modes";
    case Sheet: return "sheet";
    }
    return "";
}

bool SurveyTestsFor(IconReason reason, bool modes) {
    switch (ReasonRowOf(reason).stage) {
    case Survey: return true;
    case SurveyWithModes:
    case SheetOrModes: return modes;
    default: return false;
    }
}

}  // namespace tilora
