// The I/O floor of a run: list the folder tree, read every .ico file whole
// twice (as the survey pass and the sheet pass do), and write a file of the
// sheet's size. A run cannot be faster than this; bench/run.py reports the
// ratio of the real run to it.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>


namespace {

long ReadWhole(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return 0;
    }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    buffer.resize(static_cast<size_t>(size));
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return got > 0 ? got : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tilora-io-floor FOLDER OUTPUT SHEET_BYTES\n");
        return 2;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".ico") == 0) {
            files.push_back(entry.path().string());
        }
    }
    std::vector<char> buffer;
    long total = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& file : files) {
            total += ReadWhole(file, buffer);
        }
    }
    std::vector<char> sheet(static_cast<size_t>(std::atol(argv[3])), '\xff');
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        return 1;
    }
    std::fwrite(sheet.data(), 1, sheet.size(), out);
    std::fclose(out);
    std::printf("%zu files, %ld bytes read\n", files.size(), total);
    return 0;
}
