#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/unit/foundation/alloc_recorder.h"
#include "tests/unit/hostid/fakes.h"
#include "foundation/alloc.h"
#include "foundation/frame.h"
#include "hostid/hostid.h"
#include "hostid/builder.h"
#include "hostid/secondary.h"
#include "platform/cpuid.h"
#include "platform/hardware.h"
#include "platform/seam.h"

namespace {

const FakeAdapter kEthernet = {"eth0", "Intel Ethernet", {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};
const FakeAdapter kWireless = {"wlan0", "Realtek Wireless", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}};
const FakeAdapter kTwin = {"eth1", "Intel Ethernet #2", {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};
const FakeAdapter kVirtual = {"vbox0", "VirtualBox Host-Only Ethernet",
                              {0x0A, 0x00, 0x27, 0x00, 0x00, 0x01}};

struct Expected {
    std::string value;
    const char* label;  // null: none
    std::string mac;
    const char* adapter_name;
};

struct BuilderCase {
    const char* name;
    std::string composites[2];  // by attribute 0, 1
    std::string defaults[2];
    int32_t fail_type;
    int fail_from;
    std::vector<FakeAdapter> adapters;
    int32_t flag;
    PkvErrorCode result;
    std::vector<Expected> records;
    std::vector<int32_t> attributes;  // 203 values asked of the provider, in order
};

const BuilderCase kBuilderCases[] = {
    {"MatchIgnoresCase", {"", "C1 C2"}, {"", "aabbccddeeff 001122334455"}, 0, 1,
     {kEthernet, kWireless}, 0, 0,
     {{"C1", "Intel Ethernet", "AABBCCDDEEFF", "eth0"},
      {"C2", "Realtek Wireless", "001122334455", "wlan0"}},
     {1, 1}},
    {"DuplicateMacsGiveOneRecordEach", {"", "C1 C2"}, {"", "AABBCCDDEEFF 999999999999"}, 0, 1,
     {kEthernet, kTwin}, 0, 0,
     {{"C1", "Intel Ethernet", "AABBCCDDEEFF", "eth0"},
      {"C1", "Intel Ethernet #2", "AABBCCDDEEFF", "eth1"}},
     {1, 1}},
    {"UnmatchedIdIsLeftOut", {"", "C1 C2"}, {"", "999999999999 001122334455"}, 0, 1,
     {kEthernet, kWireless}, 0, 0, {{"C2", "Realtek Wireless", "001122334455", "wlan0"}}, {1, 1}},
    {"NoAdaptersListsEveryIdPlain", {"", "C1 C2"}, {"", "AABBCCDDEEFF 001122334455"}, 0, 1, {}, 0, 0,
     {{"C1", nullptr, "", nullptr}, {"C2", nullptr, "", nullptr}}, {1, 1}},
    {"NoneMatchingListsEveryIdPlain", {"", "C1 C2"}, {"", "111111111111 222222222222"}, 0, 1,
     {kEthernet, kWireless}, 0, 0,
     {{"C1", nullptr, "", nullptr}, {"C2", nullptr, "", nullptr}}, {1, 1}},
    {"CountMismatch", {"", "C1 C2 C3"}, {"", "AABBCCDDEEFF 001122334455"}, 0, 1,
     {kEthernet, kWireless}, 0, PKV_ERR_HOSTID_TYPE, {}, {1, 1}},
    {"RetryWithAttributeZero", {"C9", ""}, {"aabbccddeeff", ""}, 0, 1, {kEthernet}, 0, 0,
     {{"C9", "Intel Ethernet", "AABBCCDDEEFF", "eth0"}}, {1, 0, 1, 0}},
    {"DefaultFetchFailsAlone", {"", "C1"}, {"", "AABBCCDDEEFF"}, -1, 2, {kEthernet}, 0,
     PKV_ERR_HOSTID_TYPE, {}, {1, 1, 0}},
    {"CompositeFetchFailsAlone", {"", "C1"}, {"", "AABBCCDDEEFF"}, 31, 1, {kEthernet}, 0,
     PKV_ERR_HOSTID_TYPE, {}, {1, 0, 1}},
    {"NothingFetched", {"", "C1"}, {"", "AABBCCDDEEFF"}, -1, 1, {kEthernet}, 0,
     PKV_ERR_HOSTID_RETRIEVAL, {}, {1, 0, 1, 0}},
    {"EmptyProviderTexts", {"", ""}, {"", ""}, 0, 1, {kEthernet}, 0, 0, {}, {1, 0, 1, 0}},
    {"VirtualAdapterDropped", {"", "C1 C2"}, {"", "0A0027000001 AABBCCDDEEFF"}, 0, 1,
     {kVirtual, kEthernet}, 0, 0, {{"C2", "Intel Ethernet", "AABBCCDDEEFF", "eth0"}}, {1, 1}},
    {"VirtualAdapterKeptOnRequest", {"", "C1 C2"}, {"", "0A0027000001 AABBCCDDEEFF"}, 0, 1,
     {kVirtual, kEthernet}, 1, 0,
     {{"C1", "VirtualBox Host-Only Ethernet", "0A0027000001", "vbox0"},
      {"C2", "Intel Ethernet", "AABBCCDDEEFF", "eth0"}},
     {1, 1}},
};

class BuilderTest : public ::testing::TestWithParam<BuilderCase> {};

void expect_records(const HostIdRecord* list, uint32_t count, const std::vector<Expected>& want) {
    ASSERT_EQ(count, want.size());
    if (count == 0) {
        EXPECT_EQ(list, nullptr);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const HostIdRecord& r = list[i];
        ASSERT_NE(r.value, nullptr);
        EXPECT_EQ(r.value, want[i].value) << i;
        EXPECT_EQ(r.mac, want[i].mac) << i;
        if (want[i].label) {
            ASSERT_NE(r.label, nullptr) << i;
            EXPECT_STREQ(r.label, want[i].label) << i;
        } else {
            EXPECT_EQ(r.label, nullptr) << i;
        }
        if (want[i].adapter_name) {
            ASSERT_NE(r.adapter_name, nullptr) << i;
            EXPECT_STREQ(r.adapter_name, want[i].adapter_name) << i;
        } else {
            EXPECT_EQ(r.adapter_name, nullptr) << i;
        }
    }
}

TEST_P(BuilderTest, MatchesCompositeIdsToAdapters) {
    const BuilderCase& c = GetParam();
    const int32_t live_before = live_allocation_count();
    ScopedFakeProvider provider;
    provider->composites[0] = c.composites[0];
    provider->composites[1] = c.composites[1];
    provider->defaults[0] = c.defaults[0];
    provider->defaults[1] = c.defaults[1];
    provider->fail_type = c.fail_type;
    provider->fail_from = c.fail_from;
    ScopedFakeAdapters adapters(c.adapters);

    HostIdRecord* list = reinterpret_cast<HostIdRecord*>(&list);  // overwritten
    uint32_t count = 99;
    EXPECT_EQ(pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, c.flag, &list, &count), c.result);
    expect_records(list, count, c.records);
    EXPECT_EQ(provider->attributes, c.attributes);
    EXPECT_EQ(provider->jobs_made, provider->jobs_freed);
    EXPECT_FALSE(pkv_is_in_call());

    EXPECT_EQ(pkv_free_hostid_list(&list, static_cast<int32_t>(count)), PKV_OK);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(live_allocation_count(), live_before);
}

INSTANTIATE_TEST_SUITE_P(Composite, BuilderTest, ::testing::ValuesIn(kBuilderCases),
                         [](const ::testing::TestParamInfo<BuilderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HostIdList, UnknownTypesAreRefusedWithAnEmptyList) {
    const int32_t live_before = live_allocation_count();
    ScopedFakeProvider provider;
    for (HostIdType type : {1, 7, 10, -1, 9, INT32_MIN}) {
        HostIdRecord* list = reinterpret_cast<HostIdRecord*>(&list);
        uint32_t count = 5;
        EXPECT_EQ(pkv_get_hostid_list(type, 0, &list, &count), PKV_ERR_HOSTID_TYPE) << type;
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(count, 0u);
    }
    EXPECT_EQ(provider->jobs_made, 0);
    EXPECT_EQ(live_allocation_count(), live_before);
}

TEST(HostIdList, NullOutPointersAreRefusedAndNothingIsWritten) {
    ScopedFakeProvider provider;
    HostIdRecord* list = reinterpret_cast<HostIdRecord*>(&list);
    HostIdRecord* const untouched = list;
    uint32_t count = 5;
    EXPECT_EQ(pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, 0, &list, nullptr), PKV_ERR_NULL_POINTER);
    EXPECT_EQ(list, untouched);
    EXPECT_EQ(pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, 0, nullptr, &count), PKV_ERR_NULL_POINTER);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(provider->jobs_made, 0);
    EXPECT_FALSE(pkv_is_in_call());
}

