#include "common/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "common/FileReplaceSteps.h"
#include "common/TemporaryFiles.h"
#include "common/TextFile.h"
#include "common/WholeFile.h"

// How a file is replaced, the same on every platform: which route a target
// takes and which fallback applies when. The steps themselves are the
// platform's (FileReplace_<platform>.cpp).
namespace tilora {

namespace {

// A target the rename cannot replace but that may be written where it is:
// its folder takes no new file, or it is a mount point of its own (EBUSY),
// or on another file system than its folder (EXDEV).
bool InPlaceInstead(bool targetExists, bool noTemporary, int error) {
    return error != 0 && targetExists && (noTemporary || error == EXDEV || error == EBUSY);
}

// What killed writes of an existing target left beside it goes, under the
// target's lock: the caller's, or one taken for this step alone when no
// other holder has it (a writer that holds it may be one of ours at work).
void CleanUp(const std::string& path, const replace::Temporary& t, TargetLock lock) {
    if (lock == TargetLock::HeldByCaller) {
        RemoveStaleTemporaries(replace::TargetOf(t));
        return;
    }
    CLockedFile locked;
    if (!locked.Open(path, LockWait::No).Failed()) {
        RemoveStaleTemporaries(replace::TargetOf(t));
    }
}

// The bytes written in place once the temporary file could not take the
// target's place. The temporary file goes first: on a full disk its room is
// what the target may need.
int WriteInPlaceInstead(replace::Temporary& t, const unsigned char* bytes, size_t size) {
    replace::RemoveTemporary(t);
    return replace::WriteInPlace(t, bytes, size);
}

}  // namespace

int WriteDirectly(const std::string& path, const void* data, size_t size) {
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::CreateAlways, true) ||
        !file.Write(data, static_cast<int>(size))) {
        return file.LastError();
    }
    return 0;
}

