#include "run/OutputClash.h"

#include <optional>

#include "common/Platform.h"
#include "run/RunSizes.h"
#include "run/RunTexts.h"
#include "run/SheetNames.h"

namespace tilora {

namespace {

struct Output {
    std::string path;
    std::string what;
    int sheetSize;  // a sheet of a run of several sizes: its size; else 0
    std::optional<FileIdentity> identity;
};

// Every file the run writes, in the order it writes them.
std::vector<Output> RunOutputs(const RunValues& values, const std::string& settingsFile,
                               const std::vector<OtherOutput>& others) {
    std::vector<Output> outputs;
    if (!settingsFile.empty()) {
        outputs.push_back({settingsFile, RunText::kTheSettingsFile, 0, std::nullopt});
    }
    const std::vector<int32_t> sizes = RunSizes(values);
    for (const int32_t size : sizes) {
        outputs.push_back({SheetFileFor(values.bitmapFile, size, sizes.size()), RunText::kTheBitmapFile,
                           sizes.size() >= 2 ? size : 0, std::nullopt});
    }
    for (const OtherOutput& other : others) {
        outputs.push_back({other.path, other.what, 0, std::nullopt});
    }
    for (Output& output : outputs) {
        output.identity = IdentifyPath(output.path);
    }
    return outputs;
}

// The refusal of the later output of two that are one file: it would replace the earlier one.
std::string Refusal(const Output& later, const Output& earlier) {
    if (later.sheetSize != 0 && earlier.sheetSize != 0) {
        return RunText::SheetWouldOverwriteSheet(later.sheetSize, earlier.sheetSize, earlier.path);
    }
    return RunText::WouldOverwriteOutput(later.what, earlier.what, earlier.path);
}

}  // namespace

std::string FindOutputClash(const RunValues& values, const std::string& settingsFile,
                            const std::vector<OtherOutput>& others, const CIconFileList& catalogue) {
    const std::vector<Output> outputs = RunOutputs(values, settingsFile, others);
    // A handful of outputs: every pair is looked at.
    for (size_t later = 1; later < outputs.size(); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (outputs[later].identity && outputs[later].identity == outputs[earlier].identity) {
                return Refusal(outputs[later], outputs[earlier]);
            }
        }
    }
    // A path where nothing is yet can be no icon file: only outputs that are
    // there cost a look at every catalogued file.
    bool anyThere = false;
    for (const Output& output : outputs) {
        anyThere = anyThere || (output.identity && output.identity->name.empty());
    }
    if (!anyThere) {
        return std::string();
    }
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        const std::string& iconPath = catalogue.GetAt(i)->m_filePath.Str();
        const std::optional<FileIdentity> icon = IdentifyFile(iconPath);
        for (const Output& output : outputs) {
            if (icon && output.identity == icon) {
                return RunText::WouldOverwriteIconFile(output.what, iconPath);
            }
        }
    }
    return std::string();
}

}  // namespace tilora
