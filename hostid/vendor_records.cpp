#include "hostid/vendor_records.h"

#include <cstring>

#include "hostid/cloud_strings.h"
#include "hostid/secondary.h"

namespace {

constexpr size_t kRecordTextChars = kHipRecordTextSize - 1;

// 1003, 1004, 1008 and 1010 all stand for the cloud host ID.
bool is_cloud_code(int16_t code) {
    uint16_t index = static_cast<uint16_t>(static_cast<uint16_t>(code) - 1003u);
    return index <= 7 && ((0xA3u >> index) & 1u) != 0;
}

}  // namespace

ProviderHostIdRecord* vendor_hostid_records(int16_t code) {
    if (code == VENDOR_HOSTID_COMPOSITE2) return secondary_composite_records();
    if (!is_cloud_code(code)) return nullptr;
    const char* id = get_cloud_id();
    if (id == nullptr) return nullptr;
    ProviderHostIdRecord* record = hip_alloc_record();
    if (record == nullptr) return nullptr;
    record->type_code = static_cast<uint16_t>(code);
    size_t length = 0;
    while (length < kRecordTextChars && id[length] != 0) ++length;
    std::memcpy(record->text, id, length);
    record->text[length] = 0;
    return record;
}
