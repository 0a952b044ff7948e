// glibc's vsnprintf always spends a byte on its terminator, so the text is
// streamed instead: an unbuffered cookie stream whose writes land in the
// caller's buffer, counted, and clipped at the capacity.
#include "platform/format.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

struct Sink {
    char* buffer;
    uint64_t capacity;
    uint64_t length;  // the whole text so far, kept or not
};

ssize_t sink_write(void* cookie, const char* data, size_t size) {
    Sink* sink = static_cast<Sink*>(cookie);
    if (sink->length < sink->capacity) {
        const uint64_t room = sink->capacity - sink->length;
        std::memcpy(sink->buffer + sink->length, data, size < room ? size : room);
    }
    sink->length += size;
    return static_cast<ssize_t>(size);
}

int format_bounded(char* buffer, uint64_t capacity, const char* format, va_list arguments) {
    Sink sink = {buffer, capacity, 0};
    cookie_io_functions_t io = {nullptr, sink_write, nullptr, nullptr};
    std::FILE* stream = fopencookie(&sink, "w", io);
    if (stream == nullptr) return -1;
    std::setvbuf(stream, nullptr, _IONBF, 0);
    const int written = std::vfprintf(stream, format, arguments);
    std::fclose(stream);
    if (written < 0) return -1;
    if (sink.length < capacity) buffer[sink.length] = '\0';
    return sink.length <= capacity ? static_cast<int>(sink.length) : -1;
}

}  // namespace

FormatOps format_ops = {format_bounded};

}  // namespace platform
