// wchar_t is UTF-16 on Windows, so char16_t text passes straight through.
#include "platform/text.h"

#include <windows.h>

namespace platform {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

int utf16_to_utf8(const char16_t* source, int source_units, char* out, int out_size) {
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide(source), source_units, out,
                               out_size, nullptr, nullptr);
}

int utf8_to_utf16(const char* source, int source_bytes, char16_t* out, int out_units) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, source, source_bytes,
                               reinterpret_cast<wchar_t*>(out), out_units);
}

int utf16_to_ansi(const char16_t* source, int source_units, char* out, int out_size) {
    return WideCharToMultiByte(CP_ACP, 0, wide(source), source_units, out, out_size, nullptr,
                               nullptr);
}

}  // namespace
TextOps text_ops = {utf16_to_utf8, utf8_to_utf16, utf16_to_ansi};
}  // namespace platform
