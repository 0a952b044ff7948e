#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostid/sources.h"
#include "provider/provider.h"
#include "tests/unit/hostid/cloud/cloud_fixture.h"

namespace {

class VendorRecordsTest : public CloudTest {};

TEST_F(VendorRecordsTest, CloudCodesShareTheCloudId) {
    write_file(container_file, "ctr-42\n");
    for (int16_t code : {1003, 1004, 1008, 1010}) {
        ProviderHostIdRecord* record = vendor_hostid_records(code);
        ASSERT_NE(record, nullptr) << code;
        EXPECT_EQ(record->type_code, code);
        EXPECT_STREQ(record->text, "ctr-42");
        EXPECT_EQ(record->next, nullptr);
        hip_free_hostid_list(nullptr, record);
    }
}

TEST_F(VendorRecordsTest, TextCutAt1032) {
    write_file(container_file, std::string(1032, 'a') + "\n");
    ProviderHostIdRecord* record = vendor_hostid_records(1003);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::string(record->text), std::string(1032, 'a'));
    hip_free_hostid_list(nullptr, record);
}

TEST_F(VendorRecordsTest, NoCloudIdNoRecord) {
    set_hypervisor("", false);
    for (int16_t code : {1003, 1004, 1008, 1010}) EXPECT_EQ(vendor_hostid_records(code), nullptr) << code;
}

TEST_F(VendorRecordsTest, SecondaryCompositeRecords) {
    const char stored[] = "COMPOSITE=AAA \"COMPOSITE=BBB\"";
    std::memcpy(provider_composite_text, stored, sizeof stored);
    provider_composite_fetched = 1;
    std::vector<std::string> texts;
    ProviderHostIdRecord* first = vendor_hostid_records(1005);
    for (const ProviderHostIdRecord* r = first; r != nullptr; r = r->next) {
        EXPECT_EQ(r->type_code, 1005);
        texts.push_back(r->text);
    }
    hip_free_hostid_list(nullptr, first);
    EXPECT_EQ(texts, (std::vector<std::string>{"AAA", "BBB"}));
    provider_composite_fetched = 0;
    std::memset(provider_composite_text, 0, kHipTextSize);
}

TEST_F(VendorRecordsTest, OtherCodesGiveNothing) {
    write_file(container_file, "ctr-42\n");
    for (int16_t code : {0, -1, 999, 1002, 1006, 1007, 1009, 1011, 1012, -31533}) {
        EXPECT_EQ(vendor_hostid_records(code), nullptr) << code;
    }
}

}  // namespace
