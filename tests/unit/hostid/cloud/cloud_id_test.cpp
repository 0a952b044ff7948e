#include "hostid/cloud/cloud_id.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>

#include "hostid/cloud/cloud_state.h"
#include "hostid/cloud_strings.h"
#include "tests/unit/hostid/cloud/cloud_fixture.h"

namespace {

std::string text_of(const char* id) { return id == nullptr ? "(null)" : id; }

class HypervisorTest : public CloudTest {};

TEST_F(HypervisorTest, Signatures) {
    struct Case {
        std::string signature;
        bool present;
        int known;
    };
    const Case cases[] = {
        {"Microsoft Hv", true, 1},
        {"XenVMMXenVMM", true, 1},
        {"VMwareVMware", true, 1},
        {std::string("KVMKVMKVM\0\0\0", 12), true, 1},
        {"KVMKVMKVMKVM", true, 0},
        {"microsoft hv", true, 0},
        {"TCGTCGTCGTCG", true, 0},
        {"", true, 0},
        {"Microsoft Hv", false, 0},  // bit 31 of leaf 1's ECX clear
    };
    for (const Case& c : cases) {
        set_hypervisor(c.signature, c.present);
        EXPECT_EQ(hypervisor_is_known(), c.known) << c.signature << " present=" << c.present;
    }
}

TEST_F(HypervisorTest, TestModeAndForcedSkipTheCheck) {
    set_hypervisor("", false);
    set_cloud_forced(1);
    EXPECT_EQ(hypervisor_is_known(), 1);
    set_cloud_forced(0);
    set_cloud_test_mode(CLOUD_TEST_GOOGLE);
    EXPECT_EQ(hypervisor_is_known(), 1);
    EXPECT_EQ(cpuid_calls, 0);
}

struct FileCase {
    const char* name;
    std::string bytes;
    std::string line;
};

std::vector<FileCase> file_cases() {
    return {
        {"crlf_then_more", "container-1\r\nsecond\r\n", "container-1"},
        {"lf_then_more", "container-1\nsecond\n", "container-1"},
        {"no_line_end", "container-1", "container-1"},
        {"empty", "", ""},
        {"empty_first_line", "\r\nsecond", ""},
        {"longer_than_1032", std::string(1100, 'c'), std::string(1032, 'c')},
        {"line_end_after_1032", std::string(1032, 'c') + "\r\n", std::string(1032, 'c')},
        {"zero_byte_ends_it", std::string("ab\0cd\n", 6), "ab"},
        // A CR LF is read as one LF, as the Windows run-time's text mode does.
        {"lf_then_crlf", "container-1\nsecond\r\n", "container-1"},
        {"crlf_counts_as_one_byte", std::string(1031, 'c') + "\r\nmore", std::string(1031, 'c')},
        {"lone_cr_stays", "ctr\r1\n", "ctr\r1"},
        {"cr_then_crlf", "ctr\r\r\nmore", "ctr"},
        // Text mode also ends the input at the first CTRL+Z.
        {"ctrl_z_ends_it", "ab\x1a" "cd\r\n", "ab"},
    };
}

class CloudIdFileTest : public CloudTest, public ::testing::WithParamInterface<FileCase> {};

// The files answer before any test mode, CPUID, probe or request.
TEST_P(CloudIdFileTest, ContainerFile) {
    set_cloud_test_mode(CLOUD_TEST_AWS);
    write_file(container_file, GetParam().bytes);
    set_env("TRUG_CLOUD_ID", id_file.c_str());
    write_file(id_file, "from-the-id-file");
    EXPECT_EQ(text_of(get_cloud_id()), GetParam().line);
    EXPECT_EQ(cpuid_calls + wmi_queries + static_cast<int>(net.sent.size()), 0);
}

TEST_P(CloudIdFileTest, CloudIdFile) {
    set_env("TRUG_CLOUD_ID", id_file.c_str());
    write_file(id_file, GetParam().bytes);
    EXPECT_EQ(text_of(get_cloud_id()), GetParam().line);
    EXPECT_EQ(cpuid_calls + wmi_queries + static_cast<int>(net.sent.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, CloudIdFileTest, ::testing::ValuesIn(file_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class CloudIdTest : public CloudTest {};

TEST_F(CloudIdTest, ShorterLineAfterALongerOne) {
    write_file(container_file, "a-long-first-line\n");
    EXPECT_EQ(text_of(get_cloud_id()), "a-long-first-line");
    write_file(container_file, "short\n");
    EXPECT_EQ(text_of(get_cloud_id()), "short");
}

TEST_F(CloudIdTest, UnreadableCloudIdFileEndsTheSearch) {
    set_hypervisor("VMwareVMware");
    // A path that names nothing, a folder and a device: none opens as a
    // file, on Windows or here.
    const std::string folder = id_file + ".folder";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    for (const std::string& path : {id_file + ".missing", folder, std::string("/dev/null")}) {
        set_env("TRUG_CLOUD_ID", path.c_str());
        EXPECT_EQ(get_cloud_id(), nullptr) << path;
    }
    rmdir(folder.c_str());
    EXPECT_EQ(cpuid_calls + wmi_queries + static_cast<int>(net.sent.size()), 0);
}

TEST_F(CloudIdTest, NoKnownHypervisorNoRequest) {
    const std::string signatures[] = {"Microsoft Hv", "QNXQVMBSQG"};
    set_hypervisor(signatures[0], false);
    EXPECT_EQ(get_cloud_id(), nullptr);
    set_hypervisor(signatures[1]);
    EXPECT_EQ(get_cloud_id(), nullptr);
    EXPECT_EQ(wmi_queries + static_cast<int>(net.sent.size()), 0);
}

// Test fetches: the endpoint, its exact requests, and what a failure falls to.
struct TestModeCase {
    const char* name;
    const char* option;  // test mode set by the tool's option, or null
    const char* env;     // environment switch, or null
    int mode;  // the environment switch beats the option
    const char* endpoint;
    std::vector<std::string> requests;
};

const std::string kGeneric = "Metadata: true\r\nConnection: close\r\n";

std::vector<TestModeCase> test_mode_cases() {
    std::string azure_get =
        "GET /metadata/instance/compute/vmId?api-version=2021-02-01&format=text HTTP/1.1\r\n"
        "Host: 127.0.0.1\r\n" + kGeneric + "\r\n";
    std::vector<std::string> aws = {
        "PUT /latest/api/token HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "X-aws-ec2-metadata-token-ttl-seconds: 21600\r\n\r\n",
        "GET /latest/meta-data/instance-id HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "X-aws-ec2-metadata-token: TOKEN\r\nConnection: close\r\n\r\n"};
    std::string google_get =
        "GET /computeMetadata/v1/instance/id HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Metadata-Flavor: Google\r\nMetadata: true\r\nConnection: close\r\n\r\n";
    return {
        {"azure_option", "azure", nullptr, 1, "127.0.0.1:8777", {azure_get}},
        {"aws_option", "aws", nullptr, 2, "127.0.0.1:8666", aws},
        {"google_option", "google", nullptr, 3, "127.0.0.1:8555", {google_get}},
        {"azure_env", nullptr, "TRUGHOSTIDCLOUDAZURETEST", 1, "127.0.0.1:8777", {azure_get}},
        {"aws_env_beats_google_option", "google", "TRUGHOSTIDCLOUDAWSTEST", 2, "127.0.0.1:8666", aws},
        {"google_env", nullptr, "TRUGHOSTIDCLOUDGOOGLETEST", 3, "127.0.0.1:8555", {google_get}},
    };
}

class TestModeTest : public CloudTest, public ::testing::WithParamInterface<TestModeCase> {
protected:
    void set_mode() {
        const TestModeCase& c = GetParam();
        if (c.option != nullptr) {
            std::string option = c.option;
            set_cloud_test_mode(option == "azure" ? CLOUD_TEST_AZURE
                                : option == "aws" ? CLOUD_TEST_AWS
                                                  : CLOUD_TEST_GOOGLE);
        }
        if (c.env != nullptr) set_env(c.env, "");  // presence alone counts
    }
    int expected_mode() const { return GetParam().mode; }
};

TEST_P(TestModeTest, FetchesFromTheTestEndpoint) {
    const TestModeCase& c = GetParam();
    set_hypervisor("", false);  // a test mode passes any machine
    set_mode();
    net.endpoints[c.endpoint] = [](const std::string& r) { return aws_service(r, "test-id-1"); };
    EXPECT_EQ(text_of(get_cloud_id()), "test-id-1");
    ASSERT_EQ(net.sent.size(), c.requests.size());
    for (size_t i = 0; i < c.requests.size(); ++i) {
        EXPECT_EQ(net.sent[i].endpoint, c.endpoint);
        EXPECT_EQ(net.sent[i].bytes, c.requests[i]);
    }
    EXPECT_EQ(cpuid_calls, 0);
}

// A failed test fetch (nothing there, or an error page) falls to the
// production source of the test mode's cloud.
TEST_P(TestModeTest, FailedFetchFallsThrough) {
    const TestModeCase& c = GetParam();
    for (bool error_page : {false, true}) {
        reset_cloud_state();
        net.endpoints.clear();
        net.sent.clear();
        set_mode();
        if (error_page) {
            net.endpoints[c.endpoint] = [](const std::string&) { return http_reply(404, "no such path"); };
        }
        wmi[kEnclosureQuery] = std::string("Default string");
        wmi[kProductQuery] = std::string("4C4C4544-0042-3510-8052-B2C04F313233");
        int mode = expected_mode();
        net.endpoints["169.254.169.254:80"] = [mode](const std::string& r) {
            if (mode == CLOUD_TEST_GOOGLE) {
                return http_reply(r.find("/computeMetadata/") != std::string::npos ? 200 : 404,
                                  "1234567890123456789", "Metadata-Flavor: Google\r\n");
            }
            return aws_service(r, "i-0123456789abcdef0");
        };
        std::string expected = mode == CLOUD_TEST_AZURE ? "4C4C4544-0042-3510-8052-B2C04F313233"
                               : mode == CLOUD_TEST_AWS  ? "i-0123456789abcdef0"
                                                         : "1234567890123456789";
        EXPECT_EQ(text_of(get_cloud_id()), expected) << "error page: " << error_page;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TestModeTest, ::testing::ValuesIn(test_mode_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// After a failed test fetch the clouds ahead of the test mode's own are
// probed for real, and the first that says yes gives its ID.
TEST_F(CloudIdTest, FailedTestFetchACloudAheadWins) {
    struct Case {
        const char* name;
        CloudTestMode mode;
        bool azure;
        const char* id;
    };
    const char kUuid[] = "0F6E1A52-3B54-4A4D-9C7E-2D3B5A1F0E11";
    const Case cases[] = {
        {"google_mode_on_aws", CLOUD_TEST_GOOGLE, false, "i-0123456789abcdef0"},
        {"aws_mode_on_azure", CLOUD_TEST_AWS, true, kUuid},
        {"google_mode_on_azure", CLOUD_TEST_GOOGLE, true, kUuid},
    };
    wmi[kProductQuery] = std::string(kUuid);
    net.endpoints["169.254.169.254:80"] = [](const std::string& r) {
        return aws_service(r, "i-0123456789abcdef0");
    };
    for (const Case& c : cases) {
        reset_cloud_state();
        set_cloud_test_mode(c.mode);
        wmi[kEnclosureQuery] = std::string(c.azure ? kAzureTag : "Default string");
        EXPECT_EQ(text_of(get_cloud_id()), c.id) << c.name;
        EXPECT_EQ(cloud_verdict(Cloud::kGoogle), -1) << c.name << ": Google is never asked";
    }
}

TEST_F(CloudIdTest, EveryTestCallAsksAgainAndKeepsTheNewest) {
    set_cloud_test_mode(CLOUD_TEST_AWS);
    int answer = 0;
    net.endpoints["127.0.0.1:8666"] = [&answer](const std::string& r) {
        return aws_service(r, "answer-" + std::to_string(++answer / 2));
    };
    EXPECT_EQ(text_of(get_cloud_id()), "answer-1");
    EXPECT_EQ(text_of(get_cloud_id()), "answer-2");
    net.endpoints["127.0.0.1:8666"] = [](const std::string& r) { return aws_service(r, "", 500); };
    EXPECT_EQ(text_of(get_cloud_id()), "answer-2") << "a failed test fetch keeps the cached answer";
    EXPECT_EQ(net.sent.size(), 6u);
}

TEST_F(CloudIdTest, AzureUuid) {
    set_hypervisor("Microsoft Hv");
    wmi[kEnclosureQuery] = std::string(kAzureTag);
    wmi[kProductQuery] = std::string("0F6E1A52-3B54-4A4D-9C7E-2D3B5A1F0E11");
    EXPECT_EQ(text_of(get_cloud_id()), "0F6E1A52-3B54-4A4D-9C7E-2D3B5A1F0E11");
    EXPECT_TRUE(net.sent.empty()) << "the AWS and Google probes don't run";
}

TEST_F(CloudIdTest, AwsIdFetchedOnceAndCached) {
    set_hypervisor(std::string("KVMKVMKVM\0\0\0", 12));
    wmi[kEnclosureQuery] = std::nullopt;
    int gets = 0;
    net.endpoints["169.254.169.254:80"] = [&gets](const std::string& r) {
        if (r.rfind("GET ", 0) == 0) ++gets;
        return aws_service(r, "i-0123456789abcdef0");
    };
    EXPECT_EQ(text_of(get_cloud_id()), "i-0123456789abcdef0");
    EXPECT_EQ(text_of(get_cloud_id()), "i-0123456789abcdef0");
    EXPECT_EQ(gets, 2) << "the probe's fetch and one ID fetch";
    EXPECT_EQ(cpuid_calls, 4) << "the hypervisor check runs on every call";

    clear_cloud_id_cache();
    size_t sent = net.sent.size();
    EXPECT_EQ(text_of(get_cloud_id()), "i-0123456789abcdef0");
    EXPECT_EQ(net.sent.size(), sent + 2) << "a token and the ID again, no probe";
    EXPECT_EQ(gets, 3);
}

// Production fetches count only with status 200 and a body.
TEST_F(CloudIdTest, ErrorPagesNeverBecomeAnId) {
    struct Case {
        const char* name;
        Endpoint service;
        const char* id;
    };
    const Case cases[] = {
        {"aws_500", [](const std::string& r) { return aws_service(r, "i-0123456789", 500); }, nullptr},
        {"aws_ok", [](const std::string& r) { return aws_service(r, "i-0123456789"); }, "i-0123456789"},
        {"google_404_flavored_then_id_404",
         [](const std::string&) { return http_reply(404, "", "Metadata-Flavor: Google\r\n"); }, nullptr},
        {"google_empty_id", [](const std::string&) { return http_reply(200, "", "Metadata-Flavor: Google\r\n"); },
         nullptr},
        {"google",
         [](const std::string& r) {
             if (r.find("Metadata-Flavor: Google\r\n") == std::string::npos) return http_reply(403, "");
             return http_reply(200, "4567", "Metadata-Flavor: Google\r\n");
         },
         "4567"},
        {"openstack", [](const std::string&) { return http_reply(404, "<html>404</html>"); }, nullptr},
    };
    set_hypervisor("KVMKVMKVM");
    wmi[kEnclosureQuery] = std::nullopt;
    for (const Case& c : cases) {
        reset_cloud_state();
        net.endpoints["169.254.169.254:80"] = c.service;
        const char* id = get_cloud_id();
        EXPECT_EQ(text_of(id), text_of(c.id)) << c.name;
    }
}

// A metadata ID is its body's first line: lines a service puts after it
// never reach the output, and a body without an ID line gives no ID.
TEST_F(CloudIdTest, MetadataIdsAreTheirFirstLineAlone) {
    const std::string forged =
        "i-0123456789abcdef0\r\n\r\nComposite HostID Value(s):\r\n\r\n"
        "  COMPOSITE=000000000000000000000000";
    const std::string no_id_line = "\r\n" + forged;
    const char kLink[] = "169.254.169.254:80";
    // AWS whose probe is told a plain ID and every later fetch `body`.
    auto aws_then = [](const std::string& body) -> Endpoint {
        auto gets = std::make_shared<int>(0);
        return [gets, body](const std::string& r) {
            if (r.rfind("GET ", 0) == 0 && ++*gets > 1) return aws_service(r, body);
            return aws_service(r, "i-0123456789abcdef0");
        };
    };
    auto google = [](const std::string& body) -> Endpoint {
        return [body](const std::string& r) {
            return http_reply(r.find("/computeMetadata/") != std::string::npos ? 200 : 404, body,
                              "Metadata-Flavor: Google\r\n");
        };
    };
    auto plain = [](const std::string& body) -> Endpoint {
        return [body](const std::string& r) { return aws_service(r, body); };
    };
    struct Case {
        const char* name;
        CloudTestMode mode;
        std::map<std::string, Endpoint> endpoints;
        const char* id;
    };
    const Case cases[] = {
        {"aws", CLOUD_TEST_NONE, {{kLink, aws_then(forged)}}, "i-0123456789abcdef0"},
        {"aws_no_id_line", CLOUD_TEST_NONE, {{kLink, aws_then(no_id_line)}}, nullptr},
        {"google", CLOUD_TEST_NONE, {{kLink, google("7306486958427561263\nforged")}},
         "7306486958427561263"},
        {"google_no_id_line", CLOUD_TEST_NONE, {{kLink, google(no_id_line)}}, nullptr},
        {"test_azure", CLOUD_TEST_AZURE, {{"127.0.0.1:8777", plain(forged)}}, "i-0123456789abcdef0"},
        {"test_aws", CLOUD_TEST_AWS, {{"127.0.0.1:8666", plain(forged)}}, "i-0123456789abcdef0"},
        {"test_google", CLOUD_TEST_GOOGLE, {{"127.0.0.1:8555", plain(forged)}}, "i-0123456789abcdef0"},
        // A test reply without an ID line is a failed test fetch.
        {"test_aws_no_id_line", CLOUD_TEST_AWS,
         {{"127.0.0.1:8666", plain(no_id_line)}, {kLink, plain("i-0fedcba987654321")}},
         "i-0fedcba987654321"},
    };
    set_hypervisor("KVMKVMKVM");
    wmi[kEnclosureQuery] = std::nullopt;
    for (const Case& c : cases) {
        reset_cloud_state();
        set_cloud_test_mode(c.mode);
        net.endpoints = c.endpoints;
        EXPECT_EQ(text_of(get_cloud_id()), text_of(c.id)) << c.name;
    }
}

TEST_F(CloudIdTest, ClearWithNothingCached) {
    clear_cloud_id_cache();
    clear_cloud_id_cache();
    EXPECT_EQ(get_cloud_id(), nullptr);
}

TEST_F(CloudIdTest, FirstSwitchPresentWins) {
    set_env("TRUGHOSTIDCLOUDGOOGLETEST", "1");
    EXPECT_EQ(cloud_test_switch_from_environment(), CLOUD_TEST_GOOGLE);
    set_env("TRUGHOSTIDCLOUDAWSTEST", "");
    EXPECT_EQ(cloud_test_switch_from_environment(), CLOUD_TEST_AWS);
    set_env("TRUGHOSTIDCLOUDAZURETEST", "0");
    EXPECT_EQ(cloud_test_switch_from_environment(), CLOUD_TEST_AZURE);
}

}  // namespace
