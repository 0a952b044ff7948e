#include "foundation/strutil.h"

#include <cstdarg>

#include "platform/format.h"

namespace {

unsigned char byte_at(const char* text, uint64_t i) { return static_cast<unsigned char>(text[i]); }

bool is_delimiter(char c, const char* delimiters) {
    for (const char* d = delimiters; *d; ++d) {
        if (*d == c) return true;
    }
    return false;
}

// Each thread tokenises on its own.
thread_local char* strtok_position = nullptr;

}  // namespace

int lib_isalnum(int c) { return lib_isdigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int lib_isdigit(int c) { return c >= '0' && c <= '9'; }

int lib_tolower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

int lib_toupper(int c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

uint64_t lib_strlen(const char* text) {
    uint64_t length = 0;
    while (text[length]) ++length;
    return length;
}

void lib_strcpy(char* destination, const char* source) {
    while ((*destination++ = *source++)) {
    }
}

char* lib_strchr(const char* text, int c) {
    const char wanted = static_cast<char>(c);
    for (;; ++text) {
        if (*text == wanted) return const_cast<char*>(text);
        if (!*text) return nullptr;
    }
}

char* lib_strstr(const char* text, const char* pattern) {
    const uint64_t length = lib_strlen(pattern);
    for (; *text; ++text) {
        if (lib_memcmp(text, pattern, length) == 0) return const_cast<char*>(text);
    }
    return length == 0 ? const_cast<char*>(text) : nullptr;
}

char* lib_strtok(char* text, const char* delimiters) {
    char* position = text ? text : strtok_position;
    if (!position) return nullptr;
    while (*position && is_delimiter(*position, delimiters)) ++position;
    if (!*position) {
        strtok_position = position;
        return nullptr;
    }
    char* token = position;
    while (*position && !is_delimiter(*position, delimiters)) ++position;
    if (*position) *position++ = '\0';
    strtok_position = position;
    return token;
}

void* lib_memchr(const void* block, char value, size_t count) {
    const char* bytes = static_cast<const char*>(block);
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] == value) return const_cast<char*>(bytes + i);
    }
    return nullptr;
}

int lib_memcmp(const void* a, const void* b, size_t count) {
    const unsigned char* x = static_cast<const unsigned char*>(a);
    const unsigned char* y = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < count; ++i) {
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

void* lib_memcpy(void* destination, const void* source, size_t count) {
    unsigned char* to = static_cast<unsigned char*>(destination);
    const unsigned char* from = static_cast<const unsigned char*>(source);
    for (size_t i = 0; i < count; ++i) to[i] = from[i];
    return destination;
}

void* lib_memset(void* destination, int value, size_t count) {
    unsigned char* to = static_cast<unsigned char*>(destination);
    for (size_t i = 0; i < count; ++i) to[i] = static_cast<unsigned char>(value);
    return destination;
}

int lib_stricmp(const char* a, const char* b) {
    for (uint64_t i = 0;; ++i) {
        const int x = lib_tolower(byte_at(a, i));
        const int y = lib_tolower(byte_at(b, i));
        if (x != y || x == 0) return x - y;
    }
}

int lib_strnicmp(const char* a, const char* b, uint64_t n) {
    // Exactly n positions: the caller keeps n within one of the texts.
    for (uint64_t i = 0; i < n; ++i) {
        const int x = lib_toupper(byte_at(a, i));
        const int y = lib_toupper(byte_at(b, i));
        if (x != y) return x - y;
    }
    return 0;
}

int lib_strcmp(const char* a, const char* b) {
    for (uint64_t i = 0;; ++i) {
        const unsigned char x = byte_at(a, i);
        const unsigned char y = byte_at(b, i);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

void lib_strlwr(char* text) {
    for (; *text; ++text) *text = static_cast<char>(lib_tolower(static_cast<unsigned char>(*text)));
}

int lib_strncpy_bounded(char* destination, uint64_t capacity, const char* source) {
    const uint64_t length = lib_strlen(source);
    int cut = 0;
    if (length < capacity) {
        lib_memcpy(destination, source, length + 1);
    } else {
        lib_memcpy(destination, source, capacity - 1);
        cut = 1;
    }
    destination[capacity - 1] = '\0';
    return cut;
}

int64_t lib_mktime(LibTime* time) { return platform::local_time_ops.to_seconds(time); }

// L < capacity: text and terminator, result L. L == capacity: no terminator,
// result L. L > capacity: the first capacity characters, no terminator, -1.
// Straight into the caller's buffer: no block of the library's is needed.
int format_into(char* buffer, uint64_t capacity, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = platform::format_ops.format_bounded(buffer, capacity, format, arguments);
    va_end(arguments);
    return result;
}
