/* The C library's own getifaddrs, for a stand-in that builds on its answer
 * (RTLD_NEXT: define _GNU_SOURCE before any include). */
#pragma once
#include <dlfcn.h>
#include <ifaddrs.h>
#include <stddef.h>

static int system_getifaddrs(struct ifaddrs **list) {
    static int (*next)(struct ifaddrs **);
    if (next == NULL) next = (int (*)(struct ifaddrs **))dlsym(RTLD_NEXT, "getifaddrs");
    return next == NULL ? -1 : next(list);
}
