// Reading a short text file the way the C run-time's text mode on Windows
// delivers it, on every platform.
#pragma once

namespace platform {

struct TextFileOps {
    // Reads at most `limit` bytes of the file into `buffer` as text mode
    // delivers them, a CR LF pair as one LF: the count read, or -1 when the
    // file can't be opened. Nothing is appended.
    int (*read_text)(const char* path, char* buffer, int limit);
};

extern TextFileOps text_file_ops;

}  // namespace platform
