// The section printers over the real library, with the provider and the
// adapter list faked underneath.
#include <ostream>
#include <string>
#include <vector>

#include "foundation/alloc.h"
#include "tests/unit/capture.h"
#include "tests/unit/hostid/fakes.h"
#include "tool/print.h"

namespace {

const char kCids[] = "\"CID=AAA1\" \"CID=AAA2\" \"CID=AAA3\"";
const char kMacs[] = "0200000abc01 0200000abc02 0200000abc03";

std::vector<FakeAdapter> adapters() {
    return {
        {"eth0", "Intel Ethernet", {0x02, 0x00, 0x00, 0x0A, 0xBC, 0x01}},
        {"wlan0", "Wireless LAN", {0x02, 0x00, 0x00, 0x0A, 0xBC, 0x02}},
        {"vbox0", "VirtualBox Host-Only Adapter", {0x02, 0x00, 0x00, 0x0A, 0xBC, 0x03}},
    };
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
    bool provider_empty = false;  // the provider finds no adapter: every text is empty
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class SectionTest : public testing::TestWithParam<SectionCase> {
protected:
    void TearDown() override { output_formatted = true; }

    ScopedFakeProvider provider_;
    ScopedFakeAdapters adapters_{adapters()};
};

TEST_P(SectionTest, PrintsTheSectionAndHandsTheListBack) {
    const SectionCase& c = GetParam();
    output_formatted = c.formatted;
    const char* macs = c.provider_empty ? "" : kMacs;
    const char* cids = c.provider_empty ? "" : kCids;
    for (int i = 0; i < 2; ++i) {
        provider_->defaults[i] = macs;
        provider_->composites[i] = cids;
    }
    // The first request of the composite road fails, and with it the section.
    if (c.provider_fails) provider_->fail_type = 2;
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
