// Strict converters between the library's UTF-8 and UTF-16.
//
// The object lives in its user's storage; a result of up to 100 units with
// its terminator stays in the inline buffer, a longer one takes a heap block.
// Ill-formed input converts to nothing: ok false, an empty text, length 0.
#pragma once

#include <cstdint>

constexpr int32_t kTextBufferInlineUnits = 100;

struct Utf8Buffer {
    char* text;
    bool ok;
    int32_t length;  // bytes, without the terminator
    char inline_buffer[kTextBufferInlineUnits];
};

struct Utf16Buffer {
    char16_t* text;
    bool ok;
    int32_t length;  // UTF-16 units, without the terminator
    char16_t inline_buffer[kTextBufferInlineUnits];
};

// `input` is terminated and never null.
Utf8Buffer* utf8_from_utf16(Utf8Buffer* object, const char16_t* input);
Utf16Buffer* utf16_from_utf8(Utf16Buffer* object, const char* input);

// Frees the heap block, if any; the object is not used afterwards.
void text_buffer_release(Utf8Buffer* object);
void text_buffer_release(Utf16Buffer* object);
