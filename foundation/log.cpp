#include "foundation/log.h"

namespace {

LogSink log_sink = nullptr;
int32_t log_threshold = LOG_LEVEL_ERROR;

void log_at(LogLevel level, const char* format, va_list arguments) {
    LogSink sink = log_sink;  // one read: a call uses one sink throughout
    if (sink == nullptr || log_threshold > level) {
        return;
    }
    sink(level, format, arguments);
}

}  // namespace

void log_debug(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    log_at(LOG_LEVEL_DEBUG, format, arguments);
    va_end(arguments);
}

void log_warning(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    log_at(LOG_LEVEL_WARNING, format, arguments);
    va_end(arguments);
}

void log_error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    log_at(LOG_LEVEL_ERROR, format, arguments);
    va_end(arguments);
}

void set_log_sink(LogSink sink) { log_sink = sink; }

void set_log_threshold(int32_t threshold) { log_threshold = threshold; }
