// The two SMBIOS properties the library asks WMI for, read from sysfs.
#include "platform/wmi.h"

#include <cstring>

#include "platform/posix/dmi_file.h"
#include "platform/smbios_table.h"
#include "platform/text.h"

namespace platform {
namespace {

struct SysfsProperty {
    const char16_t* query;
    const char16_t* property;
    const char* path;
    // WMI gives a UUID in the canonical upper-case form, where the kernel
    // writes lower case; the same machine has to give the same text.
    bool uuid;
};

const SysfsProperty kProperties[] = {
    {u"SELECT * FROM Win32_SystemEnclosure", u"SMBIOSAssetTag", kDmiChassisAssetTag, false},
    {u"SELECT * FROM Win32_ComputerSystemProduct", u"UUID", kDmiProductUuid, true},
};

bool same_text(const char16_t* a, const char16_t* b) {
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Rewrites the file's text as WMI shows a UUID (surrounding blanks and line
// ends dropped, upper case); false when the text is no UUID.
bool to_wmi_uuid(char (&text)[kDmiFileLimit + 1], int* length) {
    char uuid[kUuidTextSize];
    if (std::strlen(text) != static_cast<size_t>(*length)) return false;  // a zero byte inside
    if (normalise_uuid_text(text, uuid, sizeof uuid) != 0) return false;
    std::memcpy(text, uuid, sizeof uuid);
    *length = static_cast<int>(sizeof uuid) - 1;
    return true;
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
    if (known->uuid && !to_wmi_uuid(text, &length)) {
        each(context, nullptr, 0);  // no UUID: no string value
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
