#include "hostid/cloud/cloud_id.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "hostid/cloud/cloud_state.h"
#include "hostid/cloud/metadata_client.h"
#include "hostid/cloud/probes.h"
#include "hostid/cloud/wmi_query.h"
#include "hostid/cloud_strings.h"
#include "platform/cpuid.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace {

constexpr size_t kLineLimit = 1032;

char cloud_line_buffer[kLineLimit + 1];

const char kTestHost[] = "127.0.0.1";

struct TestFetch {
    int port;
    const char* path;
};

// Indexed by test mode.
const TestFetch kTestFetches[] = {
    {0, nullptr},
    {8777, "/metadata/instance/compute/vmId?api-version=2021-02-01&format=text"},
    {8666, kAwsInstanceIdPath},
    {8555, kGoogleInstanceIdPath},
};

const char* const kHypervisors[] = {"Microsoft Hv", "XenVMMXenVMM", "VMwareVMware", "KVMKVMKVM"};

}  // namespace

void clear_cloud_id_cache() { replace_cached_cloud_id(nullptr); }

int hypervisor_is_known() {
    if (cloud_test_mode() != CLOUD_TEST_NONE || cloud_forced() != 0) return 1;
    uint32_t regs[4] = {0, 0, 0, 0};
    platform::cpuid_ops.cpuid(1, regs);
    if ((regs[2] & 0x80000000u) == 0) return 0;
    platform::cpuid_ops.cpuid(0x40000000u, regs);
    char vendor[13];
    std::memcpy(vendor, &regs[1], 4);
    std::memcpy(vendor + 4, &regs[2], 4);
    std::memcpy(vendor + 8, &regs[3], 4);
    vendor[12] = 0;
    for (const char* known : kHypervisors) {
        if (std::strcmp(vendor, known) == 0) return 1;
    }
    return 0;
}

const char* read_first_line(const char* path) {
    int got = platform::text_file_ops.read_text(path, cloud_line_buffer, static_cast<int>(kLineLimit));
    if (got < 0) return nullptr;
    cloud_line_buffer[got] = 0;
    char* end = std::strstr(cloud_line_buffer, "\r\n");
    if (end == nullptr) end = std::strchr(cloud_line_buffer, '\n');
    if (end != nullptr) *end = 0;
    return cloud_line_buffer;
}

int cloud_test_switch_from_environment() {
    if (std::getenv("TRUGHOSTIDCLOUDAZURETEST") != nullptr) return CLOUD_TEST_AZURE;
    if (std::getenv("TRUGHOSTIDCLOUDAWSTEST") != nullptr) return CLOUD_TEST_AWS;
    if (std::getenv("TRUGHOSTIDCLOUDGOOGLETEST") != nullptr) return CLOUD_TEST_GOOGLE;
    return CLOUD_TEST_NONE;
}

void apply_cloud_test_switch() {
    int switched = cloud_test_switch_from_environment();
    if (switched != CLOUD_TEST_NONE) set_cloud_test_mode(switched);
}

const char* get_cloud_id() {
    const char* line = read_first_line(platform::path_ops.container_id_file());
    if (line != nullptr) return line;
    const char* id_file = std::getenv("TRUG_CLOUD_ID");
    if (id_file != nullptr) return read_first_line(id_file);

    apply_cloud_test_switch();

    const CloudTestMode mode = cloud_test_mode();
    if (mode >= CLOUD_TEST_AZURE && mode <= CLOUD_TEST_GOOGLE) {
        const TestFetch& fetch = kTestFetches[mode];
        char* text = nullptr;
        if (metadata_get_id(kTestHost, fetch.path, &text, fetch.port, mode) == 0) {
            replace_cached_cloud_id(text);
        }
    } else if (!hypervisor_is_known()) {
        return nullptr;
    }
    if (cached_cloud_id() != nullptr) return cached_cloud_id();

    // Each source leaves `text` null when it gives nothing.
    char* text = nullptr;
    if (probe_azure() == 0) {
        wmi_query_property(u"SELECT * FROM Win32_ComputerSystemProduct", u"UUID", &text);
    } else if (probe_aws() == 0) {
        metadata_get_id(kMetadataHost, kAwsInstanceIdPath, &text, kMetadataPort, CLOUD_TEST_AWS);
    } else if (probe_google() == 0) {
        metadata_get_id(kMetadataHost, kGoogleInstanceIdPath, &text, kMetadataPort,
                        CLOUD_TEST_GOOGLE);
    }
    replace_cached_cloud_id(text);
    return cached_cloud_id();
}
