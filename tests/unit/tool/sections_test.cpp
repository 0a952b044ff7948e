// The section printers over the real library, with the provider and the
// adapter list faked underneath.
#include <cstring>
#include <ostream>
#include <string>

#include "foundation/alloc.h"
#include "hostid/provider_dispatch.h"
#include "platform/adapters.h"
#include "platform/seam.h"
#include "tests/unit/capture.h"
#include "tool/print.h"

namespace {

bool provider_fails = false;
bool provider_empty = false;  // the provider finds no adapter: every text is empty
int job_token = 0;
HipJob* const kFakeJob = reinterpret_cast<HipJob*>(&job_token);

int32_t fake_new_job(HipJob*, HipCallback, HipJobBlock*, HipJob** out) {
    *out = kFakeJob;
    return 0;
}
int32_t fake_set_attribute(HipJob*, int32_t, int32_t) { return 0; }
int32_t fake_set_components(HipJob*, const int32_t*, int32_t) { return 0; }
int32_t fake_get_hostid(HipJob*, int32_t type, char text[kHipTextSize]) {
    if (provider_fails) return -1;
    if (provider_empty) {
        text[0] = '\0';
        return 0;
    }
    const char* answer = type == 31 ? "\"CID=AAA1\" \"CID=AAA2\" \"CID=AAA3\""
                                    : "0200000abc01 0200000abc02 0200000abc03";
    strcpy(text, answer);
    return 0;
}
void fake_free_job(HipJob*) {}
void fake_free_hostid_list(HipJob*, ProviderHostIdRecord*) {}
ProviderHostIdRecord* fake_alloc_record() { return nullptr; }

const ProviderDispatchTable kFakeProvider = {fake_free_hostid_list, fake_free_job, fake_get_hostid,
                                             fake_new_job,          fake_set_attribute,
                                             fake_alloc_record,     fake_set_components};

struct FakeAdapter {
    const char* name;
    const char* description;
    uint8_t last_byte;
};
const FakeAdapter kAdapters[] = {
    {"eth0", "Intel Ethernet", 0x01},
    {"wlan0", "Wireless LAN", 0x02},
    {"vbox0", "VirtualBox Host-Only Adapter", 0x03},
};
constexpr uint32_t kAdapterCount = sizeof kAdapters / sizeof kAdapters[0];

uint32_t fake_get_adapters_info(void* block, uint32_t* size) {
    const uint32_t needed = kAdapterCount * platform::kAdapterEntrySize;
    if (block == nullptr || *size < needed) {
        *size = needed;
        return platform::kAdapterBufferOverflow;
    }
    auto* entries = static_cast<platform::AdapterEntry*>(block);
    memset(entries, 0, needed);
    for (uint32_t i = 0; i < kAdapterCount; ++i) {
        platform::AdapterEntry& e = entries[i];
        e.next = i + 1 < kAdapterCount ? &entries[i + 1] : nullptr;
        strcpy(e.name, kAdapters[i].name);
        strcpy(e.description, kAdapters[i].description);
        const uint8_t address[6] = {0x02, 0x00, 0x00, 0x0A, 0xBC, kAdapters[i].last_byte};
        e.address_length = 6;
        memcpy(e.address, address, sizeof address);
    }
    return platform::kAdapterOk;
}

const std::string kMacIndent(25, ' ');
const std::string kEntry1 = "  CID=AAA1 - Intel Ethernet\n" + kMacIndent + "(MAC : 0200000ABC01)\n";
const std::string kEntry2 = "  CID=AAA2 - Wireless LAN\n" + kMacIndent + "(MAC : 0200000ABC02)\n";
const std::string kEntry3 =
    "  CID=AAA3 - VirtualBox Host-Only Adapter\n" + kMacIndent + "(MAC : 0200000ABC03)\n";
const std::string kAdvice =
    "  Multiple composite hostids (CIDs) indicate you have multiple network adapters.\n"
    "  You should select the first CID or the most appropriate CID based on the network\n"
    "  adapter which is currently active. The Vendrik Software Licensing CIDs \n"
    "  for this host \"build-07\" are:\n\n";

enum class Printer { kComposite, kListComposite, kListUnknownType };

struct SectionCase {
    const char* name;
    Printer printer;
    bool formatted;
    int32_t flag;
    bool provider_fails;
    std::string expected;
    bool provider_empty = false;
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class SectionTest : public testing::TestWithParam<SectionCase> {
protected:
    void SetUp() override {
        saved_provider_ = provider_dispatch;
        provider_dispatch = &kFakeProvider;
        adapters_->get_adapters_info = fake_get_adapters_info;
    }
    void TearDown() override {
        provider_dispatch = saved_provider_;
        output_formatted = true;
        provider_fails = false;
        provider_empty = false;
    }

private:
    const ProviderDispatchTable* saved_provider_ = nullptr;
    platform::ScopedOps<platform::AdapterOps> adapters_{platform::adapter_ops};
};

TEST_P(SectionTest, PrintsTheSectionAndHandsTheListBack) {
    const SectionCase& c = GetParam();
    output_formatted = c.formatted;
    provider_fails = c.provider_fails;
    provider_empty = c.provider_empty;
    const int32_t live_before = live_allocation_count();
    const std::string out = captured_stdout([&] {
        switch (c.printer) {
            case Printer::kComposite: print_composite_hostids("build-07", c.flag); break;
            case Printer::kListComposite:
                print_hostid_list(HOSTID_TYPE_COMPOSITE, c.flag, "Test HostID", "build-07");
                break;
            case Printer::kListUnknownType: print_hostid_list(1, 0, "Test HostID", "build-07"); break;
        }
    });
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(live_allocation_count(), live_before);
}

const std::string kNoComposite =
    "  There is no Vendrik Software Licensing Composite HostID for this host \"build-07\".\n\n";
const std::string kNoTestId =
    "\nTest HostID Value(s):\n\n"
    "  There is no Vendrik Software Licensing Test HostID for this host \"build-07\".\n\n";

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionTest,
    testing::Values(
        SectionCase{"Composite", Printer::kComposite, true, 0, false,
                    "\nComposite HostID Value(s):\n\n" + kAdvice + kEntry1 + kEntry2 + "\n"},
        SectionCase{"AllComposite", Printer::kComposite, true, 1, false,
                    "\nComposite HostID Value(s):\n\n" + kAdvice + kEntry1 + kEntry2 + kEntry3 + "\n"},
        SectionCase{"CompositeFailed", Printer::kComposite, true, 0, true, kNoComposite},
        SectionCase{"CompositePlain", Printer::kComposite, false, 0, false, "CID=AAA1\nCID=AAA2\n"},
        SectionCase{"CompositePlainFailed", Printer::kComposite, false, 0, true, ""},
        SectionCase{"ListEntries", Printer::kListComposite, true, 0, false,
                    "\nTest HostID Value(s):\n\n" + kEntry1 + "\n" + kEntry2 + "\n" + "\n"},
        SectionCase{"ListFailed", Printer::kListComposite, true, 0, true, kNoTestId},
        // A request that succeeds without a single ID is reported like a failed one.
        SectionCase{"CompositeEmpty", Printer::kComposite, true, 0, false, kNoComposite, true},
        SectionCase{"ListEmpty", Printer::kListComposite, true, 0, false, kNoTestId, true},
        SectionCase{"ListPlainEmpty", Printer::kListComposite, false, 0, false, "", true},
        SectionCase{"ListUnknownType", Printer::kListUnknownType, true, 0, false, kNoTestId},
        SectionCase{"ListPlain", Printer::kListComposite, false, 1, false,
                    "CID=AAA1\nCID=AAA2\nCID=AAA3\n"},
        SectionCase{"ListPlainUnknownType", Printer::kListUnknownType, false, 0, false, ""}),
    [](const testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

}  // namespace
