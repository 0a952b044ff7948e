#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/hostid/fakes.h"
#include "foundation/alloc.h"
#include "hostid/adapter_list.h"
#include "hostid/builder.h"

namespace {

struct Listed {
    HostIdRecord* records = nullptr;
    uint32_t count = 0;
    Listed(int32_t keep_all) { list_adapters(&records, &count, keep_all); }
    ~Listed() { free_hostid_records(records, static_cast<int32_t>(count)); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < count; ++i) out.emplace_back(records[i].adapter_name);
        return out;
    }
};

const std::vector<uint8_t> kMac = {0x02, 0x00, 0x00, 0xAB, 0xCD, 0x0E};

struct FilterCase {
    const char* description;
    bool kept;
};

TEST(Adapters, DropDescriptionsHoldingAFilterWord) {
    const FilterCase cases[] = {
        {"Intel(R) Virtual Adapter", false},
        {"virtual", false},
        {"VIRTUAL card", false},
        {"  Virtual  ", false},
        {"Oracle VirtualBox Ethernet", false},
        {"VMware Network Adapter VMnet8", false},
        {"Infrared port", false},
        {"Generic IrDA", false},
        {"Cisco vpn client", false},
        {"Hyper-V Virtual-Ethernet", true},
        {"VirtualAdapter X", true},
        {"Realtek\tVirtual", true},
        {"Wireless,Virtual", true},
        {"Wireless Ethernet", true},
        {"", true},
    };
    for (const FilterCase& c : cases) {
        const int32_t live_before = live_allocation_count();
        {
            ScopedFakeAdapters adapters({{"if0", c.description, kMac}});
            Listed kept(0);
            EXPECT_EQ(kept.count, c.kept ? 1u : 0u) << '"' << c.description << '"';
            Listed all(1);
            EXPECT_EQ(all.count, 1u) << c.description;
        }
        EXPECT_EQ(live_allocation_count(), live_before);
    }
}

TEST(Adapters, RecordsCarryDescriptionNameAndAddressDigits) {
    struct Case {
        std::vector<uint8_t> address;
        const char* mac;
    };
    const Case cases[] = {
        {{0x02, 0x00, 0x00, 0xAB, 0xCD, 0x0E}, "020000ABCD0E"},
        {{}, ""},
        {{0x01}, "01"},
        {{0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99}, "FFEEDDCCBBAA99"},
        // Sixteen digits leave no room for the terminator: stored empty,
        // never cut to a shorter address that could match another adapter.
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, ""},
    };
    for (const Case& c : cases) {
        ScopedFakeAdapters adapters({{"eth0", "Intel Ethernet", c.address}});
        Listed listed(0);
        ASSERT_EQ(listed.count, 1u);
        const HostIdRecord& r = listed.records[0];
        EXPECT_STREQ(r.mac, c.mac);
        EXPECT_STREQ(r.label, "Intel Ethernet");
        EXPECT_STREQ(r.adapter_name, "eth0");
        EXPECT_EQ(r.value, nullptr);
    }
}

TEST(Adapters, SecondCallDecides) {
    std::vector<FakeAdapter> many;
    for (int i = 0; i < 3; ++i) many.push_back({"if" + std::to_string(i), "Ethernet", kMac});

    struct Case {
        const char* name;
        bool overflow_first;
        uint32_t second_answer;
        uint32_t listed;
        std::vector<uint32_t> sizes;
    };
    const Case cases[] = {
        {"block too small", false, 0, 3, {704, 3 * 704}},
        {"overflow forced", true, 0, 3, {704, 3 * 704}},
        {"second call fails", false, 31, 0, {704, 3 * 704}},
    };
    for (const Case& c : cases) {
        const int32_t live_before = live_allocation_count();
        {
            ScopedFakeAdapters adapters(many);
            adapters->overflow_first = c.overflow_first;
            adapters->second_answer = c.second_answer;
            Listed listed(0);
            EXPECT_EQ(listed.count, c.listed) << c.name;
            if (c.listed) {
                EXPECT_EQ(listed.names(), (std::vector<std::string>{"if0", "if1", "if2"}));
            }
            EXPECT_EQ(adapters->sizes_offered, c.sizes) << c.name;
        }
        EXPECT_EQ(live_allocation_count(), live_before) << c.name;
    }
}

TEST(Adapters, OneAdapterIsAskedTwiceIntoTheFirstBlock) {
    ScopedFakeAdapters adapters({{"eth0", "Ethernet", kMac}});
    Listed listed(0);
    EXPECT_EQ(listed.count, 1u);
    EXPECT_EQ(adapters->sizes_offered, (std::vector<uint32_t>{704, 704}));
}

TEST(Adapters, NoAdaptersOrAllDroppedGiveAnEmptyList) {
    {
        ScopedFakeAdapters adapters;
        Listed listed(1);
        EXPECT_EQ(listed.count, 0u);
        EXPECT_EQ(listed.records, nullptr);
    }
    ScopedFakeAdapters adapters({{"v0", "VMware one", kMac}, {"v1", "VPN two", kMac}});
    Listed listed(0);
    EXPECT_EQ(listed.count, 0u);
    EXPECT_EQ(listed.records, nullptr);
}

}  // namespace
