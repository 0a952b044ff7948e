#include <cstring>

#include "foundation/alloc.h"
#include "foundation/strutil.h"
#include "hostid/adapter_list.h"
#include "hostid/records.h"
#include "platform/adapters.h"

namespace {

// Words that mark virtual, infrared and VPN adapters, whole words only.
constexpr const char* kFilterWords[] = {"VirtualBox", "VMware", "Infrared", "IrDA", "Virtual", "VPN"};

// Two digits per byte and a terminator must fit the record's mac field.
constexpr uint32_t kLongestAddress = (kHostIdMacSize - 1) / 2;

// Whether a description holds a filter word; `dropped` is false when the
// description could not even be copied.
bool copy_and_check(const char* description, bool* dropped) {
    char* words = counted_strdup(description, nullptr);
    if (!words) return false;
    *dropped = false;
    for (char* word = lib_strtok(words, " "); word && !*dropped; word = lib_strtok(nullptr, " ")) {
        for (const char* filter : kFilterWords) {
            if (lib_stricmp(word, filter) == 0) {
                *dropped = true;
                break;
            }
        }
    }
    counted_free(words);
    return true;
}

// An address too long for the field is stored empty: a cut one could match
// another adapter's ID.
void write_mac(const platform::AdapterEntry& entry, char* mac) {
    static const char kHex[] = "0123456789ABCDEF";
    // Read once: the char writes below could alias the entry.
    const uint32_t length = entry.address_length;
    mac[0] = '\0';
    if (length > kLongestAddress) return;
    for (uint32_t i = 0; i < length; ++i) {
        mac[2 * i] = kHex[entry.address[i] >> 4];
        mac[2 * i + 1] = kHex[entry.address[i] & 0x0F];
        mac[2 * i + 2] = '\0';
    }
}

void append_adapter(const platform::AdapterEntry& entry, HostIdRecord** records,
                    uint32_t* count) {
    HostIdRecord* record = next_record_slot(records, *count);
    if (!record) return;
    record->label = counted_strdup(entry.description, nullptr);
    record->adapter_name = counted_strdup(entry.name, nullptr);
    if (!record->label || !record->adapter_name) {
        release_record_texts(record);
        return;
    }
    write_mac(entry, record->mac);
    ++*count;
}

}  // namespace

void list_adapters(HostIdRecord** records_out, uint32_t* count_out, int32_t keep_all) {
    *records_out = nullptr;
    *count_out = 0;

    uint32_t size = platform::kAdapterEntrySize;
    void* block = counted_malloc(size);
    if (!block) return;
    if (platform::adapter_ops.get_adapters_info(block, &size) == platform::kAdapterBufferOverflow) {
        counted_free(block);
        block = counted_malloc(size);
        if (!block) return;
    }
    // Asked again also after a first success: the second answer decides.
    if (platform::adapter_ops.get_adapters_info(block, &size) != platform::kAdapterOk) {
        counted_free(block);
        return;
    }

    for (auto* entry = static_cast<const platform::AdapterEntry*>(block); entry;
         entry = entry->next) {
        if (!keep_all) {
            bool dropped = false;
            // Undecidable for want of memory: left out, like a dropped one.
            if (!copy_and_check(entry->description, &dropped) || dropped) continue;
        }
        append_adapter(*entry, records_out, count_out);
    }
    counted_free(block);
}
