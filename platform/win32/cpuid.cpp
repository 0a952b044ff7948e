#include "platform/cpuid.h"

#include <intrin.h>

namespace platform {
namespace {

void cpuid(uint32_t leaf, uint32_t regs[4]) {
    int out[4] = {0, 0, 0, 0};
    __cpuidex(out, static_cast<int>(leaf), 0);
    for (int i = 0; i < 4; ++i) regs[i] = static_cast<uint32_t>(out[i]);
}

}  // namespace

CpuidOps cpuid_ops = {cpuid};

}  // namespace platform
