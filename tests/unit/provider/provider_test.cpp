// The provider over fake adapters, hardware and digest.
#include "provider/provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/adapters.h"
#include "platform/digest.h"
#include "platform/hardware.h"
#include "platform/seam.h"

namespace {

struct FakeAdapter {
    const char* name;
    std::vector<uint8_t> address;
    bool physical = false;
};

// What the fakes answer; reset by the fixture.
struct FakeMachine {
    std::vector<FakeAdapter> adapters;
    uint32_t adapter_failure = 0;  // non-zero: every adapter call answers it
    int adapter_calls = 0;
    const char* volume = "43000000";          // null: unavailable
    const char* smbios_uuid = "3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4";
    bool digest_fails = false;
    std::vector<std::string> hashed;  // every text the provider hashed
};
FakeMachine machine;

uint32_t fake_adapters(void* block, uint32_t* size) {
    ++machine.adapter_calls;
    if (machine.adapter_failure) return machine.adapter_failure;
    if (machine.adapters.empty()) return platform::kAdapterNoData;
    const uint32_t needed = platform::kAdapterEntrySize * static_cast<uint32_t>(machine.adapters.size());
    if (*size < needed) {
        *size = needed;
        return platform::kAdapterBufferOverflow;
    }
    auto* entries = static_cast<platform::AdapterEntry*>(block);
    std::memset(entries, 0, needed);
    for (size_t i = 0; i < machine.adapters.size(); ++i) {
        const FakeAdapter& adapter = machine.adapters[i];
        std::strcpy(entries[i].name, adapter.name);
        std::strcpy(entries[i].description, adapter.name);
        entries[i].physical = adapter.physical ? 1 : 0;
        // More than 8 bytes stands for a platform length out of range.
        entries[i].address_length = static_cast<uint32_t>(adapter.address.size());
        for (size_t b = 0; b < adapter.address.size() && b < platform::kAdapterAddressSize; ++b)
            entries[i].address[b] = adapter.address[b];
        entries[i].next = i + 1 < machine.adapters.size() ? &entries[i + 1] : nullptr;
    }
    return platform::kAdapterOk;
}

int fake_text(const char* value, char* out, size_t size) {
    if (!value) return 1;
    std::snprintf(out, size, "%s", value);
    return 0;
}
int fake_volume(char* out, size_t size) { return fake_text(machine.volume, out, size); }
int fake_uuid(char* out, size_t size) { return fake_text(machine.smbios_uuid, out, size); }

// Digest bytes 0, 1, 2, ... 31, plus the index of the hashed text in byte 0,
// so tokens show both their format and which text they came from.
int fake_sha256(const void* data, size_t length, uint8_t out[platform::kSha256Size]) {
    if (machine.digest_fails) return 1;
    machine.hashed.emplace_back(static_cast<const char*>(data), length);
    for (size_t i = 0; i < platform::kSha256Size; ++i) out[i] = static_cast<uint8_t>(i);
    out[0] = static_cast<uint8_t>(machine.hashed.size() - 1);
    return 0;
}

const FakeAdapter kEthernet{"eth0", {0x02, 0x00, 0x00, 0xAB, 0xCD, 0x0E}};
const FakeAdapter kWireless{"wlan0", {0x26, 0x53, 0xDB, 0x8E, 0x44, 0xB8}};
const FakeAdapter kShort{"fw0", {0x0A, 0x01}};

class ProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine = FakeMachine{};
        machine.adapters = {kWireless, kEthernet};
        adapters_->get_adapters_info = fake_adapters;
        hardware_->system_volume_id = fake_volume;
        hardware_->smbios_uuid = fake_uuid;
        digest_->sha256 = fake_sha256;
        ASSERT_EQ(hip_new_job(nullptr, nullptr, &block_, &job_), HIP_OK);
        ASSERT_NE(job_, nullptr);
    }
    void TearDown() override { hip_free_job(job_); }

    std::string text(int32_t type, int32_t expected_result = HIP_OK) {
        char out[kHipTextSize];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(hip_get_hostid(job_, type, out), expected_result) << "type " << type;
        return out;
    }
    void components(std::vector<int32_t> types) {
        ASSERT_EQ(hip_set_hostid_components(job_, types.data(), static_cast<int32_t>(types.size())),
                  HIP_OK);
    }

    platform::ScopedOps<platform::AdapterOps> adapters_{platform::adapter_ops};
    platform::ScopedOps<platform::HardwareOps> hardware_{platform::hardware_ops};
    platform::ScopedOps<platform::DigestOps> digest_{platform::digest_ops};
    HipJobBlock block_{};
    HipJob* job_ = nullptr;
};

