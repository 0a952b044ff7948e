#include "platform/lock.h"

#include <windows.h>

#include <new>

namespace platform {
namespace {

static_assert(sizeof(CRITICAL_SECTION) <= sizeof(LockObject::storage), "section fits the storage");
static_assert(alignof(CRITICAL_SECTION) <= alignof(LockObject), "section alignment");

CRITICAL_SECTION* section_in(LockObject* lock) {
    return std::launder(reinterpret_cast<CRITICAL_SECTION*>(lock->storage));
}

void init(LockObject* lock) { InitializeCriticalSection(new (lock->storage) CRITICAL_SECTION); }

void acquire(LockObject* lock) { EnterCriticalSection(section_in(lock)); }

void release(LockObject* lock) { LeaveCriticalSection(section_in(lock)); }

}  // namespace

LockOps lock_ops = {init, acquire, release};

}  // namespace platform
