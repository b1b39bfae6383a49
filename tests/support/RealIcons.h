#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tilora {

// The folder of real icon files some tests also run on: TILORA_REAL_ICONS
// when set, else shared/real-icons beside the repository. The icons are
// never copied into the project; a test without them says so when skipped.
inline std::filesystem::path RealIconsFolder() {
    const char* given = std::getenv("TILORA_REAL_ICONS");
    return given != nullptr && *given != '\0'
               ? std::filesystem::path(given)
               : std::filesystem::path(TILORA_SOURCE_DIR).parent_path() / "shared" / "real-icons";
}

// Why a test that needs them is skipped.
inline std::string NoRealIcons(const std::filesystem::path& folder) {
    return "no real icons at " + folder.string() +
           ": set TILORA_REAL_ICONS to a folder of .ico files, or put shared/real-icons beside the clone";
}

}  // namespace tilora
