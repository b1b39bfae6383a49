#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tilora {

using Bytes = std::vector<uint8_t>;

// A fresh folder under the system's temporary folder, removed with all its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // The full path of a name inside the folder.
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes a file (its folders are made as needed) and gives its full path.
    std::string Write(const std::string& relative, const Bytes& bytes) const;
    std::string Write(const std::string& relative, const std::string& text) const;
    std::string MakeDir(const std::string& relative) const;

private:
    std::string m_path;
};

// Whole-file helpers for checking what the code under test wrote.
Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace tilora
