// The two SMBIOS properties the library asks WMI for, read from sysfs.
#include "platform/wmi.h"

#include "platform/posix/dmi_file.h"
#include "platform/text.h"

namespace platform {
namespace {

struct SysfsProperty {
    const char16_t* query;
    const char16_t* property;
    const char* path;
};

const SysfsProperty kProperties[] = {
    {u"SELECT * FROM Win32_SystemEnclosure", u"SMBIOSAssetTag", kDmiChassisAssetTag},
    {u"SELECT * FROM Win32_ComputerSystemProduct", u"UUID", kDmiProductUuid},
};

bool same_text(const char16_t* a, const char16_t* b) {
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// One object per query whose file exists; no file, no object.
int query_property(const char16_t* query, const char16_t* property, WmiValueFn each,
                   void* context) {
    const SysfsProperty* known = nullptr;
    for (const SysfsProperty& candidate : kProperties) {
        if (same_text(query, candidate.query)) known = &candidate;
    }
    if (known == nullptr) return 1;  // WMI refuses a query of a class it doesn't know
    char text[kDmiFileLimit + 1];
    int length = 0;
    int found = read_dmi_file(known->path, text, &length);
    if (found < 0) return 1;
    if (found == 0) return 0;
    if (!same_text(property, known->property)) {
        each(context, nullptr, 0);
        return 0;
    }
    char16_t wide[kDmiFileLimit + 1];
    int units = text_ops.utf8_to_utf16(text, length, wide, kDmiFileLimit);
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
