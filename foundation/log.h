// The levelled log: three levels handed to one optional sink.
//
// The log neither formats nor stores: the sink gets the format text and the
// caller's arguments as one list, when it is set and the level reaches the
// threshold.
#pragma once

#include <cstdarg>
#include <cstdint>

using LogLevel = int32_t;

enum : LogLevel {
    LOG_LEVEL_DEBUG = 0,
    LOG_LEVEL_WARNING = 1,
    LOG_LEVEL_ERROR = 2,
};

using LogSink = void (*)(LogLevel level, const char* format, va_list arguments);

void log_debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Nothing in the program calls these; tests and embedding applications may.
// A null sink switches the log off.
void set_log_sink(LogSink sink);
void set_log_threshold(int32_t threshold);
