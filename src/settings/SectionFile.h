#pragma once

#include <functional>
#include <string>

#include "common/WholeFile.h"
#include "settings/SectionText.h"

namespace tilora {

// The settings file on disk, read whole and written whole; the text logic is
// CSectionText's. Each write is one transaction: under an advisory lock the
// file is read as it is now, edited in memory and put in place whole
// (ReplaceFileWith), so two programs writing at once keep each other's keys
// and a failed write leaves the file exactly as it was.
class CSectionFile {
public:
    CSectionFile() = default;
    explicit CSectionFile(std::string path) : m_path(std::move(path)) {}

    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& Path() const { return m_path; }

    // The file as it is now.
    FileFault Load(CSectionText& text) const;
    // Reads the existing file under the lock, lets edit change the text and
    // writes it back when it changed. The fault of the step that failed.
    FileFault Edit(const std::function<void(CSectionText&)>& edit);
    // Makes the file, empty, when nothing is at the path; 0 or errno (EEXIST
    // is no failure: another program made it first).
    int CreateEmpty() const;

private:
    std::string m_path;
};

}  // namespace tilora
