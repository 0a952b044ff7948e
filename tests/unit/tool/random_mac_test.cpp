// The random-MAC warnings against a fake registry: one row per registry
// state, each giving the lines printed and the registry calls made.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/seam.h"
#include "platform/text.h"
#include "tests/unit/capture.h"
#include "tool/print.h"
#include "tool/random_mac.h"

namespace {

const std::string kGroupPolicy = "SOFTWARE\\Policies\\Microsoft\\Windows\\WlanSvc\\GroupPolicy";
const std::string kGlobal = "SOFTWARE\\Microsoft\\WcmSvc\\wifinetworkmanager\\config";
const std::string kInterfaces = "SOFTWARE\\Microsoft\\WlanSvc\\Interfaces\\";

const std::string kGroupPolicyLine = "WARNING: Random MAC Address is enforced by Group Policy for all adapters.\n";
const std::string kGlobalLine = "WARNING: Random MAC Address is enabled by global config.\n";
const std::string kInterfaceLine = "WARNING: Random MAC Address is enabled for this interface.\n";

struct StoredValue {
    uint32_t type;
    uint32_t data;
    uint32_t size;  // bytes stored
};

StoredValue dword(uint32_t v) { return {platform::kRegistryTypeDword, v, 4}; }
StoredValue text_one() { return {platform::kRegistryTypeText, u'1', 4}; }  // u"1" with its terminator
StoredValue qword(uint32_t v) { return {11, v, 8}; }

using Keys = std::map<std::string, std::map<std::string, StoredValue>>;

// The registry of one row, and a log of every call made into it.
struct FakeRegistry {
    Keys keys;
    std::vector<std::string> calls;
    std::vector<std::string> handles;  // index + 1 is the handle
    std::set<size_t> open;
    bool bad_close = false;
};
FakeRegistry* fake = nullptr;

// The converters are the real strict ones; the test only watches the calls.
platform::TextOps real_text = platform::text_ops;

std::string narrow(const char16_t* s) {
    char out[1024];
    return real_text.utf16_to_utf8(s, -1, out, sizeof out) ? out : "(unconvertible)";
}

int32_t fake_open(const char16_t* path, uint32_t options, platform::RegistryKey* key) {
    std::string name = narrow(path);
    fake->calls.push_back("open " + name + (options ? " (options!)" : ""));
    if (!fake->keys.count(name)) return platform::kRegistryNotFound;
    fake->handles.push_back(name);
    fake->open.insert(fake->handles.size());
    *key = reinterpret_cast<platform::RegistryKey>(fake->handles.size());
    return platform::kRegistryOk;
}

int32_t fake_query(platform::RegistryKey key, const char16_t* name, uint32_t* type, uint32_t* value,
                   uint32_t* size) {
    size_t handle = reinterpret_cast<size_t>(key);
    fake->calls.push_back("read " + narrow(name) + " size " + std::to_string(*size));
    if (!fake->open.count(handle)) return 6;  // ERROR_INVALID_HANDLE
    const auto& values = fake->keys[fake->handles[handle - 1]];
    auto found = values.find(narrow(name));
    if (found == values.end()) return platform::kRegistryNotFound;
    const StoredValue& stored = found->second;
    *type = stored.type;
    uint32_t room = *size;
    *size = stored.size;
    if (stored.size > room) return platform::kRegistryMoreData;
    *value = stored.data;
    return platform::kRegistryOk;
}

int32_t fake_close(platform::RegistryKey key) {
    size_t handle = reinterpret_cast<size_t>(key);
    if (!fake->open.erase(handle)) {
        fake->bad_close = true;
        return 6;
    }
    fake->calls.push_back("close " + fake->handles[handle - 1]);
    return platform::kRegistryOk;
}

int watched_utf8_to_utf16(const char* source, int source_bytes, char16_t* out, int out_units) {
    EXPECT_EQ(source_bytes, -1);
    EXPECT_EQ(out_units, 256);
    return real_text.utf8_to_utf16(source, source_bytes, out, out_units);
}

struct Row {
    const char* what;
    Keys keys;
    std::string adapter;
    std::string printed;
    std::vector<std::string> calls;  // of print_random_mac_warning
    int state;                       // query_random_mac_state's answer
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

const std::string kAdapter = "{00000002-0000-0000-0000-4E6574446576}";
const std::string kInterface = kInterfaces + kAdapter;

std::vector<std::string> group_policy_read(bool key_exists = true) {
    if (!key_exists) return {"open " + kGroupPolicy};
    return {"open " + kGroupPolicy, "read EnableRandomization size 4", "close " + kGroupPolicy};
}
std::vector<std::string> global_read(bool key_exists = true) {
    if (!key_exists) return {"open " + kGlobal};
    return {"open " + kGlobal, "read EnableRandomization size 4", "close " + kGlobal};
}
std::vector<std::string> interface_read(const std::string& path, bool key_exists = true) {
    if (!key_exists) return {"open " + path};
    return {"open " + path, "read RandomMacState size 4", "close " + path};
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Names whose interface path is exactly 255 bytes, and one byte longer.
const std::string kName255(255 - kInterfaces.size(), 'A');
const std::string kName256(256 - kInterfaces.size(), 'A');
// A name whose two-byte last character is cut in half at 255 bytes.
const std::string kNameSplit(254 - kInterfaces.size(), 'A');
const std::string kCutCharacter = "\xc3\xa9";

std::vector<Row> rows() {
    return {
        {"group policy on: the other keys are not read",
         {{kGroupPolicy, {{"EnableRandomization", dword(1)}}},
          {kGlobal, {{"EnableRandomization", dword(1)}}},
          {kInterface, {{"RandomMacState", dword(1)}}}},
         kAdapter, kGroupPolicyLine, group_policy_read(), 1},
        {"global on, no interface key",
         {{kGroupPolicy, {{"EnableRandomization", dword(0)}}}, {kGlobal, {{"EnableRandomization", dword(1)}}}},
         kAdapter, kGlobalLine, group_policy_read() + global_read() + interface_read(kInterface, false), 2},
        {"global on, interface state 0: no warning",
         {{kGlobal, {{"EnableRandomization", dword(1)}}}, {kInterface, {{"RandomMacState", dword(0)}}}},
         kAdapter, "", group_policy_read(false) + global_read() + interface_read(kInterface), 0},
        {"global on, interface state 1: the global warning only",
         {{kGlobal, {{"EnableRandomization", dword(1)}}}, {kInterface, {{"RandomMacState", dword(1)}}}},
         kAdapter, kGlobalLine, group_policy_read(false) + global_read() + interface_read(kInterface), 1},
        {"global on, interface state as text: undetermined, so warned",
         {{kGlobal, {{"EnableRandomization", dword(1)}}}, {kInterface, {{"RandomMacState", text_one()}}}},
         kAdapter, kGlobalLine, group_policy_read(false) + global_read() + interface_read(kInterface), 2},
        {"neither policy, interface state 1",
         {{kGlobal, {}}, {kInterface, {{"RandomMacState", dword(1)}}}},
         kAdapter, kInterfaceLine, group_policy_read(false) + global_read() + interface_read(kInterface), 1},
        {"neither policy, interface state 0",
         {{kInterface, {{"RandomMacState", dword(0)}}}},
         kAdapter, "", group_policy_read(false) + global_read(false) + interface_read(kInterface), 0},
        {"neither policy, interface state 2 is off",
         {{kInterface, {{"RandomMacState", dword(2)}}}},
         kAdapter, "", group_policy_read(false) + global_read(false) + interface_read(kInterface), 0},
        {"neither policy, interface key without the value",
         {{kInterface, {}}},
         kAdapter, "", group_policy_read(false) + global_read(false) + interface_read(kInterface), 2},
        {"policies and state stored as text \"1\" do not count",
         {{kGroupPolicy, {{"EnableRandomization", text_one()}}},
          {kGlobal, {{"EnableRandomization", text_one()}}},
          {kInterface, {{"RandomMacState", text_one()}}}},
         kAdapter, "", group_policy_read() + global_read() + interface_read(kInterface), 2},
        {"a policy stored with 8 bytes fails; the next read asks for 4 again",
         {{kGroupPolicy, {{"EnableRandomization", qword(1)}}},
          {kGlobal, {{"EnableRandomization", qword(1)}}},
          {kInterface, {{"RandomMacState", dword(1)}}}},
         kAdapter, kInterfaceLine, group_policy_read() + global_read() + interface_read(kInterface), 1},
        {"a path of 255 bytes is kept whole",
         {{kInterfaces + kName255, {{"RandomMacState", dword(1)}}}},
         kName255, kInterfaceLine,
         group_policy_read(false) + global_read(false) + interface_read(kInterfaces + kName255), 1},
        {"a longer path is cut to 255 bytes and names no key",
         {{kInterfaces + kName256, {{"RandomMacState", dword(1)}}}},
         kName256, "", group_policy_read(false) + global_read(false) + interface_read(kInterfaces + kName255, false),
         2},
        {"a name that can't be converted opens no interface key",
         {{kGlobal, {{"EnableRandomization", dword(1)}}}},
         "WLAN \xff", kGlobalLine, group_policy_read(false) + global_read(), 2},
        {"a cut through a character leaves a path that can't be converted",
         {{kGlobal, {{"EnableRandomization", dword(1)}}},
          {kInterfaces + kNameSplit + kCutCharacter, {{"RandomMacState", dword(0)}}}},
         kNameSplit + kCutCharacter, kGlobalLine, group_policy_read(false) + global_read(), 2},
        {"a name beyond ASCII opens its own key",
         {{kInterfaces + "WLAN \xc3\xa4", {{"RandomMacState", dword(1)}}}},
         "WLAN \xc3\xa4", kInterfaceLine,
         group_policy_read(false) + global_read(false) + interface_read(kInterfaces + "WLAN \xc3\xa4"), 1},
    };
}

class RandomMacTest : public testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        registry_->open_local_machine_key = fake_open;
        registry_->query_value = fake_query;
        registry_->close_key = fake_close;
        text_->utf8_to_utf16 = watched_utf8_to_utf16;
    }
    void TearDown() override { fake = nullptr; }

