#pragma once

#include <wx/iconbndl.h>

// The application icon, 32 x 32 and 16 x 16 in 16 colours, read from the
// .ico file built into the program.
wxIconBundle AppIconBundle();
