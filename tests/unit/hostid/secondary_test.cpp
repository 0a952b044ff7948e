// Secondary composite host IDs: the stored text's split, and the fetch
// through the real provider over fake adapters and hardware.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/alloc.h"
#include "hostid/secondary.h"
#include "platform/adapters.h"
#include "platform/hardware.h"
#include "platform/seam.h"

namespace {

struct FakeMachine {
    std::vector<std::vector<uint8_t>> addresses;
    const char* smbios_uuid = "3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4";  // null: unavailable
    int adapter_calls = 0;
};
FakeMachine machine;

uint32_t fake_adapters(void* block, uint32_t* size) {
    ++machine.adapter_calls;
    const uint32_t needed =
        platform::kAdapterEntrySize * static_cast<uint32_t>(machine.addresses.size());
    if (needed == 0) return platform::kAdapterNoData;
    if (*size < needed) {
        *size = needed;
        return platform::kAdapterBufferOverflow;
    }
    auto* entries = static_cast<platform::AdapterEntry*>(block);
    std::memset(entries, 0, needed);
    for (size_t i = 0; i < machine.addresses.size(); ++i) {
        entries[i].address_length = static_cast<uint32_t>(machine.addresses[i].size());
        for (size_t b = 0; b < machine.addresses[i].size(); ++b)
            entries[i].address[b] = machine.addresses[i][b];
        entries[i].next = i + 1 < machine.addresses.size() ? &entries[i + 1] : nullptr;
    }
    return platform::kAdapterOk;
}

int fake_uuid(char* out, size_t size) {
    if (!machine.smbios_uuid) return 1;
    std::snprintf(out, size, "%s", machine.smbios_uuid);
    return 0;
}
int fake_volume(char*, size_t) { return 1; }  // never asked for: not a chosen component

// SHA-256 of "6=<address>\n11=3D1219C7-...\n", first 12 bytes.
const char* const kEthernetId = "D195341F064FCE2E0A695C84";
const char* const kWirelessId = "FF659D353445CDFEB5739250";
const char* const kGroupId = "7882B233B3FAED863FBD2E42";

class SecondaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored text lives for the process; each test starts unfetched.
        reset_provider_composite(nullptr);
        machine = FakeMachine{};
        machine.addresses = {{0x26, 0x53, 0xDB, 0x8E, 0x44, 0xB8},
                             {0x01, 0x00, 0x5E, 0x00, 0x00, 0x01},
                             {0x02, 0x00, 0x00, 0xAB, 0xCD, 0x0E}};
        adapters_->get_adapters_info = fake_adapters;
        hardware_->smbios_uuid = fake_uuid;
        hardware_->system_volume_id = fake_volume;
        live_at_start_ = live_allocation_count();
    }
    void TearDown() override { EXPECT_EQ(live_allocation_count(), live_at_start_); }

    void store(const std::string& text) {
        ASSERT_LT(text.size(), kHipTextSize);
        reset_provider_composite(text.c_str());
    }

    // The strings, released again; the result goes to `result`.
    std::vector<std::string> strings(int32_t flag, PkvErrorCode* result = nullptr) {
        char** list = nullptr;
        uint32_t count = 99;
        const PkvErrorCode code = secondary_composite_strings(&list, &count, flag);
        if (result) *result = code;
        std::vector<std::string> out;
        for (uint32_t i = 0; i < count; ++i) {
            EXPECT_NE(list[i], nullptr) << "slot " << i;
            out.push_back(list[i] ? list[i] : "(null)");
        }
        if (count == 0) {
            EXPECT_EQ(list, nullptr);
        }
        EXPECT_EQ(free_string_array(&list, static_cast<int32_t>(count)), PKV_OK);
        return out;
    }

    // The records' texts, checking type codes and the end of the chain.
    std::vector<std::string> records() {
        std::vector<std::string> out;
        ProviderHostIdRecord* head = secondary_composite_records();
        for (const ProviderHostIdRecord* r = head; r; r = r->next) {
            EXPECT_EQ(r->type_code, 1005);
            out.push_back(r->text);
        }
        hip_free_hostid_list(nullptr, head);
        return out;
    }

    platform::ScopedOps<platform::AdapterOps> adapters_{platform::adapter_ops};
    platform::ScopedOps<platform::HardwareOps> hardware_{platform::hardware_ops};
    int32_t live_at_start_ = 0;
};

