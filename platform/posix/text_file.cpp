#include "platform/text_file.h"

#include <sys/stat.h>

#include <cstdio>

namespace platform {
namespace {

// The C library's text mode here changes nothing, so CR LF becomes LF by
// hand: the same file gives the same text as on Windows.
int read_text(const char* path, char* buffer, int limit) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return -1;
    // Linux opens a folder for reading; Windows doesn't, and neither is a file.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return -1;
    }
    int got = 0;
    int c = std::fgetc(file);
    while (got < limit && c != EOF) {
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