TEST_F(ProviderTest, DefaultIdsAreSortedHexAddresses) {
    machine.adapters = {kWireless, kShort, kEthernet, {"tun0", {}}};
    EXPECT_EQ(text(HIP_HOSTID_DEFAULT), "020000ABCD0E 0A01 2653DB8E44B8");
    EXPECT_EQ(text(HIP_HOSTID_DEFAULT_ALIAS), text(HIP_HOSTID_DEFAULT));
}

TEST_F(ProviderTest, TwoCallProtocolAndNoAdapters) {
    EXPECT_EQ(text(HIP_HOSTID_DEFAULT), "020000ABCD0E 2653DB8E44B8");
    EXPECT_EQ(machine.adapter_calls, 2);  // one entry's room, then the size asked for

    machine.adapters.clear();
    EXPECT_EQ(text(HIP_HOSTID_DEFAULT), "");
    components({6, 2});
    EXPECT_EQ(text(HIP_HOSTID_COMPOSITE), "");

    machine.adapter_failure = 31;
    EXPECT_EQ(text(HIP_HOSTID_DEFAULT, HIP_ERR_ADAPTERS), "");
}

TEST_F(ProviderTest, CompositeHashesComponentsInTypeOrder) {
    components({11, 6, 2});
    EXPECT_EQ(text(HIP_HOSTID_COMPOSITE),
              "COMPOSITE=000102030405060708090A0B COMPOSITE=010102030405060708090A0B");
    const std::vector<std::string> expected = {
        "2=43000000\n6=020000ABCD0E\n11=3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4\n",
        "2=43000000\n6=2653DB8E44B8\n11=3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4\n",
    };
    EXPECT_EQ(machine.hashed, expected);

    machine.hashed.clear();
    components({6, 11, 6});
    text(HIP_HOSTID_COMPOSITE);
    ASSERT_EQ(machine.hashed.size(), 2u);
    EXPECT_EQ(machine.hashed[0], "6=020000ABCD0E\n11=3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4\n");
}

TEST_F(ProviderTest, RealDigestOfTheCanonicalText) {
    digest_->sha256 = digest_.saved().sha256;
    machine.adapters = {kEthernet};
    components({2, 6, 11});
    ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_FULL_DIGEST, 1), HIP_OK);
    EXPECT_EQ(text(HIP_HOSTID_COMPOSITE),
              "COMPOSITE=12E35D18922B6617FADD31E6B55B140E0DDF6106A77F652A0536DDE45A1406E4");
}

TEST_F(ProviderTest, SameIdsWhateverTheListingOrder) {
    components({6, 2});
    machine.adapters = {kEthernet, kWireless, kShort};
    const std::string defaults = text(HIP_HOSTID_DEFAULT);
    const std::string composites = text(HIP_HOSTID_COMPOSITE);
    const std::vector<std::string> hashed = machine.hashed;

    machine.hashed.clear();
    machine.adapters = {kShort, kWireless, kEthernet, kWireless};
    EXPECT_EQ(text(HIP_HOSTID_DEFAULT), defaults);
    EXPECT_EQ(text(HIP_HOSTID_COMPOSITE), composites);
    EXPECT_EQ(machine.hashed, hashed);
}

TEST_F(ProviderTest, AddressFilter) {
    machine.adapters = {
        kEthernet,
        {"zero", {0, 0, 0, 0, 0, 0}},
        {"group", {0x01, 0x00, 0x5E, 0x00, 0x00, 0x01}},
        {"eight", {2, 2, 3, 4, 5, 6, 7, 8}},
        {"nine", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"none", {}},
    };
    struct Case {
        int32_t strict;
        const char* defaults;
    } const cases[] = {
        {0, "000000000000 01005E000001 020000ABCD0E 0202030405060708"},
        {1, "020000ABCD0E 0202030405060708"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_STRICT_ADDRESSES, c.strict), HIP_OK);
        EXPECT_EQ(text(HIP_HOSTID_DEFAULT), c.defaults) << "203 = " << c.strict;
    }
}

TEST_F(ProviderTest, TokenFormatAttributes) {
    machine.adapters = {kEthernet};
    components({11, 6});
    struct Case {
        int32_t quoted, full, grouped;
        const char* token;
    } const cases[] = {
        {0, 0, 0, "COMPOSITE=000102030405060708090A0B"},
        {1, 0, 0, "\"COMPOSITE=000102030405060708090A0B\""},
        {0, 0, 1, "COMPOSITE=0001-0203-0405-0607-0809-0A0B"},
        {0, 1, 0, "COMPOSITE=000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"},
        {1, 1, 1,
         "\"COMPOSITE=0001-0203-0405-0607-0809-0A0B-0C0D-0E0F-1011-1213-1415-1617-1819-1A1B-"
         "1C1D-1E1F\""},
    };
    for (const Case& c : cases) {
        machine.hashed.clear();
        ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_QUOTED, c.quoted), HIP_OK);
        ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_FULL_DIGEST, c.full), HIP_OK);
        ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_GROUPED, c.grouped), HIP_OK);
        EXPECT_EQ(text(HIP_HOSTID_COMPOSITE), c.token);
    }
    // Default IDs never take the token format.
    EXPECT_EQ(text(HIP_HOSTID_DEFAULT), "020000ABCD0E");
}

