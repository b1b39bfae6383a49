#include "settings/SectionFile.h"

#include <cerrno>

#include "common/FileReplace.h"
#include "common/TextFile.h"

namespace tilora {

FileFault CSectionFile::Load(CSectionText& text) const {
    std::string bytes;
    const FileFault fault = ReadWholeFile(m_path, bytes);
    text = CSectionText(fault.Failed() ? std::string() : std::move(bytes));
    return fault;
}

FileFault CSectionFile::Edit(const std::function<void(CSectionText&)>& edit) {
    CLockedFile file;
    FileFault fault = file.Open(m_path);
    if (fault.Failed()) {
        return fault;
    }
    std::string bytes;
    fault = file.Read(bytes);
    if (fault.Failed()) {
        return fault;
    }
    CSectionText text(bytes);
    edit(text);
    if (text.Bytes() != bytes) {
        // Still under the lock, so no other writer comes between, and what a
        // killed writer left beside the file is no one's at work.
        fault.error = ReplaceFileWith(m_path, text.Bytes().data(), text.Bytes().size(), TargetLock::HeldByCaller);
    }
    return fault;
}

int CSectionFile::CreateEmpty() const {
    CTextFile file;
    if (file.Open(m_path.c_str(), Disposition::CreateNew, true)) {
        return 0;
    }
    return file.LastError() == EEXIST ? 0 : file.LastError();
}

}  // namespace tilora
