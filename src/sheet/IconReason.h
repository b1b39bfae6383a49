#pragma once

namespace tilora {

// Why an icon file is or is not on the sheet. The survey gives the first
// four groups; the sheet pass may give any.
enum class IconReason {
    Usable,               // the survey found an image to take, or the add step pasted it
    // Reading the file
    Unreadable,           // it could not be opened or read whole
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
    // The sheet pass
    ChangedSinceSurvey,   // the file no longer passes the survey's own checks
    NoCell,               // the sheet has no cell left for it, or its cells are of another size
};

// A stable identifier of the reason, for reports read by programs.
const char* ReasonCode(IconReason reason);

// Whether the survey tests for this reason: when the sheet pass finds it in a
// file the survey passed, the file has changed since. With a mode on the
// survey also checks that the image it takes is whole.
bool SurveyTestsFor(IconReason reason, bool modes = false);

}  // namespace tilora
