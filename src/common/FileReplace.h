#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/ByteSink.h"

namespace tilora {

// Who holds the target's lock (CLockedFile) while it is replaced: the caller,
// for the whole read-modify-write (the settings file), or no one, and the
// replacement takes it for its clean-up of what killed writes left, without
// waiting for it.
enum class TargetLock { TakenForCleanUp, HeldByCaller };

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
// target itself is writable, or the rename cannot put a file in its place
// (it is a mount point of its own), the target is written in place after its
// new size has been reserved, so a full disk is found before its old bytes
// are touched.
//
// A temporary file is named .<name>.tilora-tmp-<8 letters or digits>. One
// that a killed write left (SIGKILL, power loss) is removed by a later write
// of the same existing file while it holds that file's lock, once it is over
// an hour old (common/TemporaryFiles.h).
//
// Gives 0 when the file was replaced whole, otherwise the C library's error
// number (errno) of the step that failed; the temporary file is gone then.
int ReplaceFileWith(const std::string& path, const void* data, size_t size,
                    TargetLock lock = TargetLock::TakenForCleanUp);

// The file a replacement of path writes: where its chain of symbolic links
// ends, also when nothing is there yet (POSIX: a dangling link is written
// through, making the file it names), or path itself (Windows, where a
// dangling link is replaced). 0, or errno when a link cannot be read or the
// links loop.
int ReplacedPath(const std::string& path, std::string& end);

// The target opened (created, or emptied) and written where it is, with no
// temporary file: for what cannot be replaced (a device, a pipe), and for
// what cannot be opened, so that the open's own error is the one reported.
// 0 or errno.
int WriteDirectly(const std::string& path, const void* data, size_t size);

namespace replace {
struct Temporary;
struct TemporaryEnd {
    void operator()(Temporary* temporary) const;
};
}  // namespace replace

// ReplaceFileWith for bytes that come in pieces (an encoder's output), so
// that they are never held whole: the temporary file is made at once and
// takes them as they come, appended or at their places. Commit flushes it and renames it over the target
// exactly as ReplaceFileWith does. Where the target is not replaced through a
// temporary file (a device, a pipe, a folder that takes no new file) the
// bytes are collected instead and handed to ReplaceFileWith on Commit, so
// those cases keep their own safety. The first failure sticks: later writes
// do nothing and Commit gives it. Not committed (abandoned, failed or
// destroyed), the temporary file is removed and the target left as it was.
class CFileReplacement final : public CByteSink {
public:
    explicit CFileReplacement(const std::string& path);
    ~CFileReplacement() override;
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // 0, or errno of the first failure so far.
    int Write(const void* data, size_t size) override;
    int WriteAt(uint64_t offset, const void* data, size_t size) override;
    // Whether the bytes are collected in memory, to be written at Commit
    // (the target is not replaced through a temporary file).
    bool Collects() const { return !m_temporary && m_error == 0 && !m_ended; }
    // 0 when the file was replaced whole, otherwise errno; once only.
    int Commit();
    // Leaves the target as it was; the error, if none yet, becomes error.
    void Abandon(int error);
    int Error() const { return m_error; }

private:
    int FlushPending();

    std::string m_path;
    std::unique_ptr<replace::Temporary, replace::TemporaryEnd> m_temporary;  // null: the bytes are collected
    bool m_targetExists = false;  // an existing target, which may be written in place should the rename fail
    std::vector<unsigned char> m_pending;  // not yet in the temporary file, or all of them when collected
    uint64_t m_end = 0;     // the file's size so far: where appends go
    uint64_t m_fileEnd = 0;  // once bytes were placed: how far the temporary file holds written bytes
    bool m_placed = false;  // bytes were written at their places, so appends must be too
    int m_error = 0;
    bool m_ended = false;
};

}  // namespace tilora
