// The two SMBIOS properties the library asks WMI for, read from sysfs.
#include "platform/wmi.h"

#include "platform/text.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

struct SysfsProperty {
    const char16_t* query;
    const char16_t* property;
    const char* path;
};

const SysfsProperty kProperties[] = {
    {u"SELECT * FROM Win32_SystemEnclosure", u"SMBIOSAssetTag",
     "/sys/class/dmi/id/chassis_asset_tag"},
    {u"SELECT * FROM Win32_ComputerSystemProduct", u"UUID", "/sys/class/dmi/id/product_uuid"},
};

bool same_text(const char16_t* a, const char16_t* b) {
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr int kFileLimit = 4096;

// 1 with the file's text (its one trailing line end dropped), 0 when the
// file does not exist, -1 when it can't be read.
int read_sysfs(const char* path, char (&text)[kFileLimit + 1], int* length) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    int total = 0;
    while (total < kFileLimit) {
        ssize_t got = ::read(fd, text + total, static_cast<size_t>(kFileLimit - total));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += static_cast<int>(got);
    }
    ::close(fd);
    if (total > 0 && text[total - 1] == '\n') --total;
    text[total] = 0;
    *length = total;
    return 1;
}

// One object per query whose file exists; no file, no object.
int query_property(const char16_t* query, const char16_t* property, WmiValueFn each,
                   void* context) {
    const SysfsProperty* known = nullptr;
    for (const SysfsProperty& candidate : kProperties) {
        if (same_text(query, candidate.query)) known = &candidate;
    }
    if (known == nullptr) return 1;  // WMI refuses a query of a class it doesn't know
    char text[kFileLimit + 1];
    int length = 0;
    int found = read_sysfs(known->path, text, &length);
    if (found < 0) return 1;
    if (found == 0) return 0;
    if (!same_text(property, known->property)) {
        each(context, nullptr, 0);
        return 0;
    }
    char16_t wide[kFileLimit + 1];
    int units = text_ops.utf8_to_utf16(text, length, wide, kFileLimit);
    if (units <= 0 && length > 0) {
        each(context, nullptr, 0);  // not UTF-8: no string value
        return 0;
    }
    wide[units] = 0;
    each(context, wide, units);
    return 0;
}

}  // namespace

WmiOps wmi_ops = {query_property};

}  // namespace platform