TEST(HostIdList, FreeRefusesNullAndAcceptsAnEmptyList) {
    EXPECT_EQ(pkv_free_hostid_list(nullptr, 1), PKV_ERR_FREE_NULL);
    HostIdRecord* list = nullptr;
    EXPECT_EQ(pkv_free_hostid_list(&list, 0), PKV_OK);
    EXPECT_EQ(pkv_free_hostid_list(&list, 3), PKV_OK);
    EXPECT_FALSE(pkv_is_in_call());
}

TEST(HostIdList, CallsDuringAnotherCallAreRefused) {
    ScopedFakeProvider provider;
    ASSERT_EQ(pkv_enter(90, 0x8), 0);
    HostIdRecord* list = reinterpret_cast<HostIdRecord*>(&list);
    uint32_t count = 5;
    EXPECT_EQ(pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, 0, &list, &count), PKV_ERR_RECURSIVE);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, 0, &list, nullptr), PKV_ERR_RECURSIVE);
    EXPECT_EQ(pkv_free_hostid_list(nullptr, 0), PKV_ERR_RECURSIVE);
    EXPECT_EQ(provider->jobs_made, 0);
    EXPECT_TRUE(pkv_is_in_call());
    pkv_leave(90, 0);
}

// A processor without the hypervisor bit: the cloud source refuses before
// any probe, so nothing is ever sent.
void no_hypervisor(uint32_t, uint32_t regs[4]) { regs[0] = regs[1] = regs[2] = regs[3] = 0; }
// A board without an SMBIOS UUID: the secondary composite fetch fails
// whatever the machine running the test has.
int no_smbios_uuid(char*, size_t) { return 1; }