int ReplaceFileWith(const std::string& path, const void* data, size_t size, TargetLock lock) {
    const auto t = replace::NewTemporary();
    const replace::Prepared prepared = replace::Prepare(path, *t);
    if (prepared.route == replace::Route::Direct) {
        return WriteDirectly(path, data, size);
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    int error = prepared.error;
    if (prepared.route == replace::Route::Temporary) {
        if (prepared.exists) {
            CleanUp(path, *t, lock);
        }
        error = replace::WriteTemporary(*t, bytes, size);
        if (error == 0) {
            error = replace::RenameOver(*t);
        }
    }
    if (!InPlaceInstead(prepared.exists, prepared.noTemporary, error)) {
        return error;  // the temporary file goes with t
    }
    return WriteInPlaceInstead(*t, bytes, size);
}

CFileReplacement::CFileReplacement(const std::string& path) : m_path(path) {
    auto t = replace::NewTemporary();
    const replace::Prepared prepared = replace::Prepare(path, *t);
    m_targetExists = prepared.exists;
    switch (prepared.route) {
    case replace::Route::Temporary:
        if (prepared.exists) {
            CleanUp(path, *t, TargetLock::TakenForCleanUp);
        }
        m_temporary = std::move(t);
        break;
    case replace::Route::Direct:
        break;  // collected, and written by ReplaceFileWith on Commit
    case replace::Route::Failed:
        // Collected too where ReplaceFileWith writes in place instead.
        if (!InPlaceInstead(prepared.exists, prepared.noTemporary, prepared.error)) {
            m_error = prepared.error;
        }
        break;
    }
}

CFileReplacement::~CFileReplacement() = default;

int CFileReplacement::FlushPending() {
    if (m_error == 0 && m_temporary && !m_pending.empty()) {
        m_error = replace::WriteTemporary(*m_temporary, m_pending.data(), m_pending.size());
        m_pending.clear();
    }
    if (m_error != 0) {
        Abandon(m_error);
    }
    return m_error;
}

int CFileReplacement::WriteAt(uint64_t offset, const void* data, size_t size) {
    if (m_ended || m_error != 0) {
        return m_error != 0 ? m_error : EINVAL;
    }
    // Offsets are signed 64-bit numbers to the system on both platforms.
    constexpr uint64_t kMaxEnd = static_cast<uint64_t>(INT64_MAX);
    if (size > kMaxEnd || offset > kMaxEnd - size) {
        Abandon(EFBIG);
        return m_error;
    }
    try {
        if (!m_temporary) {
            if (offset + size > m_pending.max_size()) {
                Abandon(EFBIG);
                return m_error;
            }
            if (m_pending.size() < offset + size) {
                m_pending.resize(static_cast<size_t>(offset + size));
            }
            std::copy_n(static_cast<const unsigned char*>(data), size, m_pending.begin() + static_cast<ptrdiff_t>(offset));
        } else if (FlushPending() == 0) {
            if (!m_placed) {
                m_fileEnd = m_end;  // every byte appended so far
            }
            m_error = replace::WriteTemporaryAt(*m_temporary, offset, static_cast<const unsigned char*>(data), size);
            if (m_error != 0) {
                Abandon(m_error);
            } else if (size > 0) {
                m_fileEnd = std::max(m_fileEnd, offset + size);
            }
        }
    } catch (const std::bad_alloc&) {
        Abandon(ENOMEM);
    }
    m_placed = true;
    m_end = std::max(m_end, offset + size);
    return m_error;
}

int CFileReplacement::Write(const void* data, size_t size) {
    if (m_ended || m_error != 0) {
        return m_error != 0 ? m_error : EINVAL;
    }
    if (m_placed) {
        return WriteAt(m_end, data, size);
    }
    m_end += size;
    const auto* bytes = static_cast<const unsigned char*>(data);
    try {
        // Pieces are gathered so that the file is written in large ones.
        while (size > 0) {
            const size_t piece =
                m_temporary ? std::min(size, replace::kWriteChunk - std::min(m_pending.size(), replace::kWriteChunk))
                            : size;
            m_pending.insert(m_pending.end(), bytes, bytes + piece);
            bytes += piece;
            size -= piece;
            if (m_temporary && m_pending.size() >= replace::kWriteChunk && FlushPending() != 0) {
                return m_error;
            }
        }
    } catch (const std::bad_alloc&) {
        Abandon(ENOMEM);
    }
    return m_error;
}

int CFileReplacement::Commit() {
    if (m_ended || m_error != 0) {
        return m_error != 0 ? m_error : EINVAL;
    }
    if (!m_temporary) {
        m_error = ReplaceFileWith(m_path, m_pending.data(), m_pending.size());
    } else if (FlushPending() == 0) {
        // An empty write placed past the end still makes the file that long,
        // as it does the bytes collected in memory.
        if (m_placed && m_fileEnd < m_end) {
            const unsigned char zero = 0;
            m_error = replace::WriteTemporaryAt(*m_temporary, m_end - 1, &zero, 1);
        }
        if (m_error == 0) {
            m_error = replace::RenameOver(*m_temporary);
        }
        if (InPlaceInstead(m_targetExists, false, m_error)) {
            // The bytes are in the temporary file only: read back, they go
            // where ReplaceFileWith would have written them.
            std::vector<unsigned char> bytes;
            try {
                if (replace::ReadTemporary(*m_temporary, bytes) == 0) {
                    m_error = WriteInPlaceInstead(*m_temporary, bytes.data(), bytes.size());
                }
            } catch (const std::bad_alloc&) {
                m_error = ENOMEM;
            }
        }
    }
    m_ended = true;
    m_temporary.reset();
    std::vector<unsigned char>().swap(m_pending);
    return m_error;
}

void CFileReplacement::Abandon(int error) {
    if (m_error == 0) {
        m_error = error;
    }
    m_ended = true;
    m_temporary.reset();
    std::vector<unsigned char>().swap(m_pending);
}

}  // namespace tilora
