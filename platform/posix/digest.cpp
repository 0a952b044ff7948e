#include "platform/digest.h"

#include <nettle/sha2.h>

namespace platform {
namespace {

int sha256(const void* data, size_t length, uint8_t out[kSha256Size]) {
    if ((!data && length) || !out) return 1;
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, length, static_cast<const uint8_t*>(data));
    sha256_digest(&context, SHA256_DIGEST_SIZE, out);
    return 0;
}

}  // namespace
DigestOps digest_ops = {sha256};
}  // namespace platform
