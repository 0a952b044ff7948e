// The host-ID lists on a machine whose adapters change between two system
// listings, through the real provider: every reader sees one snapshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/alloc.h"
#include "hostid/hostid.h"
#include "platform/adapter_block.h"
#include "platform/adapters.h"
#include "platform/hardware.h"
#include "platform/seam.h"

namespace {

// One adapter: its name and the last byte of its MAC 02:00:00:00:00:XX.
struct Adapter {
    const char* name;
    uint8_t last_byte;
};

// The system's answer to each listing in turn, round and round.
std::vector<std::vector<Adapter>> listings;
int listing_calls = 0;

uint32_t changing_system(std::vector<platform::AdapterEntry>* out) {
    const size_t index = static_cast<size_t>(listing_calls++) % listings.size();
    for (const Adapter& adapter : listings[index]) {
        platform::AdapterEntry& entry = out->emplace_back();
        platform::set_adapter_texts(&entry, adapter.name, adapter.name);
        const uint8_t mac[] = {0x02, 0, 0, 0, 0, adapter.last_byte};
        platform::set_adapter_address(&entry, mac, sizeof mac);
    }
    return out->empty() ? platform::kAdapterNoData : platform::kAdapterOk;
}

int fixed_volume(char* out, size_t size) { return std::snprintf(out, size, "43000000") < 0; }
int fixed_uuid(char* out, size_t size) {
    return std::snprintf(out, size, "3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4") < 0;
}

struct Entry {
    std::string value;
    std::string mac;
    std::string name;
};

std::vector<Entry> composite_entries() {
    HostIdRecord* list = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, 0, &list, &count), PKV_OK);
    std::vector<Entry> out;
    for (uint32_t i = 0; i < count; ++i) {
        out.push_back({list[i].value, list[i].mac, list[i].adapter_name ? list[i].adapter_name : ""});
    }
    pkv_free_hostid_list(&list, static_cast<int32_t>(count));
    return out;
}

class ChangingAdapters : public ::testing::Test {
protected:
    void SetUp() override {
        adapters_->get_adapters_info = platform::snapshot_adapters_info;
        adapters_->list_system_adapters = changing_system;
        hardware_->system_volume_id = fixed_volume;
        hardware_->smbios_uuid = fixed_uuid;
        platform::forget_adapter_snapshot();
        listing_calls = 0;
    }
    void TearDown() override { platform::forget_adapter_snapshot(); }

    // The composite ID an adapter has when it is the machine's only one.
    std::string own_id(const Adapter& adapter) {
        const std::vector<std::vector<Adapter>> saved = listings;
        listings = {{adapter}};
        platform::forget_adapter_snapshot();
        const std::vector<Entry> alone = composite_entries();
        listings = saved;
        platform::forget_adapter_snapshot();
        EXPECT_EQ(alone.size(), 1u);
        return alone.empty() ? "" : alone[0].value;
    }

private:
    platform::ScopedOps<platform::AdapterOps> adapters_{platform::adapter_ops};
    platform::ScopedOps<platform::HardwareOps> hardware_{platform::hardware_ops};
};

TEST_F(ChangingAdapters, EveryEntryIsItsOwnAdaptersAndNoSectionGoesEmpty) {
    const Adapter eth0{"eth0", 0x01}, veth1{"veth1", 0x02}, veth2{"veth2", 0x03},
        veth3{"veth3", 0x04};
    struct Case {
        const char* what;
        std::vector<std::vector<Adapter>> listings;
    };
    const Case cases[] = {
        {"an adapter replaced", {{eth0, veth1}, {eth0, veth2}, {eth0, veth3}}},
        {"an adapter added", {{eth0}, {eth0, veth1}, {eth0, veth1, veth2}}},
        {"an adapter gone", {{eth0, veth1, veth2}, {eth0, veth1}, {eth0}}},
        {"all replaced, then none", {{veth1}, {veth2, veth3}, {}}},
    };
    std::map<std::string, std::string> own;  // MAC text -> the ID it has alone
    for (const Adapter& a : {eth0, veth1, veth2, veth3}) {
        char mac[13];
        std::snprintf(mac, sizeof mac, "0200000000%02X", a.last_byte);
        own[mac] = own_id(a);
    }
    for (const Case& c : cases) {
        listings = c.listings;
        listing_calls = 0;
        platform::forget_adapter_snapshot();
        const int32_t live_before = live_allocation_count();
        int listed_by_first_section = 0;
        for (int section = 0; section < 3; ++section) {
            const std::vector<Entry> entries = composite_entries();
            EXPECT_FALSE(entries.empty()) << c.what << ", section " << section;
            for (const Entry& entry : entries) {
                EXPECT_EQ(entry.value, own[entry.mac]) << c.what << ": " << entry.name;
            }
            // The secondary composite IDs read the same snapshot.
            HostIdRecord* list = nullptr;
            uint32_t count = 0;
            pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE2, 0, &list, &count);
            pkv_free_hostid_list(&list, static_cast<int32_t>(count));
            if (section == 0) listed_by_first_section = listing_calls;
        }
        EXPECT_EQ(listing_calls, listed_by_first_section) << c.what << ": the system is listed once";
        EXPECT_EQ(live_allocation_count(), live_before) << c.what;
    }
}

}  // namespace
