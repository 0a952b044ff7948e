// A process-wide critical section: a Windows CRITICAL_SECTION, a pthread
// mutex on Linux. The caller owns the storage; the backend keeps its own
// object inside it.
#pragma once

namespace platform {

struct LockObject {
    alignas(16) unsigned char storage[64];
};

struct LockOps {
    void (*init)(LockObject* lock);     // once, before the first acquire
    void (*acquire)(LockObject* lock);  // waits while another thread holds it
    void (*release)(LockObject* lock);
};

extern LockOps lock_ops;

}  // namespace platform
