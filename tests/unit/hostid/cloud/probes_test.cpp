#include "hostid/cloud/probes.h"

#include <gtest/gtest.h>

#include <string>

#include "hostid/cloud/cloud_state.h"
#include "tests/unit/hostid/cloud/cloud_fixture.h"

namespace {

struct ShapeCase {
    std::string text;
    int is_id;
};

TEST(AwsInstanceId, Shape) {
    const ShapeCase cases[] = {
        {"i-" + std::string(8, 'a'), 1},          // 10 characters
        {"i-" + std::string(7, 'a'), 0},          // 9
        {"i-" + std::string(38, '7'), 1},         // 40
        {"i-" + std::string(39, '7'), 0},         // 41
        {"i-0123456789abcdef0", 1},
        {"I-ABCDEFGH12", 1},
        {"1-abcdefgh12", 0},                       // digit first
        {"ixabcdefgh12", 0},                       // letter in place of the hyphen
        {"i-abcd_efgh12", 0},                      // underscore
        {"i-abcd-efgh12", 0},                      // second hyphen
        {"i-abcdefgh12\n", 0},
        {"i-abcdefgh\xC3\xA9", 0},                 // bytes of 128 and above
        {"", 0},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(is_aws_instance_id(c.text.c_str()), c.is_id) << c.text;
}

class ProbeTest : public CloudTest {};

struct AzureCase {
    const char* name;
    bool query_fails;
    std::optional<std::string> tag;
    int first;
    int second;
};

TEST_F(ProbeTest, AzureAssetTag) {
    const AzureCase cases[] = {
        {"tag", false, std::string(kAzureTag), 0, 0},
        {"tag_and_blank", false, std::string(kAzureTag) + " ", -10102, -10102},
        {"tag_shorter", false, std::string(kAzureTag).substr(1), -10102, -10102},
        {"no_enclosure", false, std::nullopt, -10102, -10102},
        {"query_fails", true, std::nullopt, -10103, -10102},
    };
    for (const AzureCase& c : cases) {
        set_cloud_verdict(Cloud::kAzure, -1);
        wmi.clear();
        if (!c.query_fails) wmi[kEnclosureQuery] = c.tag;
        int queries = wmi_queries;
        EXPECT_EQ(probe_azure(), c.first) << c.name;
        EXPECT_EQ(probe_azure(), c.second) << c.name;
        EXPECT_EQ(wmi_queries, queries + 1) << c.name << ": one query per process";
        EXPECT_EQ(cloud_verdict(Cloud::kAzure), c.first == 0 ? 1 : 0) << c.name;
    }
}

struct MetadataCase {
    const char* name;
    Endpoint service;  // null: nothing listens at 169.254.169.254:80
    int aws_first;
    int google_first;
};

TEST_F(ProbeTest, MetadataServices) {
    const MetadataCase cases[] = {
        {"aws", [](const std::string& r) { return aws_service(r, "i-0123456789abcdef0"); }, 0, -10102},
        {"aws_error_page_shaped_like_an_id", [](const std::string& r) { return aws_service(r, "i-0123456789", 500); },
         0, -10102},
        {"aws_empty_body", [](const std::string& r) { return aws_service(r, ""); }, -10102, -10102},
        {"google_404", [](const std::string&) { return http_reply(404, "", "Metadata-Flavor: Google\r\n"); },
         -10102, 0},
        {"google_any_case", [](const std::string&) { return http_reply(200, "42", "metadata-flavor: google\r\n"); },
         -10102, 0},
        {"openstack_404", [](const std::string&) { return http_reply(404, "<html>404 Not Found</html>"); },
         -10102, -10102},
        {"unframed", [](const std::string&) { return std::string("HTTP/1.1 200 OK\r\n"); }, -10103, -10103},
        {"nothing_listening", nullptr, -10103, -10103},
    };
    for (const MetadataCase& c : cases) {
        set_cloud_verdict(Cloud::kAws, -1);
        set_cloud_verdict(Cloud::kGoogle, -1);
        net.endpoints.clear();
        if (c.service) net.endpoints["169.254.169.254:80"] = c.service;
        EXPECT_EQ(probe_aws(), c.aws_first) << c.name;
        EXPECT_EQ(probe_google(), c.google_first) << c.name;
        size_t sent = net.sent.size();
        EXPECT_EQ(probe_aws(), c.aws_first == 0 ? 0 : -10102) << c.name << ": the stored verdict";
        EXPECT_EQ(probe_google(), c.google_first == 0 ? 0 : -10102) << c.name;
        EXPECT_EQ(net.sent.size(), sent) << c.name << ": no second probe";
    }
    EXPECT_EQ(net.open_sockets, 0);
}

TEST_F(ProbeTest, TestModeAnswersWithoutAVerdict) {
    wmi[kEnclosureQuery] = std::string("not azure");
    set_cloud_test_aws();
    EXPECT_EQ(probe_aws(), 0);
    EXPECT_EQ(cloud_verdict(Cloud::kAws), -1);
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(probe_azure(), -10102);
    EXPECT_EQ(wmi_queries, 1) << "the other clouds still probe";
}

TEST_F(ProbeTest, StoredNoBeatsALaterTestMode) {
    EXPECT_EQ(probe_google(), -10103);  // nothing listens
    set_cloud_test_google();
    EXPECT_EQ(probe_google(), -10102);
}

}  // namespace
