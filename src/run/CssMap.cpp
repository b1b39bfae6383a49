/*
 * Writes the stylesheet for one base icon size, with the sheet of twice that size as its sharper
 * alternative when the run has one. CssText first writes the base class, then a class per shown
 * cell, then, for sheets with a gap, a media block that overrides both. Position takes a cell's
 * place from the same grid function the atlas uses, and Px turns it into CSS lengths.
 */
#include "run/CssMap.h"

#include <cstdio>

#include "run/CssNames.h"
#include "run/MapPaths.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

namespace {

// A path as a quoted CSS URL: every byte but the letters, digits and the few
// marks a path may hold as they are is percent-encoded, so no quote,
// backslash, line end, '#', '?' or ':' changes what the URL says.
std::string Url(const std::string& path) {
    // '%' is not among these, so a file name that holds "%20" is written "%2520" and the browser
    // decodes it back to the name.
    static const std::string kKept = "-._~/!$&'()*+,;=@";
    std::string url = "url(\"";
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           kKept.find(c) != std::string::npos;
        if (plain) {
            url += c;
        } else {
            char hex[4];
            // The cast to unsigned char stops a negative char from widening to eight hex digits:
            // byte 0xC3 gives "%C3", which with its terminator fills the buffer.
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            url += hex;
        }
    }
    return url + "\")";
}

// Pixels, halved when the sheet is a 2x one: 2x positions are whole or half 1x pixels.
std::string Px(int pixels, int scale = 1) {
    if (pixels == 0) {
        return "0";
    }
    std::string text = std::to_string(pixels / scale);
    if (pixels % scale != 0) {
        // Division rounds towards zero, so -33 at scale 2 gives -16 and then "-16.5px". For -1 the
        // quotient is 0 and has lost its sign, which is put back to give "-0.5px".
        text = (pixels < 0 && pixels / scale == 0 ? "-" : "") + text + ".5";
    }
    return text + "px";
}

std::string Position(int index, int columns, int32_t size, int gap, int scale) {
    const CSheetCanvas::Place place = CSheetCanvas::PlaceOf(index, columns, size, gap);
    // The offsets are negative because the background moves left and up to bring the icon into the
    // element's box.
    return Px(-place.x, scale) + " " + Px(-place.y, scale);
}

const MapSheet* SheetOfSize(const MapRun& run, int32_t size) {
    for (const MapSheet& sheet : run.sheets) {
        if (sheet.iconSize == size) {
            return &sheet;
        }
    }
    return nullptr;
}

}  // namespace

int32_t CssBaseSize(const MapRun& run, const MapOptions& options) {
    if (options.cssBase != 0) {
        return options.cssBase;
    }
    // With no base chosen and no sheet made, the run's own icon size stands in, so front() is not
    // called on an empty list.
    return run.sheets.empty() ? run.values.iconSize : run.sheets.front().iconSize;
}

std::string CssText(const MapRun& run, const MapOptions& options, const std::string& cssPath) {
    const int32_t size = CssBaseSize(run, options);
    const MapSheet* base = SheetOfSize(run, size);
    const MapSheet* twice = SheetOfSize(run, size * 2);
    // No sheet of the base size means there is nothing to point at, and the caller gets an empty
    // string.
    if (base == nullptr) {
        return std::string();
    }
    const int gap = run.values.iconGap;
    const std::string url = Url(PathFromMapTo(cssPath, base->file));
    const std::string baseClass = CssBaseClass(options.cssPrefix);
    std::string text = "@charset \"UTF-8\";\n"
                       "/* Icon classes made by tilora-cli: an element of class \"" + baseClass +
                       "\" and an icon's class shows that icon. */\n"
                       "." + baseClass + " {\n"
                       "  display: inline-block;\n"
                       "  flex-shrink: 0;\n"
                       "  width: " + Px(size) + ";\n"
                       "  height: " + Px(size) + ";\n"
                       "  background-image: " + url + ";\n";
    if (twice != nullptr && gap == 0) {
        const std::string urls = url + " 1x, " + Url(PathFromMapTo(cssPath, twice->file)) + " 2x";
        // The plain background-image above stays as the fallback: a browser drops a declaration it
        // cannot parse and uses the last one it understands.
        text += "  background-image: -webkit-image-set(" + urls + ");\n"
                "  background-image: image-set(" + urls + ");\n";
    }
    text += "  background-size: " + Px(base->width) + " " + Px(base->height) + ";\n"
            "  background-repeat: no-repeat;\n"
            "}\n";
    // Names are made from every cell, shown or not, so names[i] belongs to run.cells[i] and both
    // loops give a cell the same class.
    const std::vector<std::string> names = CssClassNames(run.cells, options.cssPrefix);
    for (size_t i = 0; i < run.cells.size(); ++i) {
        if (run.cells[i].ShownAt(size)) {
            text += "." + names[i] + " { background-position: " +
                    Position(run.cells[i].index, run.columns, size, gap, 1) + "; }\n";
        }
    }
    // This block must come after the classes: a media query adds no specificity, so the later rule
    // wins. Positions are taken on the 2x sheet and halved, so an icon 37 pixels in gets
    // "-18.5px".
    if (twice != nullptr && gap != 0) {
        // Above 1x, as image-set() chooses: at 1.25 or 1.5 the 2x sheet drawn smaller is
        // far sharper than the 1x sheet drawn larger.
        text += "@media (-webkit-min-device-pixel-ratio: 1.01), (min-resolution: 1.01dppx) {\n"
                "  ." + baseClass + " {\n"
                "    background-image: " + Url(PathFromMapTo(cssPath, twice->file)) + ";\n"
                "    background-size: " + Px(twice->width, 2) + " " + Px(twice->height, 2) + ";\n"
                "  }\n";
        for (size_t i = 0; i < run.cells.size(); ++i) {
            if (run.cells[i].ShownAt(size)) {
                text += "  ." + names[i] + " { background-position: " +
                        Position(run.cells[i].index, run.columns, size * 2, gap, 2) + "; }\n";
            }
        }
        text += "}\n";
    }
    return text;
}

}  // namespace tilora
