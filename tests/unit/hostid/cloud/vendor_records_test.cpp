#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostid/cloud/cloud_id.h"
#include "hostid/secondary.h"
#include "hostid/vendor_records.h"
#include "platform/hardware.h"
#include "platform/seam.h"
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
    // The ID files give at most 1032 characters; Azure's SMBIOS UUID has no such bound.
    struct Case {
        const char* what;
        size_t length;
        bool from_file;
    } const cases[] = {
        {"UUID of 1032", 1032, false},
        {"UUID of 1033", 1033, false},
        {"UUID of 2000", 2000, false},
        {"file line of 1032", 1032, true},  // last: the file outranks the UUID
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_cloud_id_cache();
        const std::string id(c.length, 'a');
        if (c.from_file) {
            write_file(container_file, id + "\n");
        } else {
            set_hypervisor("Microsoft Hv");
            wmi[kEnclosureQuery] = std::string(kAzureTag);
            wmi[kProductQuery] = id;
        }
        ProviderHostIdRecord* record = vendor_hostid_records(1004);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::string(record->text), std::string(1032, 'a'));
        EXPECT_EQ(record->type_code, 1004);
        hip_free_hostid_list(nullptr, record);
    }
}

TEST_F(VendorRecordsTest, NoCloudIdNoRecord) {
    set_hypervisor("", false);
    for (int16_t code : {1003, 1004, 1008, 1010}) EXPECT_EQ(vendor_hostid_records(code), nullptr) << code;
}

TEST_F(VendorRecordsTest, SecondaryCompositeRecords) {
    reset_provider_composite("COMPOSITE=AAA \"COMPOSITE=BBB\"");
    std::vector<std::string> texts;
    ProviderHostIdRecord* first = vendor_hostid_records(1005);
    for (const ProviderHostIdRecord* r = first; r != nullptr; r = r->next) {
        EXPECT_EQ(r->type_code, 1005);
        texts.push_back(r->text);
    }
    hip_free_hostid_list(nullptr, first);
    EXPECT_EQ(texts, (std::vector<std::string>{"AAA", "BBB"}));
    reset_provider_composite(nullptr);
}

TEST_F(VendorRecordsTest, SecondaryCompositeRecordsOfAFailingProvider) {
    platform::ScopedOps<platform::HardwareOps> hardware(platform::hardware_ops);
    hardware->smbios_uuid = [](char*, size_t) { return 1; };
    reset_provider_composite(nullptr);
    EXPECT_EQ(vendor_hostid_records(1005), nullptr);
    EXPECT_EQ(stored_provider_composite(), nullptr);
}

TEST_F(VendorRecordsTest, OtherCodesGiveNothing) {
    write_file(container_file, "ctr-42\n");
    for (int16_t code : {0, -1, 999, 1002, 1006, 1007, 1009, 1011, 1012, -31533}) {
        EXPECT_EQ(vendor_hostid_records(code), nullptr) << code;
    }
}

}  // namespace
