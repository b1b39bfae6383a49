#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/FileReplace.h"

// The platform's steps of a replacement (FileReplace_<platform>.cpp). Which
// step follows which, and which fallback applies when, is decided once for
// every platform in FileReplace.cpp.
namespace tilora::replace {

// One write call is given at most this much; the stream hands its bytes on
// in pieces this large.
constexpr size_t kWriteChunk = size_t {1} << 20;

// How a target is written.
enum class Route {
    Temporary,  // through a temporary file beside it, which Prepare has made
    Direct,     // opened and written where it is (WriteDirectly): a device, a pipe, a name that is no file
    Failed,     // a step failed; error says which
};

// What Prepare found.
struct Prepared {
    Route route = Route::Failed;
    int error = 0;             // errno of the step that failed
    bool exists = false;       // the target is there, a regular file, and open for writing in place
    bool noTemporary = false;  // the folder took no new file
};

std::unique_ptr<Temporary, TemporaryEnd> NewTemporary();

// Looks at what path names, follows its links, opens an existing target for
// writing (so that a file the user may not write is refused rather than
// replaced through its folder) and makes the temporary file beside it, with
// the target's mode.
Prepared Prepare(const std::string& path, Temporary& t);
// The target's path, links followed, once Prepare has made the temporary file.
std::string TargetOf(const Temporary& t);
// Appends to the temporary file. 0 or errno.
int WriteTemporary(Temporary& t, const unsigned char* data, size_t size);
// Writes at an offset from its start, without moving where appends go. 0 or errno.
int WriteTemporaryAt(Temporary& t, uint64_t offset, const unsigned char* data, size_t size);
// Flushes the temporary file, closes it and renames it over the target.
// 0 or errno; on failure the temporary file is still there, closed.
int RenameOver(Temporary& t);
// The temporary file's bytes, read back whole after a failed RenameOver.
int ReadTemporary(Temporary& t, std::vector<unsigned char>& bytes);
// Removes the temporary file unless it was renamed over the target.
void RemoveTemporary(Temporary& t);
// Rewrites the existing target where it is: its new size reserved first, so
// that a full disk or a size limit is met while the old bytes are whole, and
// the old bytes put back should a later step fail. 0 or errno.
int WriteInPlace(Temporary& t, const unsigned char* data, size_t size);

}  // namespace tilora::replace
