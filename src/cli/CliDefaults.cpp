#include "CliDefaults.h"

#include "common/ParseInt.h"

using namespace tilora;

RunExtras ExtrasFor(const CliOptions& options, const CSettingTexts& stored) {
    RunExtras extras;
    if (options.Given(Setting::IconSizes)) {
        extras.sizes = options.Given(Setting::IconSizes);
    } else if (!options.Given(Setting::IconSize) && !stored[Setting::IconSizes].empty()) {
        extras.sizes = stored[Setting::IconSizes];
    }
    extras.headerFile = options.Given(Setting::HeaderFile).value_or(stored[Setting::HeaderFile]);
    extras.rcFile = options.Given(Setting::RcFile).value_or(stored[Setting::RcFile]);
    extras.cssFile = options.Given(Setting::CssFile).value_or(stored[Setting::CssFile]);
    extras.atlasFile = options.Given(Setting::AtlasFile).value_or(stored[Setting::AtlasFile]);
    extras.maps.headerPrefix = options.headerPrefix.value_or(extras.maps.headerPrefix);
    extras.maps.cssPrefix = options.cssPrefix.value_or(extras.maps.cssPrefix);
    extras.maps.cssBase = options.cssBase ? std::stoi(*options.cssBase) : 0;
    return extras;
}

void SetUpView(const CliOptions& options, const CSettingTexts& stored, CCliView& view) {
    for (const SettingRow& row : SettingTable()) {
        if (!row.control) {
            continue;  // the run takes these beside its view (RunExtras)
        }
        const std::string text = options.Given(row.setting).value_or(stored[row.setting]);
        if (row.isSwitch) {
            view.SetCheck(*row.control, ParseInt(text.c_str()));
        } else {
            view.SetText(*row.control, text);
        }
    }
}
