#pragma once

#include <vector>

#include <wx/gdicmn.h>

// Where the sheet preview opens, in screen pixels: beside the dialog on its
// right when the work area has room there, else below it, else wherever it
// covers the fewest of the dialog's buttons (then the least of the dialog).
// The result always lies within the work area: a preview larger than the
// work area comes back shrunk to it.
wxRect PlacePreview(const wxRect& workArea, const wxRect& dialog, wxSize preview, const std::vector<wxRect>& buttons);
