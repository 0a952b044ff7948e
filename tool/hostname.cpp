#include <cstring>

#include "foundation/alloc.h"
#include "platform/hostname.h"
#include "platform/text.h"
#include "tool/print.h"

namespace {

constexpr int kHostNameUnits = 1024;

// Writes the UTF-8 name into buffer; false leaves the buffer as it may have
// been partly written.
bool convert_name(char* buffer, int32_t size) {
    char16_t name[kHostNameUnits] = {};
    if (platform::hostname_ops.get_host_name(name, kHostNameUnits) != 0) return false;
    if (name[0] == u'\0') return false;
    // The length needed counts the terminator.
    const int needed = platform::text_ops.utf16_to_utf8(name, -1, nullptr, 0);
    if (needed <= 0 || needed > size) return false;
    if (platform::text_ops.utf16_to_utf8(name, -1, buffer, size) == 0) return false;
    buffer[size - 1] = '\0';
    return true;
}

}  // namespace

void get_local_host_name(char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0) return;
    // The buffer is written only by the final conversion; the copy puts it
    // back if that conversion fails halfway.
    char* saved = static_cast<char*>(lib_malloc(static_cast<size_t>(size)));
    if (saved != nullptr) memcpy(saved, buffer, static_cast<size_t>(size));
    if (!convert_name(buffer, size) && saved != nullptr) memcpy(buffer, saved, static_cast<size_t>(size));
    if (saved != nullptr) lib_free(saved);
}
