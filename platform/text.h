// Strict conversions between UTF-8 and UTF-16 (and the ANSI code page).
// Both behave like WideCharToMultiByte / MultiByteToWideChar with the
// invalid-character flags: a source length of -1 converts the terminator
// too; an output size of 0 asks for the size needed; the result is the
// number of units written (or needed), 0 on failure.
#pragma once

namespace platform {

struct TextOps {
    int (*utf16_to_utf8)(const char16_t* source, int source_units, char* out, int out_size);
    int (*utf8_to_utf16)(const char* source, int source_bytes, char16_t* out, int out_units);
    // To the system's ANSI code page (best fit, not strict); the same
    // size rules.
    int (*utf16_to_ansi)(const char16_t* source, int source_units, char* out, int out_size);
};

extern TextOps text_ops;

}  // namespace platform
