#include "platform/digest.h"

namespace platform {
namespace {
int sha256(const void*, size_t, uint8_t*) { return 1; }
}  // namespace
DigestOps digest_ops = {sha256};
}  // namespace platform
