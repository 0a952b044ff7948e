#include "platform/digest.h"

#include <windows.h>
#include <bcrypt.h>

#include <climits>

namespace platform {
namespace {

int sha256(const void* data, size_t length, uint8_t out[kSha256Size]) {
    if ((!data && length) || !out || length > ULONG_MAX) return 1;
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return 1;
    // BCryptHash takes a non-const input pointer but only reads it.
    auto* input = static_cast<UCHAR*>(const_cast<void*>(data));
    const NTSTATUS status = BCryptHash(algorithm, nullptr, 0, input, static_cast<ULONG>(length),
                                       out, static_cast<ULONG>(kSha256Size));
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return BCRYPT_SUCCESS(status) ? 0 : 1;
}

}  // namespace
DigestOps digest_ops = {sha256};
}  // namespace platform
