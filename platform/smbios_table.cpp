#include "platform/smbios_table.h"

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

constexpr size_t kRsmbHeaderSize = 8;
constexpr uint8_t kSystemInformation = 1;
constexpr uint8_t kEndOfTable = 127;
constexpr size_t kUuidOffset = 8;  // within the type-1 structure
constexpr size_t kUuidBytes = 16;

bool uuid_present(const uint8_t* bytes) {
    bool all_zero = true;
    bool all_ones = true;
    for (size_t i = 0; i < kUuidBytes; ++i) {
        all_zero = all_zero && bytes[i] == 0x00;
        all_ones = all_ones && bytes[i] == 0xFF;
    }
    return !all_zero && !all_ones;
}

// Bytes in the order they are printed; from SMBIOS 2.6 on the first three
// fields are stored little-endian.
int write_uuid(const uint8_t* stored, bool little_endian_fields, char* out, size_t size) {
    if (!out || size < kUuidTextSize || !uuid_present(stored)) return 1;
    uint8_t b[kUuidBytes];
    std::memcpy(b, stored, kUuidBytes);
    if (little_endian_fields) {
        const uint8_t order[8] = {3, 2, 1, 0, 5, 4, 7, 6};
        for (size_t i = 0; i < 8; ++i) b[i] = stored[order[i]];
    }
    std::snprintf(out, size,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return 0;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int smbios_uuid_from_table(const uint8_t* table, size_t length, char* out, size_t size) {
    if (!table || length < kRsmbHeaderSize) return 1;
    const uint8_t major = table[1];
    const uint8_t minor = table[2];
    const bool little_endian_fields = major > 2 || (major == 2 && minor >= 6);
    size_t declared = table[4] | table[5] << 8 | table[6] << 16 | size_t{table[7]} << 24;
    const uint8_t* data = table + kRsmbHeaderSize;
    const size_t end = declared < length - kRsmbHeaderSize ? declared : length - kRsmbHeaderSize;

    size_t at = 0;
    while (at + 4 <= end) {
        const uint8_t type = data[at];
        const size_t formatted = data[at + 1];
        if (formatted < 4 || at + formatted > end) return 1;
        if (type == kSystemInformation) {
            if (formatted < kUuidOffset + kUuidBytes) return 1;
            return write_uuid(data + at + kUuidOffset, little_endian_fields, out, size);
        }
        if (type == kEndOfTable) return 1;
        // Skip the string set: it ends with two zero bytes.
        size_t next = at + formatted;
        while (next + 1 < end && !(data[next] == 0 && data[next + 1] == 0)) ++next;
        if (next + 1 >= end) return 1;
        at = next + 2;
    }
    return 1;
}

int normalise_uuid_text(const char* text, char* out, size_t size) {
    if (!text || !out || size < kUuidTextSize) return 1;
    while (is_space(*text)) ++text;
    uint8_t bytes[kUuidBytes];
    size_t digits = 0;
    size_t i = 0;
    for (; i < kUuidTextSize - 1; ++i) {
        const bool dash_place = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash_place) {
            if (text[i] != '-') return 1;
            continue;
        }
        const int value = hex_value(text[i]);
        if (value < 0) return 1;
        if (digits % 2 == 0) bytes[digits / 2] = static_cast<uint8_t>(value << 4);
        else bytes[digits / 2] |= static_cast<uint8_t>(value);
        ++digits;
    }
    for (const char* rest = text + i; *rest; ++rest) {
        if (!is_space(*rest)) return 1;
    }
    return write_uuid(bytes, false, out, size);
}

}  // namespace platform
