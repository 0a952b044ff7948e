// The cloud section over the real library, with the processor, sockets, WMI
// and the container-ID file faked underneath. The library keeps the test
// mode for the rest of the process, so the steps and the tests run in this
// order.
#include <unistd.h>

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

class CloudSectionTest : public testing::Test {
protected:
    void SetUp() override {
        cpuid_->cpuid = no_hypervisor;
        sockets_->open_tcp = no_socket;
        sockets_->connect_ipv4 = no_connect;
        wmi_->query_property = no_wmi;
        paths_->container_id_file = container_id_file;
        container_file = testing::TempDir() + "tool_cloud_container_id.txt";
        remove(container_file.c_str());
    }
    void TearDown() override {
        output_formatted = true;
        remove(container_file.c_str());
    }

    platform::ScopedOps<platform::CpuidOps> cpuid_{platform::cpuid_ops};
    platform::ScopedOps<platform::SocketOps> sockets_{platform::socket_ops};
    platform::ScopedOps<platform::WmiOps> wmi_{platform::wmi_ops};
    platform::ScopedOps<platform::PathOps> paths_{platform::path_ops};
};

TEST_F(CloudSectionTest, PrintsTheLineForEachOutcome) {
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
}

// Standard output sent to a temporary file that can be read while the output
// goes on: what the file holds is what has left stdout's buffer.
class StdoutFile {
public:
    StdoutFile() : file_(tmpfile()) {
        fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        dup2(fileno(file_), STDOUT_FILENO);
        // Fully buffered, as on a pipe, wherever the test's own output goes.
        setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    }
    ~StdoutFile() {
        fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        fclose(file_);
    }
    StdoutFile(const StdoutFile&) = delete;
    StdoutFile& operator=(const StdoutFile&) = delete;

    std::string reached() const {
        std::string text;
        char chunk[256];
        ssize_t got;
        while ((got = pread(fileno(file_), chunk, sizeof chunk, static_cast<off_t>(text.size()))) > 0) {
            text.append(chunk, static_cast<size_t>(got));
        }
        return text;
    }

private:
    FILE* file_;
    int saved_ = -1;
};

const StdoutFile* watched_stdout = nullptr;
std::string stdout_at_first_connect;
int connects = 0;

platform::SocketHandle some_socket() { return 7; }
void no_timeouts(platform::SocketHandle, int, int) {}
void no_close(platform::SocketHandle) {}
int connect_noting_stdout(platform::SocketHandle, const char*, int) {
    if (connects++ == 0) stdout_at_first_connect = watched_stdout->reached();
    return -1;
}

TEST_F(CloudSectionTest, AnnouncesTheWaitBeforeTheFirstConnection) {
    sockets_->open_tcp = some_socket;
    sockets_->set_timeouts = no_timeouts;
    sockets_->connect_ipv4 = connect_noting_stdout;
    sockets_->close = no_close;
    // Azure test mode asks 127.0.0.1 on every listing.
    set_cloud_test_azure();
    for (const bool formatted : {true, false}) {
        SCOPED_TRACE(formatted ? "titled" : "plain");
        output_formatted = formatted;
        connects = 0;
        stdout_at_first_connect = "unset";
        {
            StdoutFile file;
            watched_stdout = &file;
            print_cloud_hostids("build-07");
            watched_stdout = nullptr;
        }
        EXPECT_GE(connects, 1);
        EXPECT_EQ(stdout_at_first_connect, formatted ? kProgress : "");
    }
}

}  // namespace
