// The cloud road's outside world, all faked through the seam: CPUID, WMI,
// the network, the container-ID file path and the environment switches.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/cpuid.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/text.h"
#include "platform/wmi.h"
#include "tests/unit/hostid/cloud/fake_network.h"

extern const char kAzureTag[];
extern const char16_t kEnclosureQuery[];
extern const char16_t kProductQuery[];

// A complete AWS metadata service: token, then the instance ID.
std::string aws_service(const std::string& request, const std::string& id, int id_status = 200);

class CloudTest : public ::testing::Test {
protected:
    CloudTest();
    ~CloudTest() override;

    // CPUID leaf 0x40000000's 12 signature bytes; hypervisor bit set when
    // `present`.
    void set_hypervisor(const std::string& signature, bool present = true);
    void write_file(const std::string& path, const std::string& bytes);
    void set_env(const char* name, const char* value);

    std::string container_file;  // under a fresh temporary directory, absent at first
    std::string id_file;
    FakeNetwork net;
    // WMI: query -> value of its one object; std::nullopt: no object. A
    // query not in the map fails.
    std::map<std::u16string, std::optional<std::string>> wmi;
    int wmi_queries = 0;
    int cpuid_calls = 0;
    uint32_t leaf1_ecx = 0;
    uint32_t signature[3] = {0, 0, 0};

private:
    platform::ScopedOps<platform::CpuidOps> cpuid_;
    platform::ScopedOps<platform::WmiOps> wmi_;
    platform::ScopedOps<platform::PathOps> paths_;
    platform::ScopedOps<platform::TextOps> text_;
    std::string dir_;
};
