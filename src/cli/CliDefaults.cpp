#include "CliDefaults.h"

using namespace tilora;

void LoadStoredDefaults(CSettingsFile& settings, CliDefaults& defaults) {
    int iconSize = 0;
    int iconGap = 0;
    int iconsPerRow = 0;
    settings.ReadOptions(iconSize, iconGap, iconsPerRow, defaults.reportAdded, defaults.reportFailed,
                         defaults.subFolders);
    defaults.iconSize = std::to_string(iconSize);
    defaults.iconGap = std::to_string(iconGap);
    defaults.iconsPerRow = std::to_string(iconsPerRow);
    settings.ReadModes(defaults.anyDepth, defaults.scaleDown);
    SheetFormat format;
    uint32_t background = kDefaultBackground;
    settings.ReadSheetFormat(format, background);
    defaults.format = SheetFormatName(format);
    defaults.background = ColourText(background);
    settings.ReadBitmapFile(defaults.bitmapFile);
    settings.ReadLastDirectory(defaults.folder);
    settings.ReadSizeListAndHeader(defaults.sizes, defaults.headerFile);
    settings.ReadMapFiles(defaults.rcFile, defaults.cssFile, defaults.atlasFile);
}

RunExtras ExtrasFor(const CliOptions& options, const CliDefaults& defaults) {
    RunExtras extras;
    if (options.sizes) {
        extras.sizes = options.sizes;
    } else if (!options.iconSize && !defaults.sizes.empty()) {
        extras.sizes = defaults.sizes;
    }
    extras.headerFile = options.headerFile.value_or(defaults.headerFile);
    extras.rcFile = options.rcFile.value_or(defaults.rcFile);
    extras.cssFile = options.cssFile.value_or(defaults.cssFile);
    extras.atlasFile = options.atlasFile.value_or(defaults.atlasFile);
    extras.maps.headerPrefix = options.headerPrefix.value_or(extras.maps.headerPrefix);
    extras.maps.cssPrefix = options.cssPrefix.value_or(extras.maps.cssPrefix);
    extras.maps.cssBase = options.cssBase ? std::stoi(*options.cssBase) : 0;
    return extras;
}

void SetUpView(const CliOptions& options, const CliDefaults& defaults, CCliView& view) {
    view.SetText(RunField::IconSize, options.iconSize.value_or(defaults.iconSize));
    view.SetText(RunField::IconGap, options.iconGap.value_or(defaults.iconGap));
    view.SetText(RunField::IconsPerRow, options.iconsPerRow.value_or(defaults.iconsPerRow));
    const auto check = [](const std::optional<bool>& given, int stored) { return given ? (*given ? 1 : 0) : stored; };
    view.SetCheck(RunField::SubFolders, check(options.subFolders, defaults.subFolders));
    view.SetCheck(RunField::ReportAdded, check(options.reportAdded, defaults.reportAdded));
    view.SetCheck(RunField::ReportFailed, check(options.reportFailed, defaults.reportFailed));
    view.SetCheck(RunField::AnyDepth, check(options.anyDepth, defaults.anyDepth));
    view.SetCheck(RunField::ScaleDown, check(options.scaleDown, defaults.scaleDown));
    view.SetText(RunField::SheetFormat, options.format.value_or(defaults.format));
    view.SetText(RunField::Background, options.background.value_or(defaults.background));
    const auto& args = options.positional;
    view.SetText(RunField::Folder, args.size() >= 1 ? args[0] : defaults.folder);
    view.SetText(RunField::BitmapFile, args.size() >= 2 ? args[1] : defaults.bitmapFile);
}