    platform::ScopedOps<platform::RegistryOps> registry_{platform::registry_ops};
    platform::ScopedOps<platform::TextOps> text_{platform::text_ops};
};

TEST_P(RandomMacTest, PrintsTheWarningAndClosesEveryKeyOnce) {
    const Row& row = GetParam();

    FakeRegistry registry{row.keys, {}, {}, {}, false};
    fake = &registry;
    EXPECT_EQ(captured_stdout([&] { print_random_mac_warning(row.adapter.c_str()); }), row.printed);
    EXPECT_EQ(registry.calls, row.calls);
    EXPECT_TRUE(registry.open.empty());
    EXPECT_FALSE(registry.bad_close);

    FakeRegistry again{row.keys, {}, {}, {}, false};
    fake = &again;
    EXPECT_EQ(query_random_mac_state(row.adapter.c_str()), row.state);
    EXPECT_TRUE(again.open.empty());
    EXPECT_FALSE(again.bad_close);
}

INSTANTIATE_TEST_SUITE_P(RegistryStates, RandomMacTest, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) {
                             return "row" + std::to_string(info.index);
                         });

// The entry printer asks for the warning only for a record with a MAC text and
// an adapter name, and prints it between the label line and the MAC line.
struct EntryRow {
    const char* what;
    const char* label;
    const char* mac;
    const char* adapter;
    std::string printed;
    size_t registry_calls;
};

