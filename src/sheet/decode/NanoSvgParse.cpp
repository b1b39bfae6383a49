// Parsing an SVG document with NanoSVG's own XML reader and SVG parser, its
// element callbacks wrapped: the wrapper reads the root's size, notes what
// NanoSVG leaves out, gives currentColor its colour, and counts what the
// parser builds against sheet/decode/SvgLimits.h, stopping it at the first limit.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#define NANOSVG_IMPLEMENTATION
#include "sheet/decode/NanoSvg.h"
#include "sheet/decode/SvgDocument.h"
#include "sheet/decode/SvgFeatures.h"
#include "sheet/decode/SvgLimits.h"

namespace tilora {

namespace {

using namespace nsvg;

struct ParseState {
    NSVGparser* parser = nullptr;
    char colour[8] = {};  // currentColor as "#RRGGBB"
    uint32_t notDrawn = 0;
    size_t elements = 0;
    size_t gradients = 0;
    size_t stops = 0;
    size_t paths = 0;
    size_t points = 0;
    NSVGshape* counted = nullptr;  // the last shape whose paths are counted
    bool first = true;
    bool rootIsSvg = false;
    bool rootHasSize = false;
    const char* over = nullptr;  // the limit passed
    std::vector<std::string> values;
    std::vector<const char*> attributes;
};

const char* LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon != nullptr ? colon + 1 : name;
}

bool IsCurrentColor(const char* value, const char* end) {
    while (value < end && std::isspace(static_cast<unsigned char>(*value))) {
        ++value;
    }
    while (end > value && std::isspace(static_cast<unsigned char>(end[-1]))) {
        --end;
    }
    static const char kWord[] = "currentcolor";
    if (static_cast<size_t>(end - value) != sizeof kWord - 1) {
        return false;
    }
    for (size_t i = 0; i < sizeof kWord - 1; ++i) {
        if (std::tolower(static_cast<unsigned char>(value[i])) != kWord[i]) {
            return false;
        }
    }
    return true;
}

bool TakesColour(const std::string& name) { return name == "fill" || name == "stroke" || name == "stop-color"; }

// A style attribute's declarations with each currentColor colour replaced,
// and what it uses of the features NanoSVG leaves out.
std::string StyleWithColour(const char* style, const char* colour, uint32_t& notDrawn) {
    std::string out;
    for (const char* at = style; *at != '\0';) {
        const char* end = std::strchr(at, ';');
        if (end == nullptr) {
            end = at + std::strlen(at);
        }
        const char* colon = static_cast<const char*>(std::memchr(at, ':', static_cast<size_t>(end - at)));
        std::string declaration(at, end);
        if (colon != nullptr) {
            std::string name(at, colon);
            while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) {
                name.pop_back();
            }
            name.erase(0, name.find_first_not_of(" \t\r\n"));
            notDrawn |= SvgPropertyFeature(name.c_str(), std::string(colon + 1, end).c_str());
            if (TakesColour(name) && IsCurrentColor(colon + 1, end)) {
                declaration = name + ":" + colour;
            }
        }
        out += declaration;
        if (*end == ';') {
            out += ';';
            ++end;
        }
        at = end;
    }
    return out;
}

// The element's attributes as NanoSVG is to see them.
const char** Attributes(ParseState& s, const char** attr) {
    s.values.clear();
    s.attributes.clear();
    for (size_t i = 0; attr[i] != nullptr; i += 2) {
        s.values.emplace_back(attr[i + 1]);
        const char* value = attr[i + 1];
        s.notDrawn |= SvgPropertyFeature(attr[i], value);
        if (std::strcmp(attr[i], "style") == 0) {
            s.values.back() = StyleWithColour(value, s.colour, s.notDrawn);
        } else if (TakesColour(attr[i]) && IsCurrentColor(value, value + std::strlen(value))) {
            s.values.back() = s.colour;
        }
    }
    for (size_t i = 0; attr[i] != nullptr; i += 2) {
        s.attributes.push_back(attr[i]);
        s.attributes.push_back(s.values[i / 2].c_str());
    }
    s.attributes.push_back(nullptr);
    s.attributes.push_back(nullptr);
    return s.attributes.data();
}

