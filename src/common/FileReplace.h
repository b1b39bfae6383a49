#pragma once

#include <cstddef>
#include <string>

namespace tilora {

// Every file the program writes (the sheet, the JSON report, the settings
// file) reaches the disk through here, so that a failure at any step (a full
// disk, a killed process, a second run at the same time) leaves the file the
// user had exactly as it was.
//
// The bytes go to a temporary file in the target's own folder, are flushed to
// the disk, and the temporary file is then renamed over the target (rename
// on POSIX, ReplaceFileW / MoveFileExW on Windows): a reader sees the old
// file or the new one, never a mix, and of two writers at once the last
// rename wins. An existing target keeps its permissions; a symbolic link
// stays a link and the file it points to is replaced. A target that is no
// regular file (a device, a pipe) is written in place, as such a thing
// cannot be replaced. Where the folder takes no temporary file but the
// target itself is writable, the target is written in place after its new
// size has been reserved, so a full disk is found before its old bytes are
// touched.
//
// Gives 0 when the file was replaced whole, otherwise the C library's error
// number (errno) of the step that failed; the temporary file is gone then.
int ReplaceFileWith(const std::string& path, const void* data, size_t size);

// The way every output was written before it was replaced whole: opened
// (created, or emptied) and written where it is. What cannot be replaced (a
// device, a pipe) still goes this way, and so does what cannot be opened, so
// that it fails as it always did. 0 or errno.
int WriteInPlaceAsBefore(const std::string& path, const void* data, size_t size);

}  // namespace tilora
