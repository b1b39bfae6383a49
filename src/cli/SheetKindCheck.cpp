#include "SheetKindCheck.h"

#include <string_view>

#include "CliTexts.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "common/WholeFile.h"

using namespace tilora;

namespace {

// The kinds of image file a sheet can be, by the extension that names them
// and the bytes they start with.
struct ImageKind {
    const char* extension;  // lower case
    const char* word;
    std::string_view signature;
};

constexpr ImageKind kKinds[] = {
    {".bmp", "BMP", "BM"},
    {".png", "PNG", std::string_view("\x89PNG\r\n\x1a\n", 8)},
};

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

// The first bytes of a regular file; empty for anything else (a pipe is
// never opened, it would wait for a writer).
std::string FirstBytes(const std::string& path, uint32_t count) {
    if (KindOfPath(path) != FileKind::Regular) {
        return std::string();
    }
    CTextFile file;
    std::string bytes(count, '\0');
    uint32_t read = 0;
    if (!file.Open(path.c_str(), Disposition::OpenExisting, false) || !file.Read(bytes.data(), count, &read)) {
        return std::string();
    }
    bytes.resize(read);
    return bytes;
}

}  // namespace

std::string MisnamedSheetWarning(const std::string& path) {
    const std::string extension = ExtensionOf(path);
    const ImageKind* named = nullptr;
    for (const ImageKind& kind : kKinds) {
        named = extension == kind.extension ? &kind : named;
    }
    if (named == nullptr) {
        return std::string();
    }
    const std::string start = FirstBytes(path, 8);
    for (const ImageKind& kind : kKinds) {
        if (&kind != named && std::string_view(start).substr(0, kind.signature.size()) == kind.signature) {
            return CliText::MisnamedSheet(path, kind.word, path.substr(path.size() - extension.size()));
        }
    }
    return std::string();
}
