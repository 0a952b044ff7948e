// One view of the adapters per process: read once through
// list_system_adapters, then handed to every reader.
#include <new>
#include <vector>

#include "platform/adapter_block.h"
#include "platform/adapters.h"

namespace platform {
namespace {

struct Snapshot {
    bool taken = false;
    uint32_t answer = kAdapterNoData;  // the system's answer, kept with the list
    std::vector<AdapterEntry> entries;
};

Snapshot snapshot;

void take_snapshot() {
    std::vector<AdapterEntry> entries;
    uint32_t answer = adapter_ops.list_system_adapters(&entries);
    // The system's own size answer is no answer to a reader's block.
    if (answer == kAdapterBufferOverflow) answer = kAdapterNoData;
    if (answer == kAdapterOk && entries.empty()) answer = kAdapterNoData;
    if (answer != kAdapterOk) entries.clear();
    snapshot.entries.swap(entries);
    snapshot.answer = answer;
    snapshot.taken = true;
}

}  // namespace

uint32_t snapshot_adapters_info(void* block, uint32_t* size) {
    if (!size) return kAdapterNoData;
    try {
        if (!snapshot.taken) take_snapshot();
    } catch (const std::bad_alloc&) {
        return kAdapterNoData;  // nothing kept: the next reader tries again
    }
    if (snapshot.answer != kAdapterOk) return snapshot.answer;
    return pack_adapter_block(snapshot.entries.data(), snapshot.entries.size(), block, size,
                              kAdapterNoData);
}

void forget_adapter_snapshot() {
    snapshot.taken = false;
    snapshot.answer = kAdapterNoData;
    std::vector<AdapterEntry>().swap(snapshot.entries);
}

}  // namespace platform
