#include "run/OutputClash.h"

#include <optional>

#include "common/Platform.h"
#include "run/RunTexts.h"

namespace tilora {

namespace {

struct Output {
    const std::string& path;
    const std::string& what;
    std::optional<FileIdentity> identity;
};

}  // namespace

std::string FindOutputClash(const std::string& sheet, const std::vector<OtherOutput>& others,
                            const CIconFileList& catalogue) {
    const std::string bitmapFile = RunText::kTheBitmapFile;
    std::vector<Output> outputs {{sheet, bitmapFile, IdentifyPath(sheet)}};
    for (const OtherOutput& other : others) {
        outputs.push_back({other.path, other.what, IdentifyPath(other.path)});
        if (outputs.back().identity && outputs.back().identity == outputs.front().identity) {
            return RunText::WouldOverwriteBitmapFile(other.what, sheet);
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
