// The process environment in its UTF-16 form (_wgetenv on Windows).
#pragma once

namespace platform {

struct EnvOps {
    // The value of the variable `name` (terminated UTF-16) as terminated
    // UTF-16, or null when it is not set. The text stays valid until the
    // next call or the next change of the environment.
    const char16_t* (*get_env_utf16)(const char16_t* name);
};

extern EnvOps env_ops;

}  // namespace platform
