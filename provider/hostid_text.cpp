// The host-ID texts: default IDs and composite digests, one per adapter.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/digest.h"
#include "platform/hardware.h"
#include "provider/addresses.h"
#include "provider/job.h"

namespace {

constexpr size_t kComponentTextSize = 128;
constexpr size_t kShortDigestBytes = 12;

// Two upper-case hex digits per byte; `grouped` puts a dash between groups
// of four digits. Addresses and digests are both written this way.
std::string hex_text(const uint8_t* bytes, size_t count, bool grouped) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        for (const int nibble : {bytes[i] >> 4, bytes[i] & 0x0F}) {
            if (grouped && !text.empty() && text.size() % 5 == 4) text += '-';
            text += kDigits[nibble];
        }
    }
    return text;
}

// The machine-wide components, read once per text.
struct Components {
    char volume[kComponentTextSize] = {};
    char smbios_uuid[kComponentTextSize] = {};
};

int32_t read_components(const HipJob& job, Components* out) {
    if (job.volume && platform::hardware_ops.system_volume_id(out->volume, sizeof out->volume) != 0)
        return HIP_ERR_VOLUME;
    if (job.smbios_uuid &&
        platform::hardware_ops.smbios_uuid(out->smbios_uuid, sizeof out->smbios_uuid) != 0)
        return HIP_ERR_SMBIOS_UUID;
    return HIP_OK;
}

int32_t composite_token(const HipJob& job, const Components& components,
                        const std::string& address, std::string* token) {
    std::string canonical;
    if (job.volume) canonical += "2=" + std::string(components.volume) + "\n";
    if (job.adapter) canonical += "6=" + address + "\n";
    if (job.smbios_uuid) canonical += "11=" + std::string(components.smbios_uuid) + "\n";
    uint8_t digest[platform::kSha256Size];
    if (platform::digest_ops.sha256(canonical.data(), canonical.size(), digest) != 0)
        return HIP_ERR_DIGEST;
    const size_t bytes = job.full_digest ? platform::kSha256Size : kShortDigestBytes;
    *token = "COMPOSITE=" + hex_text(digest, bytes, job.grouped != 0);
    if (job.quoted) *token = "\"" + *token + "\"";
    return HIP_OK;
}

int32_t build_text(const HipJob& job, int32_t type, std::string* text) {
    const bool composite = type == HIP_HOSTID_COMPOSITE;
    if (!composite && type != HIP_HOSTID_DEFAULT && type != HIP_HOSTID_DEFAULT_ALIAS)
        return HIP_ERR_HOSTID_TYPE;
    if (composite && !job.components_set) return HIP_ERR_NO_COMPONENTS;

    Components components;
    if (composite) {
        const int32_t read = read_components(job, &components);
        if (read != HIP_OK) return read;
    }
    std::vector<HipAddress> addresses;
    const int32_t listed = eligible_addresses(job.strict_addresses != 0, &addresses);
    if (listed != HIP_OK) return listed;

    for (const HipAddress& address : addresses) {
        std::string token = hex_text(address.bytes, address.length, false);
        if (composite) {
            const int32_t made = composite_token(job, components, token, &token);
            if (made != HIP_OK) return made;
        }
        if (!text->empty()) *text += ' ';
        *text += token;
    }
    return text->size() < kHipTextSize ? HIP_OK : HIP_ERR_TEXT_TOO_LONG;
}

}  // namespace

int32_t hip_get_hostid(HipJob* job, int32_t type, char text[kHipTextSize]) {
    if (!text) return HIP_ERR_ARGUMENT;
    text[0] = '\0';
    if (!job) return HIP_ERR_NO_JOB;
    try {
        std::string built;
        const int32_t result = build_text(*job, type, &built);
        if (result != HIP_OK) return result;
        std::memcpy(text, built.c_str(), built.size() + 1);
        return HIP_OK;
    } catch (const std::bad_alloc&) {
        return HIP_ERR_MEMORY;
    }
}
