#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/alloc.h"
#include "hostid/cloud_strings.h"
#include "tests/unit/hostid/cloud/cloud_fixture.h"

namespace {

class CloudListTest : public CloudTest {
protected:
    // The listing's strings, the list released again.
    std::vector<std::string> listing(int* result) {
        char** list = nullptr;
        uint32_t count = 0;
        *result = cloud_hostid_strings(&list, &count);
        std::vector<std::string> texts;
        for (uint32_t i = 0; i < count; ++i) texts.push_back(list[i]);
        free_string_array(&list, static_cast<int32_t>(count));
        return texts;
    }

    void metadata_is(Endpoint service) { net.endpoints["169.254.169.254:80"] = std::move(service); }
    int live_before = live_allocation_count();
};

TEST_F(CloudListTest, NullOutPointers) {
    char** list = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(cloud_hostid_strings(nullptr, &count), -10017);
    EXPECT_EQ(cloud_hostid_strings(&list, nullptr), -10017);
}

TEST_F(CloudListTest, NoHypervisorNoProbe) {
    set_hypervisor("Microsoft Hv", false);
    int result = 0;
    EXPECT_TRUE(listing(&result).empty());
    EXPECT_EQ(result, -10102);
    EXPECT_EQ(wmi_queries + static_cast<int>(net.sent.size()), 0);
}

TEST_F(CloudListTest, NothingAtTheMetadataAddress) {
    set_hypervisor("KVMKVMKVM");
    wmi[kEnclosureQuery] = std::nullopt;
    int result = 0;
    listing(&result);
    EXPECT_EQ(result, -10103) << "the Google probe's request failed in this call";
    size_t sent = net.sent.size();
    listing(&result);
    EXPECT_EQ(result, -10102) << "the stored verdict";
    EXPECT_EQ(net.sent.size(), sent);
    EXPECT_EQ(live_allocation_count(), live_before);
}

struct ListCase {
    const char* name;
    const char* hypervisor;           // null: none
    const char* env_switch;           // null: none
    std::optional<std::string> container;  // container-ID file bytes
    std::optional<std::string> tag;   // Azure asset tag
    Endpoint metadata;                // 169.254.169.254:80, null: nothing there
    Endpoint aws_test;                // 127.0.0.1:8666, null: nothing there
    int result;
    std::string text;
    const char* label;
};

std::vector<ListCase> list_cases() {
    Endpoint aws = [](const std::string& r) { return aws_service(r, "i-0123456789abcdef0"); };
    Endpoint aws_500 = [](const std::string& r) { return aws_service(r, "i-0123456789", 500); };
    Endpoint google = [](const std::string& r) {
        bool id = r.rfind("GET /computeMetadata/v1/instance/id ", 0) == 0;
        return http_reply(id ? 200 : 404, id ? "7306486958427561263" : "", "Metadata-Flavor: Google\r\n");
    };
    Endpoint openstack = [](const std::string&) { return http_reply(404, "<html>Not Found</html>"); };
    return {
        {"azure_with_container_file", "Microsoft Hv", nullptr, std::string("container-7\r\nmore\r\n"), std::string(kAzureTag),
         nullptr, nullptr, 0, "AZRE_ID=container-7", "(Microsoft Azure)"},
        {"azure_uuid", "Microsoft Hv", nullptr, std::nullopt, std::string(kAzureTag), nullptr, nullptr, 0,
         "AZRE_ID=0F6E1A52-3B54-4A4D-9C7E-2D3B5A1F0E11", "(Microsoft Azure)"},
        {"aws", "XenVMMXenVMM", nullptr, std::nullopt, std::nullopt, aws, nullptr, 0, "AMZN_ID=i-0123456789abcdef0",
         "(Amazon Web Services)"},
        {"aws_empty_container_file", "XenVMMXenVMM", nullptr, std::string(), std::nullopt, aws, nullptr, 0, "AMZN_ID=",
         "(Amazon Web Services)"},
        {"aws_container_file_cut_at_1032", "XenVMMXenVMM", nullptr, std::string(1100, 'k'), std::nullopt, aws,
         nullptr, 0, "AMZN_ID=" + std::string(1032, 'k'),
         "(Amazon Web Services)"},
        {"aws_id_fetch_error_page", "XenVMMXenVMM", nullptr, std::nullopt, std::nullopt, aws_500, nullptr, -10103, "",
         nullptr},
        {"google", "KVMKVMKVM", nullptr, std::nullopt, std::nullopt, google, nullptr, 0, "GOOGLE_ID=7306486958427561263",
         "(Google Cloud Platform)"},
        {"openstack", "KVMKVMKVM", nullptr, std::nullopt, std::nullopt, openstack, nullptr, -10102, "", nullptr},
        {"aws_switch_without_hypervisor", nullptr, "TRUGHOSTIDCLOUDAWSTEST", std::nullopt, std::string("Default string"),
         nullptr, aws, 0, "AMZN_ID=i-0123456789abcdef0", "(Amazon Web Services)"},
        {"azure_switch_without_server", nullptr, "TRUGHOSTIDCLOUDAZURETEST", std::nullopt, std::nullopt, nullptr,
         nullptr, 0, "AZRE_ID=0F6E1A52-3B54-4A4D-9C7E-2D3B5A1F0E11", "(Microsoft Azure)"},
    };
}

class CloudListCaseTest : public CloudListTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CloudListCaseTest, OneLabelledString) {
    const ListCase& c = GetParam();
    if (c.hypervisor != nullptr) set_hypervisor(c.hypervisor);
    if (c.env_switch != nullptr) set_env(c.env_switch, "");
    if (c.container) write_file(container_file, *c.container);
    wmi[kEnclosureQuery] = c.tag;
    wmi[kProductQuery] = std::string("0F6E1A52-3B54-4A4D-9C7E-2D3B5A1F0E11");
    if (c.metadata) net.endpoints["169.254.169.254:80"] = c.metadata;
    if (c.aws_test) net.endpoints["127.0.0.1:8666"] = c.aws_test;
    int result = 1;
    std::vector<std::string> texts = listing(&result);
    EXPECT_EQ(result, c.result);
    if (c.result == 0) {
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.text);
        EXPECT_STREQ(cloud_label_for_id(texts[0].c_str()), c.label);
    } else {
        EXPECT_TRUE(texts.empty());
    }
    EXPECT_EQ(live_allocation_count(), live_before) << "every counted block is back";
    EXPECT_EQ(net.open_sockets, 0);
}

INSTANTIATE_TEST_SUITE_P(Clouds, CloudListCaseTest, ::testing::ValuesIn(list_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CloudLabel, ForId) {
    struct Case {
        const char* text;
        const char* label;
    };
    const Case cases[] = {
        {"AZRE_ID=abc", "(Microsoft Azure)"},
        {"AZRE_ID", "(Microsoft Azure)"},
        {"AMZN_ID=i-1", "(Amazon Web Services)"},
        {"GOOGLE_ID=1", "(Google Cloud Platform)"},
        {"google_id=1", nullptr},
        {"GOOGLE_I", nullptr},
        {"COMPOSITE2=1", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* label = cloud_label_for_id(c.text);
        EXPECT_STREQ(label, c.label) << (c.text ? c.text : "(null)");
    }
}

}  // namespace
