#include "SheetKindCheck.h"

#include "CliTexts.h"
#include "common/Platform.h"
#include "sheet/SheetFormat.h"

using namespace tilora;

namespace {

// The extension of the file's own name in ASCII lower case: from its last dot,
// not a leading one ("/tmp/.sheet" has none); empty when there is none.
std::string ExtensionOf(const std::string& path) {
    size_t nameStart = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsPathSeparator(path[i])) {
            nameStart = i + 1;
        }
    }
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) {
        return std::string();
    }
    std::string extension = path.substr(dot);
    for (char& c : extension) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extension;
}

}  // namespace

std::string MisnamedSheetWarning(const std::string& path) {
    const std::string extension = ExtensionOf(path);
    const SheetFileType* named = nullptr;
    for (const SheetFileType& type : SheetFileType::All()) {
        named = extension == type.extension ? &type : named;
    }
    if (named == nullptr) {
        return std::string();
    }
    const SheetFileType* held = SheetFileType::OfFile(path);
    if (held == nullptr || held == named) {
        return std::string();
    }
    return CliText::MisnamedSheet(path, held->word, path.substr(path.size() - extension.size()));
}
