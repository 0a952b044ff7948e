#include "hostid/cloud/http_reply.h"

#include <cstring>

#include "foundation/strutil.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Case-insensitive (ASCII) match of [text, end) against `word`.
bool same_word(const char* text, const char* end, const char* word) {
    size_t length = std::strlen(word);
    return static_cast<size_t>(end - text) == length && lib_strnicmp(text, word, length) == 0;
}

// "HTTP/<version> <3 digits>" followed by a blank or the line's end.
int status_of(const char* line, const char* end) {
    const char kPrefix[] = "HTTP/";
    const size_t prefix = sizeof kPrefix - 1;
    if (static_cast<size_t>(end - line) < prefix || std::strncmp(line, kPrefix, prefix) != 0) {
        return 0;
    }
    const char* p = line + prefix;
    while (p < end && *p != ' ') ++p;
    if (p == line + prefix || p == end) return 0;
    ++p;
    if (end - p < 3 || !lib_isdigit(p[0]) || !lib_isdigit(p[1]) || !lib_isdigit(p[2])) return 0;
    if (p + 3 < end && p[3] != ' ') return 0;
    return (p[0] - '0') * 100 + (p[1] - '0') * 10 + (p[2] - '0');
}

// A header line "name: value", blanks around the value allowed.
bool is_google_flavor(const char* line, const char* end) {
    const char* colon = static_cast<const char*>(std::memchr(line, ':', static_cast<size_t>(end - line)));
    if (colon == nullptr || !same_word(line, colon, "Metadata-Flavor")) return false;
    const char* value = colon + 1;
    while (value < end && is_blank(*value)) ++value;
    const char* value_end = end;
    while (value_end > value && is_blank(value_end[-1])) --value_end;
    return same_word(value, value_end, "Google");
}

}  // namespace

int parse_http_reply(const char* reply, HttpReplyFacts* facts) {
    const char* block_end = std::strstr(reply, "\r\n\r\n");
    if (block_end == nullptr) return -1;
    const char* status_end = std::strstr(reply, "\r\n");  // found: block_end holds one
    facts->status = status_of(reply, status_end);
    facts->google_flavor = 0;
    const char* line = status_end + 2;
    while (line < block_end + 2) {
        const char* line_end = std::strstr(line, "\r\n");
        if (is_google_flavor(line, line_end)) facts->google_flavor = 1;
        line = line_end + 2;
    }
    facts->body = block_end + 4;
    return 0;
}
