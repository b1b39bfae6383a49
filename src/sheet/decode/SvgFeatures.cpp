/*
 * Answers which features NanoSVG leaves out by walking one table: an element or property is looked
 * up to a bit, and a set of bits is turned back into codes or words. Callers OR the bits together,
 * so each row needs a bit of its own, and the table's order sets the order of the output.
 */
#include "sheet/decode/SvgFeatures.h"

#include <cstring>

namespace tilora {

namespace {

// NanoSVG draws paths, basic shapes and gradients; of the rest, these change
// what a picture shows.
const std::vector<SvgFeatureRow> kFeatures = {
    {1u << 0, "text", "text", "text tspan textPath", nullptr},
    {1u << 1, "use", "<use> references", "use", nullptr},
    {1u << 2, "image", "embedded images", "image", nullptr},
    {1u << 3, "mask", "masks", "mask", "mask"},
    {1u << 4, "clip-path", "clip paths", "clipPath", "clip-path"},
    {1u << 5, "filter", "filters", "filter", "filter"},
    {1u << 6, "style", "CSS style sheets", "style", nullptr},
    {1u << 7, "pattern", "patterns", "pattern", nullptr},
    {1u << 8, "marker", "markers", "marker", "marker"},
};

// Compares whole words, length first and case kept, so "text" does not match inside "textPath".
// After the last word there is no blank to step over, which leaves at on the NUL and ends the
// loop.
bool InWordList(const char* list, const char* word) {
    const size_t length = std::strlen(word);
    for (const char* at = list; *at != '\0';) {
        const char* end = std::strchr(at, ' ');
        const size_t size = end != nullptr ? static_cast<size_t>(end - at) : std::strlen(at);
        if (size == length && std::strncmp(at, word, length) == 0) {
            return true;
        }
        at += size + (end != nullptr ? 1 : 0);
    }
    return false;
}

}  // namespace

const std::vector<SvgFeatureRow>& SvgFeatureTable() { return kFeatures; }

uint32_t SvgElementFeature(const char* localName) {
    for (const SvgFeatureRow& row : kFeatures) {
        if (InWordList(row.elements, localName)) {
            return row.bit;
        }
    }
    return 0;
}

// A property matches whole or up to a hyphen: "marker-end" gives the marker bit, 1u << 8, while
// "markerUnits" gives 0. An empty or blank value gives 0 too.
uint32_t SvgPropertyFeature(const char* name, const char* value) {
    while (*value == ' ' || *value == '\t' || *value == '\n' || *value == '\r') {
        ++value;
    }
    if (std::strncmp(value, "none", 4) == 0 || *value == '\0') {
        return 0;
    }
    for (const SvgFeatureRow& row : kFeatures) {
        // "marker" stands for marker-start, marker-mid and marker-end too.
        if (row.property != nullptr && std::strncmp(name, row.property, std::strlen(row.property)) == 0 &&
            (name[std::strlen(row.property)] == '\0' || name[std::strlen(row.property)] == '-')) {
            return row.bit;
        }
    }
    return 0;
}

std::vector<std::string> SvgFeatureCodes(uint32_t bits) {
    std::vector<std::string> codes;
    for (const SvgFeatureRow& row : kFeatures) {
        if ((bits & row.bit) != 0) {
            codes.push_back(row.code);
        }
    }
    return codes;
}

// The words are collected first because the separator depends on which is last. Bits 0x18 give
// "masks and clip paths"; no bits give an empty string.
std::string SvgFeatureWords(uint32_t bits) {
    std::vector<const char*> words;
    for (const SvgFeatureRow& row : kFeatures) {
        if ((bits & row.bit) != 0) {
            words.push_back(row.words);
        }
    }
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        text += i == 0 ? "" : i + 1 == words.size() ? " and " : ", ";
        text += words[i];
    }
    return text;
}

}  // namespace tilora
