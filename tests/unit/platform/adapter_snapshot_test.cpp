// The adapter snapshot over a scripted system listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/adapter_block.h"
#include "platform/adapters.h"
#include "platform/seam.h"

namespace {

using platform::AdapterEntry;

// What the system answers, one listing after another; the last one repeats.
struct System {
    std::vector<std::vector<std::string>> listings;  // interface names per listing
    uint32_t failure = 0;  // non-zero: every listing answers it
    int calls = 0;
};
System machine;

uint32_t scripted_listing(std::vector<AdapterEntry>* out) {
    const size_t index =
        std::min<size_t>(static_cast<size_t>(machine.calls++), machine.listings.size() - 1);
    if (machine.failure) return machine.failure;
    for (const std::string& name : machine.listings[index]) {
        AdapterEntry& entry = out->emplace_back();
        platform::set_adapter_texts(&entry, name.c_str(), name.c_str());
    }
    return out->empty() ? platform::kAdapterNoData : platform::kAdapterOk;
}

class AdapterSnapshot : public ::testing::Test {
protected:
    void SetUp() override {
        machine = System{};
        ops_->get_adapters_info = platform::snapshot_adapters_info;
        ops_->list_system_adapters = scripted_listing;
        platform::forget_adapter_snapshot();
    }
    void TearDown() override { platform::forget_adapter_snapshot(); }

    // One reader's view through the two-call protocol; the answer when it fails.
    static std::vector<std::string> read(uint32_t* answer = nullptr) {
        uint32_t size = platform::kAdapterEntrySize;
        std::vector<AdapterEntry> block(1);
        uint32_t got = platform::adapter_ops.get_adapters_info(block.data(), &size);
        if (got == platform::kAdapterBufferOverflow) {
            block.resize(size / platform::kAdapterEntrySize);
            got = platform::adapter_ops.get_adapters_info(block.data(), &size);
        }
        if (answer) *answer = got;
        std::vector<std::string> names;
        if (got != platform::kAdapterOk) return names;
        for (const AdapterEntry* entry = block.data(); entry; entry = entry->next) {
            EXPECT_TRUE(entry >= block.data() && entry < block.data() + block.size())
                << "linked inside the reader's own block";
            names.emplace_back(entry->name);
        }
        return names;
    }

private:
    platform::ScopedOps<platform::AdapterOps> ops_{platform::adapter_ops};
};

TEST_F(AdapterSnapshot, EveryReaderSeesTheFirstListingUntilItIsForgotten) {
    machine.listings = {{"eth0", "veth1"}, {"eth0", "veth2", "veth3"}, {}};
    const std::vector<std::string> first = {"eth0", "veth1"};
    for (int reader = 0; reader < 5; ++reader) EXPECT_EQ(read(), first) << reader;
    EXPECT_EQ(machine.calls, 1);

    platform::forget_adapter_snapshot();
    EXPECT_EQ(read(), (std::vector<std::string>{"eth0", "veth2", "veth3"}));
    EXPECT_EQ(read().size(), 3u);
    EXPECT_EQ(machine.calls, 2);

    platform::forget_adapter_snapshot();
    uint32_t answer = 0;
    EXPECT_TRUE(read(&answer).empty());
    EXPECT_EQ(answer, platform::kAdapterNoData);
}

TEST_F(AdapterSnapshot, KeepsTheSystemsFailureForEveryReader) {
    machine.failure = 31;
    for (int reader = 0; reader < 3; ++reader) {
        uint32_t answer = 0;
        EXPECT_TRUE(read(&answer).empty());
        EXPECT_EQ(answer, 31u);
    }
    EXPECT_EQ(machine.calls, 1);
}

TEST_F(AdapterSnapshot, SystemsOwnSizeAnswerOrEmptyListIsNoList) {
    // A listing answers in one go: 111 from it, or success without an
    // adapter, would send a reader after a size it never gets.
    for (const uint32_t failure : {platform::kAdapterBufferOverflow, 0u}) {
        machine = System{};
        machine.listings = {{}};
        machine.failure = failure;
        platform::forget_adapter_snapshot();
        uint32_t answer = 0;
        EXPECT_TRUE(read(&answer).empty());
        EXPECT_EQ(answer, platform::kAdapterNoData) << failure;
    }
}

TEST_F(AdapterSnapshot, AnswersTheProtocolItself) {
    machine.listings = {{"eth0", "eth1", "eth2"}};
    uint32_t size = 0;
    EXPECT_EQ(platform::adapter_ops.get_adapters_info(nullptr, &size),
              platform::kAdapterBufferOverflow);
    EXPECT_EQ(size, 3 * platform::kAdapterEntrySize);
    EXPECT_EQ(platform::adapter_ops.get_adapters_info(nullptr, nullptr), platform::kAdapterNoData);
    EXPECT_EQ(machine.calls, 1);
}

}  // namespace
