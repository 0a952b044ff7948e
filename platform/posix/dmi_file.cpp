#include "platform/posix/dmi_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int read_dmi_file(const char* path, char (&text)[kDmiFileLimit + 1], int* length) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    int total = 0;
    while (total < kDmiFileLimit) {
        ssize_t got = ::read(fd, text + total, static_cast<size_t>(kDmiFileLimit - total));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return -1;
        }
        if (got == 0) break;
        total += static_cast<int>(got);
    }
    ::close(fd);
    if (total > 0 && text[total - 1] == '\n') --total;
    text[total] = 0;
    *length = total;
    return 1;
}

}  // namespace platform
