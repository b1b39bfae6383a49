#pragma once

#include <string>

// Whether a sheet just written holds another kind of image than the end of
// its name says: a PNG in "x.bmp", a BMP in "X.PNG". A program that goes by
// the name would misread such a file. Names that end otherwise, or in no
// extension, are the user's to choose. Gives the warning for stderr, or the
// empty text.
std::string MisnamedSheetWarning(const std::string& path);
