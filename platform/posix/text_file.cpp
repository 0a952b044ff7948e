#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

// Windows text mode ends the input at the first CTRL+Z.
constexpr int kCtrlZ = 0x1A;

// Opened without waiting, so a FIFO or a terminal that nobody writes to can't
// hold the open; then anything but a regular file is refused before a read
// could wait on it or never end.
int open_regular_file(const char* path) {
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        int flags = fcntl(fd, F_GETFL);
        if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return fd;
    }
    ::close(fd);
    return -1;
}

// The C library's text mode here changes nothing, so CR LF and CTRL+Z are
// done by hand: the same file gives the same text as on Windows.
int read_text(const char* path, char* buffer, int limit) {
    int fd = open_regular_file(path);
    if (fd < 0) return -1;
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) {
        ::close(fd);
        return -1;
    }
    int got = 0;
    int c = std::fgetc(file);
    while (got < limit && c != EOF && c != kCtrlZ) {
        int next = std::fgetc(file);
        if (c == '\r' && next == '\n') {
            c = next;
            next = std::fgetc(file);
        }
        buffer[got++] = static_cast<char>(c);
        c = next;
    }
    std::fclose(file);
    return got;
}

}  // namespace

TextFileOps text_file_ops = {read_text};

}  // namespace platform
