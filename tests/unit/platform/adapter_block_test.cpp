#include "platform/adapter_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::AdapterEntry;

std::vector<AdapterEntry> two_entries() {
    std::vector<AdapterEntry> entries(2);
    const uint8_t mac[] = {0x02, 0x00, 0x00, 0xab, 0xcd, 0x0e};
    platform::set_adapter_texts(&entries[0], "eth0", "first");
    platform::set_adapter_address(&entries[0], mac, sizeof mac);
    platform::set_adapter_texts(&entries[1], "eth1", "second");
    return entries;
}

TEST(AdapterBlock, AsksForTheWholeSizeWhenTheBlockIsMissingOrShort) {
    const std::vector<AdapterEntry> entries = two_entries();
    std::vector<AdapterEntry> block(2);
    struct Case {
        void* block;
        uint32_t offered;
    };
    const Case cases[] = {{nullptr, 0}, {nullptr, 4096}, {block.data(), 0},
                          {block.data(), 2 * platform::kAdapterEntrySize - 1}};
    for (const Case& c : cases) {
        uint32_t size = c.offered;
        EXPECT_EQ(platform::pack_adapter_block(entries.data(), entries.size(), c.block, &size, 8),
                  platform::kAdapterBufferOverflow)
            << c.offered;
        EXPECT_EQ(size, 2 * platform::kAdapterEntrySize);
    }
}

TEST(AdapterBlock, GivesTheBackendsCodeWhenTheSizeWouldPass32Bits) {
    const size_t too_many = UINT32_MAX / platform::kAdapterEntrySize + 1;
    uint32_t size = 77;
    // The size is judged before any entry is read.
    EXPECT_EQ(platform::pack_adapter_block(nullptr, too_many, nullptr, &size, 8), 8u);
    EXPECT_EQ(size, 77u);
}

TEST(AdapterBlock, PacksTheEntriesLinkedInOrder) {
    const std::vector<AdapterEntry> entries = two_entries();
    std::vector<AdapterEntry> block(3);
    uint32_t size = 3 * platform::kAdapterEntrySize;
    ASSERT_EQ(platform::pack_adapter_block(entries.data(), entries.size(), block.data(), &size, 8),
              platform::kAdapterOk);
    EXPECT_EQ(size, 3 * platform::kAdapterEntrySize);  // a large enough block keeps its size
    EXPECT_EQ(block[0].next, &block[1]);
    EXPECT_EQ(block[1].next, nullptr);
    EXPECT_STREQ(block[0].name, "eth0");
    EXPECT_STREQ(block[0].description, "first");
    EXPECT_EQ(block[0].address_length, 6u);
    EXPECT_EQ(block[0].address[5], 0x0e);
    EXPECT_STREQ(block[1].name, "eth1");
    EXPECT_EQ(block[1].address_length, 0u);
}

TEST(AdapterBlock, CutsTextsToTheirFields) {
    AdapterEntry entry = {};
    const std::string long_name(400, 'n');
    platform::set_adapter_texts(&entry, long_name.c_str(), long_name.c_str());
    EXPECT_EQ(std::strlen(entry.name), sizeof entry.name - 1);
    EXPECT_EQ(std::strlen(entry.description), sizeof entry.description - 1);
}

// An address is stored whole or not at all: the first 8 of an IPoIB port's
// 20 bytes (flags, queue pair, the GID's shared link-local prefix) are the
// same on many ports.
TEST(AdapterBlock, StoresAnAddressOnlyWhenItFitsWhole) {
    const uint8_t ipoib[20] = {0x80, 0x00, 0x02, 0x08, 0xfe, 0x80, 0, 0, 0, 0, 0, 0,
                               0x00, 0x02, 0xc9, 0x03, 0x00, 0x11, 0x22, 0x33};
    struct Case {
        uint32_t length;
        uint32_t stored;
    } const cases[] = {{0, 0}, {6, 6}, {8, 8}, {9, 0}, {20, 0}};
    for (const Case& c : cases) {
        AdapterEntry entry = {};
        platform::set_adapter_address(&entry, ipoib, c.length);
        EXPECT_EQ(entry.address_length, c.stored) << c.length;
        EXPECT_EQ(std::memcmp(entry.address, ipoib, c.stored), 0) << c.length;
        for (uint32_t i = c.stored; i < platform::kAdapterAddressSize; ++i)
            EXPECT_EQ(entry.address[i], 0) << c.length << " byte " << i;
    }
}

}  // namespace