TEST(HostIdList, OtherSourcesPassTheirRefusalThrough) {
    platform::ScopedOps<platform::CpuidOps> cpu(platform::cpuid_ops);
    cpu->cpuid = no_hypervisor;
    platform::ScopedOps<platform::HardwareOps> hardware(platform::hardware_ops);
    hardware->smbios_uuid = no_smbios_uuid;
    reset_provider_composite(nullptr);
    struct Case {
        HostIdType type;
        PkvErrorCode result;
    };
    const int32_t live_before = live_allocation_count();
    for (const Case& c : {Case{HOSTID_TYPE_CLOUD, PKV_ERR_NOT_CLOUD},
                          Case{HOSTID_TYPE_COMPOSITE2, PKV_ERR_HOSTID_RETRIEVAL}}) {
        HostIdRecord* list = nullptr;
        uint32_t count = 7;
        EXPECT_EQ(pkv_get_hostid_list(c.type, 0, &list, &count), c.result) << c.type;
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(count, 0u);
    }
    EXPECT_EQ(live_allocation_count(), live_before);
}

TEST(HostIdList, ShortMemoryKeepsListAndCountConsistent) {
    ScopedFakeProvider provider;
    provider->composites[1] = "C1 C2 C3";
    provider->defaults[1] = "AABBCCDDEEFF 001122334455 AABBCCDDEEFF";
    ScopedFakeAdapters adapters({kEthernet, kWireless, kTwin});
    const int32_t live_before = live_allocation_count();

    // Fails exactly the allocation with the given index; counts all of them.
    struct FailOne {
        size_t index = SIZE_MAX;
        size_t seen = 0;
    } fail_one;
    AllocRecorder recorder;
    recorder.refuse = [&](size_t, const char*) { return fail_one.seen++ == fail_one.index; };
    HostIdRecord* list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, 0, &list, &count), PKV_OK);
    ASSERT_EQ(count, 5u);
    pkv_free_hostid_list(&list, static_cast<int32_t>(count));
    const size_t allocations = fail_one.seen;

    for (size_t index = 0; index < allocations; ++index) {
        fail_one = FailOne{index, 0};
        adapters->sizes_offered.clear();
        list = nullptr;
        count = 0;
        const PkvErrorCode result = pkv_get_hostid_list(HOSTID_TYPE_COMPOSITE, 0, &list, &count);
        EXPECT_TRUE(result == PKV_OK || result == PKV_ERR_HOSTID_TYPE ||
                    result == PKV_ERR_HOSTID_RETRIEVAL)
            << index << ": " << result;
        EXPECT_LE(count, 5u) << index;
        EXPECT_EQ(count == 0, list == nullptr) << index;
        for (uint32_t i = 0; i < count; ++i) {
            EXPECT_NE(list[i].value, nullptr) << index;
            EXPECT_EQ(list[i].label == nullptr, list[i].adapter_name == nullptr) << index;
        }
        pkv_free_hostid_list(&list, static_cast<int32_t>(count));
        EXPECT_EQ(live_allocation_count(), live_before) << index;
    }
    EXPECT_EQ(provider->jobs_made, provider->jobs_freed);
}

TEST(HostIdList, FreeHostIdRecordsReleasesEveryText) {
    const int32_t live_before = live_allocation_count();
    auto* records = static_cast<HostIdRecord*>(counted_calloc(2, sizeof(HostIdRecord)));
    ASSERT_NE(records, nullptr);
    records[0].value = counted_strdup("v", nullptr);
    records[0].label = counted_strdup("l", nullptr);
    records[1].value = counted_strdup("w", nullptr);
    records[1].adapter_name = counted_strdup("n", nullptr);
    EXPECT_EQ(live_allocation_count() - live_before, 5);
    free_hostid_records(records, 2);
    EXPECT_EQ(live_allocation_count(), live_before);
    free_hostid_records(nullptr, 4);
}

}  // namespace
