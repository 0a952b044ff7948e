#include "platform/env.h"

#include <stdlib.h>

#include <string>

#include "platform/text.h"

namespace platform {
namespace {

std::u16string last_value;

const char16_t* get_env_utf16(const char16_t* name) {
    const int name_bytes = text_ops.utf16_to_utf8(name, -1, nullptr, 0);
    if (name_bytes <= 0) {
        return nullptr;  // no variable can have an ill-formed name
    }
    std::string utf8_name(static_cast<size_t>(name_bytes), '\0');
    text_ops.utf16_to_utf8(name, -1, &utf8_name[0], name_bytes);
    const char* value = getenv(utf8_name.c_str());
    if (value == nullptr) {
        return nullptr;
    }
    const int units = text_ops.utf8_to_utf16(value, -1, nullptr, 0);
    if (units > 0) {
        last_value.assign(static_cast<size_t>(units) - 1, u'\0');
        text_ops.utf8_to_utf16(value, -1, &last_value[0], units);
        return last_value.c_str();
    }
    // Bytes that are not UTF-8 become lone low surrogates, so the value
    // reaches the library as ill-formed UTF-16, as it would on Windows.
    last_value.clear();
    for (const char* byte = value; *byte != 0; ++byte) {
        last_value.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(*byte)));
    }
    return last_value.c_str();
}

}  // namespace

EnvOps env_ops = {get_env_utf16};

}  // namespace platform
