/*
 * Settles the values of one run: ValuesFor fills them row by row from the command line or the
 * stored texts, then lets the first size of the list from SizeList override the icon size.
 */
#include "CliDefaults.h"

#include "common/ParseInt.h"

using namespace tilora;

namespace {

std::optional<std::string> SizeList(const CliOptions& options, const CSettingTexts& stored) {
    if (options.Given(Setting::IconSizes)) {
        return options.Given(Setting::IconSizes);
    }
    if (!options.Given(Setting::IconSize) && !stored[Setting::IconSizes].empty()) {
        return stored[Setting::IconSizes];
    }
    return std::nullopt;
}

}  // namespace

RunValues ValuesFor(const CliOptions& options, const CSettingTexts& stored) {
    RunValues values;
    for (const SettingRow& row : SettingTable()) {
        SetSettingFromText(row, options.Given(row.setting).value_or(stored[row.setting]), values);
    }
    values.sizes = SizeList(options, stored);
    if (values.sizes) {
        // The list's first size stands for the icon size, so it is checked first.
        values.iconSize = ParseInt(values.sizes->substr(0, values.sizes->find(',')).c_str());
    }
    values.maps.headerPrefix = options.headerPrefix.value_or(values.maps.headerPrefix);
    values.maps.cssPrefix = options.cssPrefix.value_or(values.maps.cssPrefix);
    // ParseCliOptions lets through one to five digits here, so stoi cannot throw; 0 stands for no
    // --css-base.
    values.maps.cssBase = options.cssBase ? std::stoi(*options.cssBase) : 0;
    return values;
}