TEST_F(SecondaryTest, StoredTextSplitsIntoOneValuePerToken) {
    struct Case {
        const char* what;
        std::string stored;
        std::vector<std::string> values;
    } const cases[] = {
        {"plain and quoted, several blanks", "COMPOSITE=AAA   \"COMPOSITE=BBB\"", {"AAA", "BBB"}},
        {"both quoted", "\"COMPOSITE=AAA\" \"COMPOSITE=BBB\"", {"AAA", "BBB"}},
        {"empty", "", {}},
        {"only delimiters", "  \"\" \" ", {}},
        {"a value holding '='", "N=B=C", {"B=C"}},
        // Tokens without the NAME=VALUE form each fill their own slot.
        {"broken forms", "NAMEONLY \"A=1\" =X Y=", {"NAMEONLY", "1", "X", ""}},
    };
    for (const Case& c : cases) {
        store(c.stored);
        std::vector<std::string> expected;
        for (const std::string& value : c.values) expected.push_back("COMPOSITE2=" + value);
        PkvErrorCode result = 1;
        EXPECT_EQ(strings(1, &result), expected) << c.what;
        EXPECT_EQ(result, PKV_OK) << c.what;
        EXPECT_EQ(records(), c.values) << c.what;
    }
    EXPECT_EQ(machine.adapter_calls, 0);  // a stored text asks the provider nothing
}

TEST_F(SecondaryTest, LongValuesAreCut) {
    store("N=" + std::string(2000, 'v'));
    const std::vector<std::string> texts = strings(1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "COMPOSITE2=" + std::string(1023 - 11, 'v'));
    const std::vector<std::string> values = records();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], std::string(1023 - 11, 'v'));
}

TEST_F(SecondaryTest, FetchesOnceWithTheStrictFilterWhenAsked) {
    const std::vector<std::string> expected = {std::string("COMPOSITE2=") + kEthernetId,
                                               std::string("COMPOSITE2=") + kWirelessId};
    EXPECT_EQ(strings(1), expected);
    ASSERT_NE(stored_provider_composite(), nullptr);
    EXPECT_EQ(std::string(stored_provider_composite()),
              std::string("\"COMPOSITE=") + kEthernetId + "\" \"COMPOSITE=" + kWirelessId + "\"");
    const int calls = machine.adapter_calls;
    EXPECT_EQ(strings(0), expected);  // another flag, same stored text
    EXPECT_EQ(records(), (std::vector<std::string>{kEthernetId, kWirelessId}));
    EXPECT_EQ(machine.adapter_calls, calls);
}

TEST_F(SecondaryTest, AnyNonZeroFlagTurnsTheFilterOn) {
    struct Case {
        int32_t flag;
        size_t ids;  // the group address counts only without the filter
    } const cases[] = {{1, 2}, {7, 2}, {-1, 2}, {0, 3}};
    for (const Case& c : cases) {
        reset_provider_composite(nullptr);
        EXPECT_EQ(strings(c.flag).size(), c.ids) << c.flag;
    }
}

TEST_F(SecondaryTest, RecordsFetchFirstWithoutTheFilter) {
    EXPECT_EQ(records(), (std::vector<std::string>{kGroupId, kEthernetId, kWirelessId}));
    const int calls = machine.adapter_calls;
    EXPECT_EQ(strings(1).size(), 3u);
    EXPECT_EQ(machine.adapter_calls, calls);
}

TEST_F(SecondaryTest, FailedFetchIsRetried) {
    machine.smbios_uuid = nullptr;
    char** list = reinterpret_cast<char**>(this);  // must stay untouched
    uint32_t count = 7;
    EXPECT_EQ(secondary_composite_strings(&list, &count, 1), PKV_ERR_HOSTID_RETRIEVAL);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(list, reinterpret_cast<char**>(this));
    EXPECT_EQ(stored_provider_composite(), nullptr);
    EXPECT_EQ(secondary_composite_records(), nullptr);
    EXPECT_EQ(fetch_provider_composite(1), HIP_ERR_SMBIOS_UUID);  // the provider's own code

    machine.smbios_uuid = "3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4";
    EXPECT_EQ(strings(1).size(), 2u);
    EXPECT_NE(stored_provider_composite(), nullptr);
}

TEST_F(SecondaryTest, NullArguments) {
    char** list = nullptr;
    uint32_t count = 5;
    EXPECT_EQ(secondary_composite_strings(nullptr, &count, 1), PKV_ERR_NULL_POINTER);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(secondary_composite_strings(&list, nullptr, 1), PKV_ERR_NULL_POINTER);
    EXPECT_EQ(machine.adapter_calls, 0);
}

TEST_F(SecondaryTest, FormatAllocIsCountedAndBounded) {
    char* text = format_alloc("%s-%d", std::string(1500, 'x').c_str(), 7);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(live_allocation_count(), live_at_start_ + 1);
    EXPECT_EQ(std::strlen(text), 1023u);
    counted_free(text);
}

}  // namespace
