#include "platform/text_file.h"

#include <cstdio>

namespace platform {
namespace {

// The run-time's own text mode turns CR LF into LF.
int read_text(const char* path, char* buffer, int limit) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return -1;
    size_t got = std::fread(buffer, 1, static_cast<size_t>(limit), file);
    std::fclose(file);
    return static_cast<int>(got);
}

}  // namespace

TextFileOps text_file_ops = {read_text};

}  // namespace platform
