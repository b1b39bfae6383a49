#pragma once

#include <span>

namespace tilora {

struct ImageModes;

// Why an icon file (or a PNG or SVG file) is or is not on the sheet. The
// survey gives all but the last group; the sheet pass may give any. Each reason's code, stage and
// texts are in one table, kReasons in IconReason.cpp; the README's, the
// manual page's and the help book's reason tables are tested against it.
enum class IconReason {
    Usable,               // the survey found an image to take, or the add step pasted it
    // Reading the file
    Unreadable,           // it could not be opened or read whole
    Folder,               // it is a folder named like an icon file
    TooLarge,             // 4 GiB or more: more than an icon file's fields can describe
    NoMemory,             // the memory to hold the file could not be had
    // The directory
    NotAnIcon,            // too short for the header, not of the icon type, or no image
    DirectoryPastEnd,     // the directory runs past the end of the file
    ImagePastEnd,         // an image's bytes, as its directory entry gives them, run past the end
    ImageHeaderPastEnd,   // an image's bitmap header runs past the end
    // The image of the icon size
    NoImageOfSize,        // no image as wide as the icon size at 4 or 8 bits
    ImageDataPastEnd,     // the taken image's palette, pixels or mask run past the end
    // The image modes (sheet/ImageModes.h): the image they would take
    ImageTooLarge,        // is wider or higher than 1024 pixels (left unread)
    PngPastEnd,           // is a PNG stream that runs past its directory entry's bytes
    PngSizeMismatch,      // is a PNG whose IHDR size disagrees with its directory entry
    PngUndecodable,       // is a PNG that does not decode, or not to the size it promises
    // PNG files (a source of their own): the file's one picture
    PngFileUndecodable,   // is no PNG, or does not decode
    PngFileNotSquare,     // is not square
    PngFileTooSmall,      // is smaller than the icon size
    PngFileLarger,        // is larger than the icon size, and larger images are not scaled down
    PngFileTooLarge,      // is wider or higher than 1024 pixels (left undecoded)
    // SVG files (a source of their own)
    SvgTooLarge,          // the file is larger than the SVG limit: left unread
    SvgUnparsable,        // no SVG document: no <svg> root element
    SvgNoSize,            // no viewBox, and no width and height
    SvgTooComplex,        // more elements, paths or points than the limits, or a drawing of too many edges
    SvgDrawsNothing,      // drawn at the icon size, every pixel stays transparent
    // The sheet pass
    ChangedSinceSurvey,   // the file no longer passes the survey's own checks
    NoCell,               // the sheet has no cell left for it, or its cells are of another size
};

// Which pass finds a reason.
enum class ReasonStage {
    Reading,          // either pass, as it reads the file
    Survey,           // the survey (the sheet pass calls it ChangedSinceSurvey)
    SurveyWithModes,  // the survey, and only with an image mode on
    SheetOrModes,     // the sheet pass; the survey when an image mode is on
    Sheet,            // the sheet pass only
};

// One reason as users and programs see it.
struct ReasonRow {
    IconReason reason;
    const char* code;     // stable, for reports read by programs
    ReasonStage stage;
    const char* message;  // the text of a list line's --explain and the report's "message"; "%d" is the icon size
    const char* meaning;  // what the manuals say of it
    // The message where a run takes other images than the default path's,
    // when it says something else there (null: message): with any depth
    // (--any-depth, or a format that keeps the colours), with --scale-down
    // at the sheet's own depths, and with both.
    const char* anyDepthMessage = nullptr;
    const char* scaleDownMessage = nullptr;
    const char* bothMessage = nullptr;
};

// Every reason but Usable, in the enum's order.
std::span<const ReasonRow> ReasonTable();
// The row of a reason (Usable: a row with empty texts).
const ReasonRow& ReasonRowOf(IconReason reason);

// The reason's message as it is true for a run that takes images as modes
// say ("%d" is the icon size); the default path's is message.
const char* ReasonMessage(IconReason reason, const ImageModes& modes);

// A stable identifier of the reason, for reports read by programs.
const char* ReasonCode(IconReason reason);
// How the manuals name a stage: "survey", "sheet", ...
const char* StageName(ReasonStage stage);

// Whether the survey tests for this reason: when the sheet pass finds it in a
// file the survey passed, the file has changed since. With a mode on the
// survey also checks that the image it takes is whole.
bool SurveyTestsFor(IconReason reason, bool modes = false);

}  // namespace tilora
