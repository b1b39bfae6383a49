/*
 * Decodes the icon bytes built into the program into a bundle, registering wx's ICO handler first
 * if it is missing.
 */
#include "AppIcon.h"

#include <cstddef>

#include <wx/image.h>
#include <wx/mstream.h>

extern const unsigned char kAppIconIco[];
extern const std::size_t kAppIconIcoSize;

wxIconBundle AppIconBundle() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) {
        wxImage::AddHandler(new wxICOHandler);
    }
    wxMemoryInputStream stream(kAppIconIco, kAppIconIcoSize);
    return wxIconBundle(stream, wxBITMAP_TYPE_ICO);
}
