#include "support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tilora {

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 everywhere in the program and its tests; on Windows a
// narrow std::filesystem path is read in the ANSI code page instead, so go
// through char8_t there. On POSIX the bytes pass as they are (names that are
// not UTF-8 included).
fs::path FsPath(const std::string& utf8) {
#ifdef _WIN32
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return fs::path(utf8);
#endif
}

std::string Utf8Of(const fs::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

}  // namespace

TempDir::TempDir() {
    // A fresh random name, made by us alone: create_directory says whether
    // the folder was new, as mkdtemp does (and Windows has no mkdtemp).
    static std::mt19937_64 random {std::random_device {}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "tilora-test-%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        const fs::path path = fs::temp_directory_path() / name;
        std::error_code error;
        if (fs::create_directory(path, error) && !error) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
            m_path = Utf8Of(path);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Tests may leave read-only files or folders behind; open them up first.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (!it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(m_path, ignored);
}

std::string TempDir::Write(const std::string& relative, const Bytes& bytes) const {
    const fs::path path = FsPath(m_path) / FsPath(relative);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Utf8Of(path);
}

std::string TempDir::Write(const std::string& relative, const std::string& text) const {
    return Write(relative, Bytes(text.begin(), text.end()));
}

std::string TempDir::MakeDir(const std::string& relative) const {
    const fs::path path = FsPath(m_path) / FsPath(relative);
    fs::create_directories(path);
    return Utf8Of(path);
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(FsPath(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(FsPath(path), ignored);
}

}  // namespace tilora
