/*
 * Forwards the folder question to the catalogue's listing code unchanged.
 */
#include "Diagnostics.h"

#include "catalogue/FolderListing.h"

int FolderError(const std::string& folder) { return tilora::FolderListingError(folder); }
