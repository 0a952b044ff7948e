// One view of the adapters per process: read once through
// list_system_adapters, then handed to every reader.
#include <memory>
#include <new>
#include <vector>

#include "platform/adapter_block.h"
#include "platform/adapters.h"

namespace platform {
namespace {

// Adapters can appear between the size query and the fetch; a few rounds
// of the two-call protocol settle that.
constexpr int kReadRounds = 4;

struct Snapshot {
    bool taken = false;
    uint32_t answer = kAdapterNoData;  // the system's answer, kept with the list
    std::vector<AdapterEntry> entries;
};

Snapshot snapshot;

void take_snapshot() {
    uint32_t size = kAdapterEntrySize;
    // Left unset: the system writes what it answers with.
    std::unique_ptr<AdapterEntry[]> block(new AdapterEntry[1]);
    uint32_t answer = kAdapterBufferOverflow;
    for (int round = 0; round < kReadRounds && answer == kAdapterBufferOverflow; ++round) {
        answer = adapter_ops.list_system_adapters(block.get(), &size);
        if (answer == kAdapterBufferOverflow)
            block.reset(new AdapterEntry[(size + kAdapterEntrySize - 1) / kAdapterEntrySize]);
    }
    std::vector<AdapterEntry> entries;
    if (answer == kAdapterOk) {
        size_t count = 0;
        for (const AdapterEntry* entry = block.get(); entry; entry = entry->next) ++count;
        entries.reserve(count);
        for (const AdapterEntry* entry = block.get(); entry; entry = entry->next) {
            entries.push_back(*entry);
        }
    }
    // Still growing after every round: no list this run rather than a wrong one.
    if (answer == kAdapterBufferOverflow) answer = kAdapterNoData;
    if (answer == kAdapterOk && entries.empty()) answer = kAdapterNoData;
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