void PrintTo(const EntryRow& row, std::ostream* os) { *os << row.what; }

class RandomMacEntryTest : public testing::TestWithParam<EntryRow> {};

TEST_P(RandomMacEntryTest, WarnsBetweenTheLabelAndTheMacLine) {
    const EntryRow& row = GetParam();
    platform::ScopedOps<platform::RegistryOps> registry(platform::registry_ops);
    registry->open_local_machine_key = fake_open;
    registry->query_value = fake_query;
    registry->close_key = fake_close;
    FakeRegistry state{{{kGroupPolicy, {{"EnableRandomization", dword(1)}}}}, {}, {}, {}, false};
    fake = &state;

    HostIdRecord record{};
    record.value = const_cast<char*>("CID1");
    record.label = const_cast<char*>(row.label);
    record.adapter_name = const_cast<char*>(row.adapter);
    std::strncpy(record.mac, row.mac, sizeof record.mac - 1);
    EXPECT_EQ(captured_stdout([&] { print_hostid_entry(&record); }), row.printed);
    EXPECT_EQ(state.calls.size(), row.registry_calls);
    EXPECT_TRUE(state.open.empty());
    fake = nullptr;
}

const std::string kMacIndent(25, ' ');

INSTANTIATE_TEST_SUITE_P(
    Records, RandomMacEntryTest,
    testing::Values(
        EntryRow{"adapter record", "eth0", "020000000001", "eth0",
                 "  CID1 - eth0\n" + kGroupPolicyLine + kMacIndent + "(MAC : 020000000001)\n", 3},
        EntryRow{"record without a label", nullptr, "020000000001", "eth0",
                 "  CID1 " + kGroupPolicyLine + kMacIndent + "(MAC : 020000000001)\n", 3},
        EntryRow{"record without an adapter name", "eth0", "020000000001", nullptr,
                 "  CID1 - eth0\n" + kMacIndent + "(MAC : 020000000001)\n", 0},
        EntryRow{"record without a MAC text", "Azure", "", "eth0", "  CID1 - Azure\n", 0}),
    [](const testing::TestParamInfo<EntryRow>& info) { return "entry" + std::to_string(info.index); });

}  // namespace
