#include "tests/unit/hostid/cloud/cloud_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "hostid/cloud/cloud_state.h"

const char kAzureTag[] = "7783-7084-3265-9085-8269-3286-77";
const char16_t kEnclosureQuery[] = u"SELECT * FROM Win32_SystemEnclosure";
const char16_t kProductQuery[] = u"SELECT * FROM Win32_ComputerSystemProduct";

namespace {

std::string container_path;

const char* const kSwitches[] = {"TRUGHOSTIDCLOUDAZURETEST", "TRUGHOSTIDCLOUDAWSTEST",
                                 "TRUGHOSTIDCLOUDGOOGLETEST", "TRUG_CLOUD_ID"};

struct CpuidState {
    int* calls;
    uint32_t* leaf1_ecx;
    uint32_t* signature;
};
CpuidState cpuid_state;

void fake_cpuid(uint32_t leaf, uint32_t regs[4]) {
    ++*cpuid_state.calls;
    regs[0] = regs[1] = regs[2] = regs[3] = 0;
    if (leaf == 1) regs[2] = *cpuid_state.leaf1_ecx;
    if (leaf == 0x40000000u) {
        regs[1] = cpuid_state.signature[0];
        regs[2] = cpuid_state.signature[1];
        regs[3] = cpuid_state.signature[2];
    }
}

std::map<std::u16string, std::optional<std::string>>* wmi_map = nullptr;
int* wmi_count = nullptr;

int fake_wmi(const char16_t* query, const char16_t*, platform::WmiValueFn each, void* context) {
    ++*wmi_count;
    auto found = wmi_map->find(query);
    if (found == wmi_map->end()) return 1;
    if (found->second) {
        std::u16string wide(found->second->begin(), found->second->end());
        each(context, wide.c_str(), static_cast<int>(wide.size()));
    }
    return 0;
}

int ascii(const char16_t* source, int units, char* out, int out_size) {
    if (out_size == 0) return units;
    for (int i = 0; i < units && i < out_size; ++i) out[i] = static_cast<char>(source[i]);
    return units;
}

const char* fake_container_file() { return container_path.c_str(); }

}  // namespace

std::string aws_service(const std::string& request, const std::string& id, int id_status) {
    if (request.rfind("PUT /latest/api/token ", 0) == 0) return http_reply(200, "TOKEN");
    return http_reply(id_status, id);
}

CloudTest::CloudTest()
    : cpuid_(platform::cpuid_ops), wmi_(platform::wmi_ops), paths_(platform::path_ops),
      text_(platform::text_ops) {
    std::random_device random;
    dir_ = (std::filesystem::temp_directory_path() / ("cloud_test_" + std::to_string(random()))).string();
    std::filesystem::create_directories(dir_);
    container_file = dir_ + "/vendrik_container_id.txt";
    id_file = dir_ + "/cloud_id.txt";
    container_path = container_file;
    cpuid_state = {&cpuid_calls, &leaf1_ecx, signature};
    wmi_map = &wmi;
    wmi_count = &wmi_queries;
    cpuid_->cpuid = fake_cpuid;
    wmi_->query_property = fake_wmi;
    paths_->container_id_file = fake_container_file;
    text_->utf16_to_ansi = ascii;
    for (const char* name : kSwitches) unsetenv(name);
    reset_cloud_state();
}

CloudTest::~CloudTest() {
    reset_cloud_state();
    for (const char* name : kSwitches) unsetenv(name);
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
}

void CloudTest::set_hypervisor(const std::string& vendor, bool present) {
    leaf1_ecx = present ? 0x80000000u : 0;
    char bytes[12] = {};
    std::memcpy(bytes, vendor.data(), std::min<size_t>(12, vendor.size()));
    std::memcpy(signature, bytes, 12);
}

void CloudTest::write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void CloudTest::set_env(const char* name, const char* value) { setenv(name, value, 1); }
