#include "platform/text.h"

namespace platform {
namespace {
int utf16_to_utf8(const char16_t*, int, char*, int) { return 0; }
int utf8_to_utf16(const char*, int, char16_t*, int) { return 0; }
int utf16_to_ansi(const char16_t*, int, char*, int) { return 0; }
}  // namespace
TextOps text_ops = {utf16_to_utf8, utf8_to_utf16, utf16_to_ansi};
}  // namespace platform
