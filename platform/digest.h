// SHA-256 from the platform (CNG on Windows, Nettle on Linux).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

constexpr size_t kSha256Size = 32;

struct DigestOps {
    // 0 on success, non-zero when the platform can't hash.
    int (*sha256)(const void* data, size_t length, uint8_t out[kSha256Size]);
};

extern DigestOps digest_ops;

}  // namespace platform
