/*
 * Converts both ways through one shared converter, which maps invalid UTF-8 bytes to private-use
 * characters and back.
 */
#include "TextConv.h"

#include <wx/strconv.h>

namespace {
const wxMBConvUTF8& Conv() {
    static const wxMBConvUTF8 conv(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conv;
}
}  // namespace

wxString ToWx(const std::string& text) {
    // The explicit length keeps zero bytes inside the text.
    return wxString(text.data(), Conv(), text.size());
}

std::string FromWx(const wxString& text) {
    const wxScopedCharBuffer bytes = text.mb_str(Conv());
    return std::string(bytes.data(), bytes.length());
}