// Counts the shapes the parser added since the last count.
void CountShapes(ParseState& s) {
    NSVGshape* shape = s.counted != nullptr ? s.counted->next : s.parser->image->shapes;
    for (; shape != nullptr; shape = shape->next) {
        for (NSVGpath* path = shape->paths; path != nullptr; path = path->next) {
            ++s.paths;
            s.points += static_cast<size_t>(path->npts);
        }
        s.counted = shape;
    }
    if (s.paths > svglimit::kMostPaths) {
        s.over = "more than 20,000 paths";
    } else if (s.points > svglimit::kMostPoints) {
        s.over = "more than 500,000 points";
    }
}

void Start(void* ud, const char* el, const char** attr) {
    ParseState& s = *static_cast<ParseState*>(ud);
    if (s.over != nullptr) {
        return;
    }
    if (++s.elements > svglimit::kMostElements) {
        s.over = "more than 50,000 elements";
        return;
    }
    const char* local = LocalName(el);
    if (std::strcmp(local, "linearGradient") == 0 || std::strcmp(local, "radialGradient") == 0) {
        if (++s.gradients > svglimit::kMostGradients) {
            s.over = "more than 256 gradients";
            return;
        }
    } else if (std::strcmp(local, "stop") == 0 && ++s.stops > svglimit::kMostStops) {
        s.over = "more than 4,096 gradient stops";
        return;
    }
    s.notDrawn |= SvgElementFeature(local);
    nsvg__startElement(s.parser, el, Attributes(s, attr));
    if (s.first) {
        s.first = false;
        s.rootIsSvg = std::strcmp(el, "svg") == 0;
        const NSVGparser& p = *s.parser;
        s.rootHasSize = (p.viewWidth > 0 && p.viewHeight > 0) || (p.image->width > 0 && p.image->height > 0);
    }
    CountShapes(s);
}

void End(void* ud, const char* el) {
    ParseState& s = *static_cast<ParseState*>(ud);
    if (s.over == nullptr) {
        nsvg__endElement(s.parser, el);
    }
}

void Content(void* ud, const char* text) {
    ParseState& s = *static_cast<ParseState*>(ud);
    if (s.over == nullptr) {
        nsvg__content(s.parser, text);
    }
}

}  // namespace

CSvgDocument::~CSvgDocument() { Free(); }

void CSvgDocument::Free() {
    nsvgDelete(static_cast<NSVGimage*>(m_image));
    m_image = nullptr;
}

IconReason CSvgDocument::Parse(std::span<const uint8_t> bytes, uint32_t currentColour) {
    Free();
    m_detail = nullptr;
    m_notDrawn = 0;
    m_width = m_height = 0;
    // NanoSVG reads text up to its NUL and writes into it: a copy of its own.
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.find('\0') != std::string::npos) {
        m_detail = "it holds a NUL byte: no text";
        return IconReason::SvgUnparsable;
    }
    NSVGparser* parser = nsvg__createParser();
    if (parser == nullptr) {
        throw std::bad_alloc();
    }
    parser->dpi = 96.0f;
    ParseState state;
    state.parser = parser;
    std::snprintf(state.colour, sizeof state.colour, "#%06X", static_cast<unsigned>(currentColour & 0xFFFFFF));
    // As nsvgParse, with the callbacks wrapped.
    nsvg__parseXML(text.data(), Start, End, Content, &state);
    // Gradients are resolved once every definition is read, and a paint
    // left unresolved becomes none: a document stopped at a limit gets this
    // too, so that no shape keeps a paint of no type.
    nsvg__createGradients(parser);
    nsvg__scaleToViewbox(parser, "px");
    NSVGimage* image = parser->image;
    parser->image = nullptr;
    nsvg__deleteParser(parser);
    m_image = image;
    m_notDrawn = state.notDrawn;
    if (!state.rootIsSvg) {
        m_detail = "its first element is not <svg>";
        return IconReason::SvgUnparsable;
    }
    if (state.over != nullptr) {
        m_detail = state.over;
        return IconReason::SvgTooComplex;
    }
    m_width = image != nullptr ? image->width : 0;
    m_height = image != nullptr ? image->height : 0;
    if (!state.rootHasSize || !std::isfinite(m_width) || !std::isfinite(m_height) || m_width <= 0 || m_height <= 0) {
        return IconReason::SvgNoSize;
    }
    return IconReason::Usable;
}

}  // namespace tilora
