#include "sheet/IconReason.h"

namespace tilora {

const char* ReasonCode(IconReason reason) {
    switch (reason) {
    case IconReason::Usable: return "usable";
    case IconReason::Unreadable: return "unreadable";
    case IconReason::TooLarge: return "too-large";
    case IconReason::NoMemory: return "no-memory";
    case IconReason::NotAnIcon: return "not-an-icon";
    case IconReason::DirectoryPastEnd: return "directory-past-end";
    case IconReason::ImagePastEnd: return "image-past-end";
    case IconReason::ImageHeaderPastEnd: return "image-header-past-end";
    case IconReason::NoImageOfSize: return "no-image-of-size";
    case IconReason::ImageDataPastEnd: return "image-data-past-end";
    case IconReason::ImageTooLarge: return "image-too-large";
    case IconReason::PngPastEnd: return "png-past-end";
    case IconReason::PngSizeMismatch: return "png-size-mismatch";
    case IconReason::PngUndecodable: return "png-undecodable";
    case IconReason::ChangedSinceSurvey: return "changed-since-survey";
    case IconReason::NoCell: return "no-cell";
    }
    return "unknown";
}

bool SurveyTestsFor(IconReason reason, bool modes) {
    switch (reason) {
    case IconReason::ImageDataPastEnd:
    case IconReason::ImageTooLarge:
    case IconReason::PngPastEnd:
    case IconReason::PngSizeMismatch:
    case IconReason::PngUndecodable:
        return modes;
    case IconReason::NotAnIcon:
    case IconReason::DirectoryPastEnd:
    case IconReason::ImagePastEnd:
    case IconReason::ImageHeaderPastEnd:
    case IconReason::NoImageOfSize:
        return true;
    default:
        return false;
    }
}

}  // namespace tilora
