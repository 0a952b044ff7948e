// Sets TZ for a test and puts it back as it was afterwards; the local-time
// conversion reads it again on every call.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class TimeZoneGuard {
public:
    TimeZoneGuard() {
        const char* zone = getenv("TZ");
        had_ = zone != nullptr;
        if (had_) saved_ = zone;
    }
    ~TimeZoneGuard() {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

    void set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};
