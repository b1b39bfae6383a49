// The I/O floor of a run: list the folder tree, read every .ico file whole
// twice (as the survey pass and the sheet pass do), and write a file of the
// sheet's size the way a run must so that a crash cannot cost the old sheet:
// into a new file, flushed to the disk, renamed over the target, the folder
// flushed. A run cannot be faster than this; bench/run.py reports the ratio
// of the real run to it. With --no-flush the file is written and closed
// only, as the floor was measured before 2026-12-17.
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
    const bool flush = !(argc == 5 && std::string(argv[4]) == "--no-flush");
    if (argc != 4 && flush) {
        std::fprintf(stderr, "usage: tilora-io-floor FOLDER OUTPUT SHEET_BYTES [--no-flush]\n");
        return 2;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        const std::string name = entry.path().filename().string();
        // Every kind of file a run can take (icon, PNG and SVG files): the
        // folders of each benchmark hold one kind.
        const std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
        if (tail == ".ico" || tail == ".png" || tail == ".svg") {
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
    const std::string target = argv[2];
    const std::string temporary = flush ? target + ".floor-tmp" : target;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, sheet.data(), sheet.size()) != static_cast<ssize_t>(sheet.size())) {
        return 1;
    }
    if (flush && ::fsync(fd) != 0) {
        return 1;
    }
    ::close(fd);
    if (flush) {
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            return 1;
        }
        const std::string folder = std::filesystem::absolute(target).parent_path().string();
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    std::printf("%zu files, %ld bytes read\n", files.size(), total);
    return 0;
}
