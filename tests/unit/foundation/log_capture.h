// Installs a log sink that keeps every line it is handed, formatted, with
// its level and its format text; puts the start values back afterwards.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/log.h"

struct LogLine {
    LogLevel level;
    std::string format;
    std::string text;
};

class LogCapture {
public:
    explicit LogCapture(int32_t threshold = LOG_LEVEL_DEBUG) {
        std::lock_guard<std::mutex> guard(mutex());
        store().clear();
        set_log_threshold(threshold);
        set_log_sink(sink);
    }
    ~LogCapture() {
        set_log_sink(nullptr);
        set_log_threshold(LOG_LEVEL_ERROR);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const {
        std::lock_guard<std::mutex> guard(mutex());
        return store();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const LogLine& line : lines()) out.push_back(line.text);
        return out;
    }

private:
    static std::vector<LogLine>& store() {
        static std::vector<LogLine> lines;
        return lines;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static void sink(LogLevel level, const char* format, va_list arguments) {
        char text[1024];
        vsnprintf(text, sizeof text, format, arguments);
        std::lock_guard<std::mutex> guard(mutex());
        store().push_back({level, format, text});
    }
};
