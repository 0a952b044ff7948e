// The cloud section over the real library, with the processor, sockets, WMI
// and the container-ID file faked underneath. The library keeps the test
// mode for the rest of the process, so the steps run in this order.
#include <cstdio>
#include <string>

#include "hostid/hostid.h"
#include "platform/cpuid.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/socket.h"
#include "platform/wmi.h"
#include "tests/unit/capture.h"
#include "tool/print.h"

namespace {

std::string container_file;

void no_hypervisor(uint32_t, uint32_t regs[4]) { regs[0] = regs[1] = regs[2] = regs[3] = 0; }
platform::SocketHandle no_socket() { return platform::kInvalidSocket; }
int no_connect(platform::SocketHandle, const char*, int) { return -1; }
int no_wmi(const char16_t*, const char16_t*, platform::WmiValueFn, void*) { return 1; }
const char* container_id_file() { return container_file.c_str(); }

const char kProgress[] = "\nQuerying for cloud HostID. This may take several seconds to complete.\n";
const char kTitle[] = "\nCloud HostID Value(s):\n\n";

struct CloudStep {
    const char* name;
    bool azure_test_mode;     // switched on before this step, stays on
    const char* container_id;  // written to the container-ID file; null: no file
    bool formatted;
    std::string expected;
    int found;
};

TEST(CloudSectionTest, PrintsTheLineForEachOutcome) {
    platform::ScopedOps<platform::CpuidOps> cpuid(platform::cpuid_ops);
    platform::ScopedOps<platform::SocketOps> sockets(platform::socket_ops);
    platform::ScopedOps<platform::WmiOps> wmi(platform::wmi_ops);
    platform::ScopedOps<platform::PathOps> paths(platform::path_ops);
    cpuid->cpuid = no_hypervisor;
    sockets->open_tcp = no_socket;
    sockets->connect_ipv4 = no_connect;
    wmi->query_property = no_wmi;
    paths->container_id_file = container_id_file;
    container_file = testing::TempDir() + "tool_cloud_container_id.txt";
    remove(container_file.c_str());

    const CloudStep steps[] = {
        {"NoHypervisor", false, nullptr, true,
         std::string(kProgress) + kTitle + "  This host \"build-07\" is not on a cloud environment.\n\n", 0},
        {"NoHypervisorPlain", false, nullptr, false, "", 0},
        // Azure test mode finds the cloud, but no ID text can be had.
        {"NoCloudId", true, nullptr, true,
         std::string(kProgress) + kTitle +
             "  The Vendrik Software Licensing Cloud HostID could not be retrieved for this host "
             "\"build-07\".\n\n",
         0},
        {"NoCloudIdPlain", true, nullptr, false, "", 0},
        {"ContainerId", true, "vm-1234\n", true,
         std::string(kProgress) + kTitle + "  AZRE_ID=vm-1234 - (Microsoft Azure)\n\n", 1},
        {"ContainerIdPlain", true, "vm-1234\n", false, "AZRE_ID=vm-1234\n", 1},
    };
    for (const CloudStep& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.azure_test_mode) set_cloud_test_azure();
        if (step.container_id != nullptr) {
            FILE* file = fopen(container_file.c_str(), "w");
            ASSERT_NE(file, nullptr);
            fputs(step.container_id, file);
            fclose(file);
        }
        output_formatted = step.formatted;
        int found = -1;
        EXPECT_EQ(captured_stdout([&] { found = print_cloud_hostids("build-07"); }), step.expected);
        EXPECT_EQ(found, step.found);
    }
    output_formatted = true;
    remove(container_file.c_str());
}

}  // namespace