TEST_F(ProviderTest, RefusalsAndMissingComponents) {
    struct Case {
        const char* what;
        std::vector<int32_t> types;  // empty: components never set
        const char* volume;
        const char* smbios_uuid;
        bool digest_fails;
        int32_t result;
    } const cases[] = {
        {"components not set", {}, "43000000", "U", false, HIP_ERR_NO_COMPONENTS},
        {"no volume identity", {6, 2}, nullptr, "U", false, HIP_ERR_VOLUME},
        {"no SMBIOS UUID", {11, 6}, "43000000", nullptr, false, HIP_ERR_SMBIOS_UUID},
        {"no digest", {11, 6}, "43000000", "U", true, HIP_ERR_DIGEST},
        {"unused component may be missing", {11, 6}, nullptr, "U", false, HIP_OK},
    };
    for (const Case& c : cases) {
        HipJob* job = nullptr;
        ASSERT_EQ(hip_new_job(nullptr, nullptr, nullptr, &job), HIP_OK);
        if (!c.types.empty()) {
            ASSERT_EQ(hip_set_hostid_components(job, c.types.data(),
                                                static_cast<int32_t>(c.types.size())),
                      HIP_OK);
        }
        machine.volume = c.volume;
        machine.smbios_uuid = c.smbios_uuid;
        machine.digest_fails = c.digest_fails;
        char out[kHipTextSize] = "stale";
        EXPECT_EQ(hip_get_hostid(job, HIP_HOSTID_COMPOSITE, out), c.result) << c.what;
        if (c.result != HIP_OK) {
            EXPECT_STREQ(out, "") << c.what;
        }
        // Default IDs need no component.
        EXPECT_EQ(hip_get_hostid(job, HIP_HOSTID_DEFAULT, out), HIP_OK) << c.what;
        hip_free_job(job);
    }
}

TEST_F(ProviderTest, RejectedArguments) {
    const int32_t unknown[] = {6, 7};
    EXPECT_EQ(hip_set_hostid_components(job_, unknown, 2), HIP_ERR_COMPONENT);
    EXPECT_EQ(text(HIP_HOSTID_COMPOSITE, HIP_ERR_NO_COMPONENTS), "");  // the set stays unset
    const int32_t four[] = {2, 6, 11, 2};
    EXPECT_EQ(hip_set_hostid_components(job_, four, 4), HIP_ERR_ARGUMENT);
    EXPECT_EQ(hip_set_hostid_components(job_, four, 0), HIP_ERR_ARGUMENT);
    EXPECT_EQ(hip_set_hostid_components(job_, nullptr, 1), HIP_ERR_ARGUMENT);

    EXPECT_EQ(hip_set_attribute(job_, 70, 0), HIP_ERR_ATTRIBUTE);
    EXPECT_EQ(hip_set_attribute(job_, HIP_ATTR_QUOTED, 2), HIP_ERR_ATTRIBUTE_VALUE);
    EXPECT_EQ(hip_set_attribute(job_, HIP_ATTR_STRICT_ADDRESSES, -1), HIP_ERR_ATTRIBUTE_VALUE);
    EXPECT_EQ(text(0, HIP_ERR_HOSTID_TYPE), "");
    EXPECT_EQ(hip_get_hostid(job_, HIP_HOSTID_DEFAULT, nullptr), HIP_ERR_ARGUMENT);
}

// Adapter i of a host with hundreds: 02:00:00:00:HH:LL.
FakeAdapter numbered(size_t i, bool physical = false) {
    return {"veth", {0x02, 0, 0, 0, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)}, physical};
}

std::string hex_address(size_t i) {
    char text[13];
    std::snprintf(text, sizeof text, "02000000%02X%02X", static_cast<unsigned>(i >> 8) & 0xFF,
                  static_cast<unsigned>(i) & 0xFF);
    return text;
}

std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

