// The C run-time's printf, bounded by the caller's buffer alone.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace platform {

struct FormatOps {
    // Formats the L-character text straight into `buffer`: the first
    // min(L, capacity) characters, and a terminator only when L < capacity.
    // No byte past the capacity is written and no block is taken for the
    // text. Answers L when L <= capacity, else -1; -1 too when the
    // formatting fails. The format is the run-time's own dialect: glibc's
    // here, msvcrt's on Windows (printf-checked per build; floating-point
    // exponents there have three digits).
    int (*format_bounded)(char* buffer, uint64_t capacity, const char* format, va_list arguments);
};

extern FormatOps format_ops;

}  // namespace platform
