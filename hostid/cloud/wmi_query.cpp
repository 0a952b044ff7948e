#include "hostid/cloud/wmi_query.h"

#include <cstdlib>
#include <cstring>

#include "foundation/errors.h"
#include "platform/text.h"
#include "platform/wmi.h"

namespace {

// Converts one object's value to the ANSI code page; the last object that
// yields a text wins, one that yields none leaves the earlier text.
void take_value(void* context, const char16_t* value, int units) {
    char** result = static_cast<char**>(context);
    if (value == nullptr || units < 0) return;
    // The value with its terminator, so that the conversion ends in a zero.
    char16_t* wide = static_cast<char16_t*>(std::malloc((static_cast<size_t>(units) + 1) * sizeof(char16_t)));
    if (wide == nullptr) return;
    std::memcpy(wide, value, static_cast<size_t>(units) * sizeof(char16_t));
    wide[units] = 0;
    int needed = platform::text_ops.utf16_to_ansi(wide, units + 1, nullptr, 0);
    char* narrow = needed > 0 ? static_cast<char*>(std::malloc(static_cast<size_t>(needed))) : nullptr;
    if (narrow != nullptr) {
        narrow[needed - 1] = 0;
        if (platform::text_ops.utf16_to_ansi(wide, units + 1, narrow, needed) > 0) {
            size_t length = std::strlen(narrow);  // an embedded zero ends the text
            char* text = static_cast<char*>(std::malloc(length + 1));
            if (text != nullptr) {
                std::memcpy(text, narrow, length + 1);
                std::free(*result);
                *result = text;
            }
        }
    }
    std::free(narrow);
    std::free(wide);
}

}  // namespace

int wmi_query_property(const char16_t* query, const char16_t* property, char** out) {
    *out = nullptr;
    char* result = nullptr;
    if (platform::wmi_ops.query_property(query, property, take_value, &result) != 0) {
        std::free(result);
        return PKV_ERR_CLOUD_ID;
    }
    *out = result;
    return 0;
}
