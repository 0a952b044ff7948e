#include "platform/text_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

// Opened as fopen opens a file for reading (ANSI path, read and write shared),
// but kept only when it is a disk file: a pipe or a console device would hold
// the read, and a folder doesn't open without backup semantics.
HANDLE open_disk_file(const char* path) {
    HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    return handle;
}

// Read through the run-time, whose own text mode turns CR LF into LF and ends
// the input at CTRL+Z.
int read_text(const char* path, char* buffer, int limit) {
    HANDLE handle = open_disk_file(path);
    if (handle == nullptr) return -1;
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_TEXT);
    if (fd < 0) {
        CloseHandle(handle);
        return -1;
    }
    std::FILE* file = _fdopen(fd, "r");
    if (file == nullptr) {
        _close(fd);
        return -1;
    }
    size_t got = std::fread(buffer, 1, static_cast<size_t>(limit), file);
    std::fclose(file);
    return static_cast<int>(got);
}

}  // namespace

TextFileOps text_file_ops = {read_text};

}  // namespace platform
