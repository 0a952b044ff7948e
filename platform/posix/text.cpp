// Strict UTF-8 <-> UTF-16 with the size rules of the Windows converters.
// Ill-formed input (bad or overlong sequences, UTF-8-encoded surrogates,
// code points above U+10FFFF, unpaired UTF-16 surrogates) fails the whole
// conversion instead of being replaced.
#include "platform/text.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

bool is_high_surrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes the sequence at s[*i]; false when it is ill-formed or cut short.
bool decode_utf8(const uint8_t* s, size_t n, size_t* i, uint32_t* code_point) {
    const uint8_t lead = s[*i];
    size_t extra;
    uint32_t value;
    uint32_t minimum;
    if (lead < 0x80) {
        *code_point = lead;
        *i += 1;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (n - *i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
        const uint8_t next = s[*i + k];
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    *code_point = value;
    *i += extra + 1;
    return true;
}

// Shared argument rules: a length of -1 means "up to and with the
// terminator"; 0 or other negative lengths and a negative output size fail.
template <class Unit>
bool source_length(const Unit* source, int length, size_t* n) {
    if (!source || length == 0 || length < -1) return false;
    if (length == -1) {
        size_t count = 0;
        while (source[count] != 0) ++count;
        *n = count + 1;
    } else {
        *n = static_cast<size_t>(length);
    }
    return true;
}

template <class Unit>
bool output_ok(const Unit* out, int out_size) { return out_size == 0 || (out_size > 0 && out); }

// Writes when there is room and counts either way.
template <class Unit>
struct Writer {
    Unit* out;
    int64_t size;
    int64_t count = 0;
    void put(uint32_t unit) {
        if (count < size) out[count] = static_cast<Unit>(unit);
        ++count;
    }
    // The Windows result: units needed for a size query, units written when
    // everything fit, 0 when the output was too small.
    int result() const {
        if (count > INT_MAX) return 0;
        if (size != 0 && count > size) return 0;
        return static_cast<int>(count);
    }
};

int utf8_to_utf16(const char* source, int source_bytes, char16_t* out, int out_units) {
    size_t n;
    if (!source_length(source, source_bytes, &n) || !output_ok(out, out_units)) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    Writer<char16_t> writer{out, out_units};
    for (size_t i = 0; i < n;) {
        uint32_t code_point;
        if (!decode_utf8(bytes, n, &i, &code_point)) return 0;
        if (code_point >= 0x10000) {
            code_point -= 0x10000;
            writer.put(0xD800 | (code_point >> 10));
            writer.put(0xDC00 | (code_point & 0x3FF));
        } else {
            writer.put(code_point);
        }
    }
    return writer.result();
}

void put_utf8(Writer<char>& writer, uint32_t code_point) {
    if (code_point < 0x80) {
        writer.put(code_point);
    } else if (code_point < 0x800) {
        writer.put(0xC0 | (code_point >> 6));
        writer.put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        writer.put(0xE0 | (code_point >> 12));
        writer.put(0x80 | ((code_point >> 6) & 0x3F));
        writer.put(0x80 | (code_point & 0x3F));
    } else {
        writer.put(0xF0 | (code_point >> 18));
        writer.put(0x80 | ((code_point >> 12) & 0x3F));
        writer.put(0x80 | ((code_point >> 6) & 0x3F));
        writer.put(0x80 | (code_point & 0x3F));
    }
}

// `lone` replaces an unpaired surrogate; 0 makes one fail the conversion.
int from_utf16(const char16_t* source, int source_units, char* out, int out_size, char lone) {
    size_t n;
    if (!source_length(source, source_units, &n) || !output_ok(out, out_size)) return 0;
    Writer<char> writer{out, out_size};
    for (size_t i = 0; i < n; ++i) {
        const uint32_t unit = source[i];
        if (is_high_surrogate(unit) && i + 1 < n && is_low_surrogate(source[i + 1])) {
            put_utf8(writer, 0x10000 + ((unit - 0xD800) << 10) + (source[i + 1] - 0xDC00u));
            ++i;
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            if (!lone) return 0;
            writer.put(static_cast<uint8_t>(lone));
        } else {
            put_utf8(writer, unit);
        }
    }
    return writer.result();
}

int utf16_to_utf8(const char16_t* source, int source_units, char* out, int out_size) {
    return from_utf16(source, source_units, out, out_size, 0);
}

// Linux has no ANSI code page: UTF-8, best fit for what UTF-8 can't carry.
int utf16_to_ansi(const char16_t* source, int source_units, char* out, int out_size) {
    return from_utf16(source, source_units, out, out_size, '?');
}

}  // namespace
TextOps text_ops = {utf16_to_utf8, utf8_to_utf16, utf16_to_ansi};
}  // namespace platform
