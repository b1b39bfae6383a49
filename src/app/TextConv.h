#pragma once

#include <string>

#include <wx/string.h>

// The core speaks bytes (file names as the file system holds them, UTF-8 in
// practice); the controls speak wxString. Bytes that are no valid UTF-8 are
// carried through the controls and come back unchanged, so a folder or file
// name never changes on its way through the dialog.
wxString ToWx(const std::string& text);
std::string FromWx(const wxString& text);
