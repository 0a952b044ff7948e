// One WQL query in ROOT\CIMV2, one string property of each result object.
#pragma once

namespace platform {

// Called once per result object: the property's string value as UTF-16
// (`units` long, not counting a terminator), or value null when the object
// has no string value for it.
using WmiValueFn = void (*)(void* context, const char16_t* value, int units);

struct WmiOps {
    // 0 when the query ran (zero or more calls of `each`); non-zero when a
    // set-up step (COM, security, locator, connection, proxy, query) failed.
    int (*query_property)(const char16_t* query, const char16_t* property, WmiValueFn each,
                          void* context);
};

extern WmiOps wmi_ops;

}  // namespace platform
