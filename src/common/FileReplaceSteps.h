#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FileReplace.h"

// The platform's steps of a replacement through a temporary file, shared by
// ReplaceFileWith and CFileReplacement (FileReplace_<platform>.cpp).
namespace tilora::replace {

// One write call is given at most this much; the stream hands its bytes on
// in pieces this large.
constexpr size_t kWriteChunk = size_t {1} << 20;

// Makes the temporary file for path. 0 with temporary set; 0 with it null
// when path is not replaced through one (a device, a pipe, a folder that
// takes no new file: ReplaceFileWith writes those); otherwise errno.
int StartTemporary(const std::string& path, std::unique_ptr<Temporary, TemporaryEnd>& temporary);
// Appends to it. 0 or errno.
int WriteTemporary(Temporary& temporary, const unsigned char* data, size_t size);
// Writes at an offset from its start, without moving where appends go. 0 or errno.
int WriteTemporaryAt(Temporary& temporary, uint64_t offset, const unsigned char* data, size_t size);
// Flushes it and renames it over the target. 0 or errno; the temporary
// file is gone either way.
int CommitTemporary(Temporary& temporary);

}  // namespace tilora::replace