TEST_F(ProviderTest, HundredsOfAdaptersGiveTheFirstOnesByOneRuleForEveryJob) {
    // Created in descending order; the rule sorts them.
    machine.adapters.clear();
    for (size_t i = 300; i-- > 0;) machine.adapters.push_back(numbered(i));
    std::vector<std::string> expected;
    for (size_t i = 0; i < kHipMaxAdapters; ++i) expected.push_back(hex_address(i));
    EXPECT_EQ(tokens(text(HIP_HOSTID_DEFAULT)), expected);
    EXPECT_EQ(text(HIP_HOSTID_DEFAULT_ALIAS), text(HIP_HOSTID_DEFAULT));

    // Every token form, the longest included, lists the same adapters in the same order.
    components({6, 2});
    const int32_t forms[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}};
    for (const auto& form : forms) {
        ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_QUOTED, form[0]), HIP_OK);
        ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_FULL_DIGEST, form[1]), HIP_OK);
        ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_GROUPED, form[2]), HIP_OK);
        machine.hashed.clear();
        const std::string composite = text(HIP_HOSTID_COMPOSITE);
        EXPECT_EQ(tokens(composite).size(), kHipMaxAdapters) << form[0] << form[1] << form[2];
        EXPECT_LE(composite.size(), kHipTextSize - 1);
        ASSERT_EQ(machine.hashed.size(), kHipMaxAdapters);
        for (size_t i = 0; i < kHipMaxAdapters; ++i) {
            EXPECT_EQ(machine.hashed[i], "2=43000000\n6=" + expected[i] + "\n") << i;
        }
    }
}

TEST_F(ProviderTest, PhysicalAdaptersComeFirstAndAreKept) {
    machine.adapters.clear();
    for (size_t i = 0; i < 300; ++i) machine.adapters.push_back(numbered(i));
    machine.adapters.push_back(numbered(0x2FF, true));  // one real NIC, the highest address
    machine.adapters.push_back(numbered(0x2F0, true));
    // A virtual adapter that shares a real one's address lists it once, as physical.
    machine.adapters.push_back(numbered(0x2F0));
    std::vector<std::string> expected = {hex_address(0x2F0), hex_address(0x2FF)};
    for (size_t i = 0; expected.size() < kHipMaxAdapters; ++i) expected.push_back(hex_address(i));
    EXPECT_EQ(tokens(text(HIP_HOSTID_DEFAULT)), expected);

    // The same rule after the address filter of attribute 203.
    machine.adapters.push_back({"mc0", {0x01, 0, 0, 0, 0, 1}, true});
    EXPECT_EQ(tokens(text(HIP_HOSTID_DEFAULT))[0], "010000000001");
    ASSERT_EQ(hip_set_attribute(job_, HIP_ATTR_STRICT_ADDRESSES, 1), HIP_OK);
    EXPECT_EQ(tokens(text(HIP_HOSTID_DEFAULT)), expected);
}

TEST_F(ProviderTest, NullJob) {
    char out[kHipTextSize] = "stale";
    const int32_t types[] = {6};
    EXPECT_EQ(hip_set_attribute(nullptr, HIP_ATTR_QUOTED, 1), HIP_ERR_NO_JOB);
    EXPECT_EQ(hip_set_hostid_components(nullptr, types, 1), HIP_ERR_NO_JOB);
    EXPECT_EQ(hip_get_hostid(nullptr, HIP_HOSTID_DEFAULT, out), HIP_ERR_NO_JOB);
    EXPECT_STREQ(out, "");
    hip_free_job(nullptr);
    hip_free_hostid_list(nullptr, nullptr);

    EXPECT_EQ(hip_new_job(nullptr, nullptr, nullptr, nullptr), HIP_ERR_ARGUMENT);
    HipJob* child = job_;
    EXPECT_EQ(hip_new_job(job_, nullptr, nullptr, &child), HIP_ERR_NESTED);
    EXPECT_EQ(child, nullptr);
}

TEST(ProviderRecords, ZeroedAndFreedAsAChain) {
    ProviderHostIdRecord* first = hip_alloc_record();
    ASSERT_NE(first, nullptr);
    const ProviderHostIdRecord zero{};
    EXPECT_EQ(std::memcmp(first, &zero, sizeof zero), 0);
    first->next = hip_alloc_record();
    ASSERT_NE(first->next, nullptr);
    first->next->next = hip_alloc_record();
    hip_free_hostid_list(nullptr, first);  // AddressSanitizer reports anything left
}

TEST(ProviderErrorTexts, OneRowPerCode) {
    std::vector<int32_t> codes;
    for (size_t i = 0; i < hip_error_text_count; ++i) {
        EXPECT_LT(hip_error_texts[i].code, 0);
        ASSERT_NE(hip_error_texts[i].text, nullptr);
        EXPECT_GT(std::strlen(hip_error_texts[i].text), 0u);
        codes.push_back(hip_error_texts[i].code);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
    for (int32_t code = HIP_ERR_TEXT_TOO_LONG; code <= HIP_ERR_NO_JOB; ++code) {
        EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), code)) << code;
    }
}

}  // namespace
