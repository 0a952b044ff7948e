// The entry rule and the usage text, byte for byte.
#include <cstring>
#include <ostream>
#include <string>

#include "tests/unit/capture.h"
#include "tool/print.h"

namespace {

const std::string kMacIndent(25, ' ');

struct EntryCase {
    const char* name;
    const char* value;
    const char* label;
    const char* mac;
    const char* adapter_name;
    std::string expected;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryTest, PrintsTheEntryRule) {
    const EntryCase& c = GetParam();
    HostIdRecord record{};
    record.value = const_cast<char*>(c.value);
    record.label = const_cast<char*>(c.label);
    record.adapter_name = const_cast<char*>(c.adapter_name);
    strncpy(record.mac, c.mac, sizeof record.mac - 1);
    EXPECT_EQ(captured_stdout([&] { print_hostid_entry(&record); }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, EntryTest,
    testing::Values(
        EntryCase{"AdapterRecord", "CID1", "Intel Ethernet", "0200000ABC01", "eth0",
                  "  CID1 - Intel Ethernet\n" + kMacIndent + "(MAC : 0200000ABC01)\n"},
        // Without a label the value line stays open and the MAC line continues it.
        EntryCase{"MacWithoutLabel", "CID2", nullptr, "0A0B0C0D0E0F", nullptr,
                  "  CID2 " + kMacIndent + "(MAC : 0A0B0C0D0E0F)\n"},
        EntryCase{"LabelWithoutMac", "AZRE_ID=1234", "Azure", "", nullptr,
                  "  AZRE_ID=1234 - Azure\n"},
        EntryCase{"PlainRecord", "COMPOSITE2=ABCD", nullptr, "", "eth0", "  COMPOSITE2=ABCD "}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(UsageTest, PrintsTheWholeTextWithTheProgramPath) {
    const std::string expected =
        "Usage: C:\\tools\\hostprint.exe [OPTION]\n"
        "Prints Vendrik Software Licensing Common HostIDs.\n"
        "    -h -help       prints this Usage statement, then exits\n"
        "    -v             prints this application's version, then exits\n"
        "Mutually-exclusive flags. Priority order is order shown below. Will ONLY do one of the below\n"
        "    -allids        prints all Common HostIDs available on the system\n"
        "    -cloud         prints only the cloud hostid(s) if the system is a cloud based system\n"
        "    -composite2    prints only the secondary composite hostid(s) \n"
        "  (none of above)  prints only cloud hostid(s), if a cloud based system, else prints only\n"
        "                   composite hostid(s)\n"
        "                   \n"
        "Modifier flags. These flags alter the behavior of the above mutually-exclusive flags.\n"
        "    -allcomposite  modifies -allids and (none of above)\n"
        "                   prints all COMPOSITE hostid(s) available on the system\n"
        "                   (secondary and primary) instead of just primary\n"
        "    -nocloud       modifies -allids and (none of above)\n"
        "                   skips the cloud hostid(s) for 'allids', and for '(none)', just prints\n"
        "                   the composites without attempting the cloud hostid(s) check.\n"
        "    -nopause       modifies all flags.\n"
        "                   does not pause for 'Enter key press to continue' \n"
        "    -noformat      modifies all flags.\n"
        "                   prints the hostid(s) as a simple list, separated by newlines,\n"
        "                   with no formatting info\n";
    EXPECT_EQ(captured_stdout([] { print_usage("C:\\tools\\hostprint.exe"); }), expected);
}

// A path holding a conversion is printed as text, not read as a format.
TEST(UsageTest, ProgramPathIsNotAFormat) {
    const std::string out = captured_stdout([] { print_usage("/tmp/%s%n"); });
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Usage: /tmp/%s%n [OPTION]\n");
}

}  // namespace
