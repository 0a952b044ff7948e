#include "platform/lock.h"

#include <pthread.h>

#include <new>

namespace platform {
namespace {

static_assert(sizeof(pthread_mutex_t) <= sizeof(LockObject::storage), "mutex fits the storage");
static_assert(alignof(pthread_mutex_t) <= alignof(LockObject), "mutex alignment");

pthread_mutex_t* mutex_in(LockObject* lock) {
    return std::launder(reinterpret_cast<pthread_mutex_t*>(lock->storage));
}

void init(LockObject* lock) {
    pthread_mutex_init(new (lock->storage) pthread_mutex_t, nullptr);
}

void acquire(LockObject* lock) { pthread_mutex_lock(mutex_in(lock)); }

void release(LockObject* lock) { pthread_mutex_unlock(mutex_in(lock)); }

}  // namespace

LockOps lock_ops = {init, acquire, release};

}  // namespace platform
