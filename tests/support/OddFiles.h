#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace tilora {

// File-system objects a user's folders can hold besides plain files, made so
// that they behave the same when the tests run as root (which permissions
// would not stop). Each gives the path it made; a failure ends the test
// process with a message, as a fixture that is not there proves nothing.
std::string MakeFifo(const std::string& path);
std::string MakeSymlink(const std::string& target, const std::string& path);
// A bound UNIX socket left on disk; open() refuses it.
std::string MakeSocketFile(const std::string& path);

// A file of size bytes that holds the given pieces at their offsets and
// zeros elsewhere; the zeros are a hole, not written data.
std::string MakeSparseFile(const std::string& path, uint64_t size,
                           const std::vector<std::pair<uint64_t, Bytes>>& pieces = {});

// The plain files under a folder (not following links) with their bytes,
// to show afterwards that none was changed.
std::map<std::string, Bytes> SnapshotFiles(const std::string& folder);

// True when path is a FIFO (checked without following a last link).
bool IsFifo(const std::string& path);

}  // namespace tilora
