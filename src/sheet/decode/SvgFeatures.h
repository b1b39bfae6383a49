#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tilora {

// What NanoSVG leaves out of a drawing, each as one bit of
// CIconFileInfo::m_notDrawn. A document that uses any of them is still
// drawn, and the run says which it left out, so that nobody ships a
// half-drawn icon unknowingly.
struct SvgFeatureRow {
    uint32_t bit;
    const char* code;      // for reports read by programs: "mask"
    const char* words;     // as the diagnostics name it: "masks"
    const char* elements;  // the elements that use it, separated by blanks
    const char* property;  // the attribute or style property that uses it, or null
};

// The table, in the order diagnostics name the features.
const std::vector<SvgFeatureRow>& SvgFeatureTable();
// The feature an element (its local name, without a namespace prefix) uses; 0 for none.
uint32_t SvgElementFeature(const char* localName);
// The feature an attribute or style property uses with that value; 0 for
// none ("none" as its value uses nothing).
uint32_t SvgPropertyFeature(const char* name, const char* value);
// The features' codes, in table order.
std::vector<std::string> SvgFeatureCodes(uint32_t bits);
// The features in words: "text, masks and filters".
std::string SvgFeatureWords(uint32_t bits);

}  // namespace tilora
