// Reading a short text file the way the C run-time's text mode on Windows
// delivers it, on every platform.
#pragma once

namespace platform {

struct TextFileOps {
    // Reads at most `limit` bytes of the file into `buffer` as text mode
    // delivers them, a CR LF pair as one LF and a CTRL+Z as the end: the
    // count read, or -1 when the path can't be opened as a file. Only a
    // regular (disk) file counts: a pipe, socket, device or folder is refused
    // without waiting on it. Nothing is appended.
    int (*read_text)(const char* path, char* buffer, int limit);
};

extern TextFileOps text_file_ops;

}  // namespace platform
