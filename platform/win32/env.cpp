#include "platform/env.h"

#include <stdlib.h>

namespace platform {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

const char16_t* get_env_utf16(const char16_t* name) {
    return reinterpret_cast<const char16_t*>(_wgetenv(reinterpret_cast<const wchar_t*>(name)));
}

}  // namespace

EnvOps env_ops = {get_env_utf16};

}  // namespace platform
