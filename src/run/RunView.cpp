#include "run/RunView.h"

namespace tilora {

const char* FieldName(RunField field) {
    switch (field) {
    case RunField::IconSize: return "IconSize";
    case RunField::IconGap: return "IconGap";
    case RunField::IconsPerRow: return "IconsPerRow";
    case RunField::BitmapFile: return "BitmapFile";
    case RunField::Folder: return "Folder";
    case RunField::SubFolders: return "SubFolders";
    case RunField::ReportAdded: return "ReportAdded";
    case RunField::ReportFailed: return "ReportFailed";
    case RunField::AnyDepth: return "AnyDepth";
    case RunField::ScaleDown: return "ScaleDown";
    case RunField::SheetFormat: return "SheetFormat";
    case RunField::Background: return "Background";
    case RunField::Sources: return "Sources";
    case RunField::SvgColour: return "SvgColour";
    }
    return "?";
}

const char* ListName(RunList list) { return list == RunList::Added ? "Added" : "Failed"; }

}  // namespace tilora
