#pragma once

#include <string>

// Why the icon folder could not be searched, as the system's error number;
// 0 when it can be read (it then just holds no icon file).
int FolderError(const std::string& folder);
