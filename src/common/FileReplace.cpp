#include "common/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "common/FileReplaceSteps.h"
#include "common/TextFile.h"

// The parts of replacing a file every platform shares; the system calls are
// in FileReplace_<platform>.cpp.
namespace tilora {

int WriteInPlaceAsBefore(const std::string& path, const void* data, size_t size) {
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::CreateAlways, true) ||
        !file.Write(data, static_cast<int>(size))) {
        return file.LastError();
    }
    return 0;
}

CFileReplacement::CFileReplacement(const std::string& path) : m_path(path) {
    m_error = replace::StartTemporary(path, m_temporary);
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
    if (offset > UINT64_MAX - size) {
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
            m_error = replace::WriteTemporaryAt(*m_temporary, offset, static_cast<const unsigned char*>(data), size);
            if (m_error != 0) {
                Abandon(m_error);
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
        m_error = replace::CommitTemporary(*m_temporary);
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
