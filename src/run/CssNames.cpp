/*
 * Turns icon paths into CSS class names. Each cell gets a plain name from its file stem and a
 * qualified one that includes its folders; UniqueNames receives both lists, with the base class's
 * name ruled out. ClassPart cleans the text and FullName adds the prefix and mends a bad start.
 * IsCssPrefix tests a prefix for the same bad starts that FullName mends.
 */
#include "run/CssNames.h"

#include <cstdio>

#include "common/Platform.h"
#include "common/Utf8.h"
#include "run/UniqueNames.h"

namespace tilora {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '-';
}

// Code points a browser takes into a class name but a reader could not see
// or would misread: C1 controls, blanks, zero-width and direction marks.
bool IsHidden(uint32_t point) {
    // ClassPart handles bytes below 0x80 before it asks, so the first test in effect covers 0x80
    // to 0xA0, the no-break space included.
    return point < 0xA1 || point == 0xAD || point == 0x1680 || (point >= 0x2000 && point <= 0x200F) ||
           (point >= 0x2028 && point <= 0x202F) || (point >= 0x205F && point <= 0x206F) || point == 0x3000 ||
           point == 0xFEFF;
}

// The text as the part of a class name: see CssClassNames.
std::string ClassPart(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            out += IsNameCharacter(c) ? (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) : '-';
            ++i;
            continue;
        }
        uint32_t point = 0;
        const size_t length = Utf8SequenceAt(text, i, &point);
        // Length 0 marks a byte that starts no valid sequence. Only that byte is consumed, so
        // decoding resumes at the next one.
        if (length == 0) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "-x%02x-", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += hex;
            ++i;
            continue;
        }
        out += IsHidden(point) ? std::string("-") : text.substr(i, length);
        i += length;
    }
    std::string squeezed;
    // Drops a '-' at the start or after another: "Save (2)" has become "save--2-", which squeezes
    // to "save-2-" and loses its last '-' below.
    for (const char c : out) {
        if (c == '-' && (squeezed.empty() || squeezed.back() == '-')) {
            continue;
        }
        squeezed += c;
    }
    while (!squeezed.empty() && squeezed.back() == '-') {
        squeezed.pop_back();
    }
    return squeezed;
}

std::string FullName(const std::string& prefix, const std::string& part) {
    // A stem of nothing but marks leaves an empty part; "icon" stands in, so name[0] exists even
    // with an empty prefix.
    std::string name = prefix + (part.empty() ? "icon" : part);
    if (IsDigit(name[0]) || (name.size() > 1 && name[0] == '-' && IsDigit(name[1]))) {
        // A CSS identifier cannot start with a digit, or with '-' and a digit: with no prefix,
        // "3d" becomes "icon-3d".
        name = "icon-" + name;
    }
    return name;
}

}  // namespace

std::vector<std::string> CssClassNames(const std::vector<MapCell>& cells, const std::string& prefix) {
    std::vector<std::string> plain;
    std::vector<std::string> qualified;
    for (const MapCell& cell : cells) {
        std::string folders;
        std::string stem;
        SplitCellPath(cell.relativePath, folders, stem);
        plain.push_back(FullName(prefix, ClassPart(stem)));
        qualified.push_back(FullName(prefix, ClassPart(folders + stem)));
    }
    const std::string base = CssBaseClass(prefix);
    return UniqueNames(
        plain, qualified, [&](const std::string& name) { return name == base; }, "-");
}

std::string CssBaseClass(const std::string& prefix) {
    std::string base = prefix;
    // A prefix made only of these marks, such as "--", is stripped to nothing and falls back to
    // "icon".
    while (!base.empty() && (base.back() == '-' || base.back() == '_')) {
        base.pop_back();
    }
    return base.empty() ? std::string("icon") : base;
}

bool IsCssPrefix(const std::string& prefix) {
    for (const char c : prefix) {
        if (!IsNameCharacter(c)) {
            return false;
        }
    }
    return prefix.empty() || !(IsDigit(prefix[0]) || (prefix.size() > 1 && prefix[0] == '-' && IsDigit(prefix[1])));
}

}  // namespace tilora
