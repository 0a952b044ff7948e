#include "platform/cpuid.h"

#include <cpuid.h>

namespace platform {
namespace {

// __cpuid_count rather than __get_cpuid: the hypervisor leaves lie above the
// basic maximum that __get_cpuid checks against.
void cpuid(uint32_t leaf, uint32_t regs[4]) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid_count(leaf, 0, a, b, c, d);
    regs[0] = a;
    regs[1] = b;
    regs[2] = c;
    regs[3] = d;
}

}  // namespace

CpuidOps cpuid_ops = {cpuid};

}  // namespace platform
