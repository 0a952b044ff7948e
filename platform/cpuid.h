// The processor's CPUID instruction.
#pragma once

#include <cstdint>

namespace platform {

struct CpuidOps {
    // regs receives eax, ebx, ecx, edx for the leaf (sub-leaf 0).
    void (*cpuid)(uint32_t leaf, uint32_t regs[4]);
};

extern CpuidOps cpuid_ops;

}  // namespace platform
