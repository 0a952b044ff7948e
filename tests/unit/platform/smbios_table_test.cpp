#include "platform/smbios_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kUuid = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                     0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

// A structure: type, formatted length, handle, body, then its strings.
Bytes structure(uint8_t type, Bytes body, const std::vector<std::string>& strings = {}) {
    Bytes out = {type, static_cast<uint8_t>(4 + body.size()), 0x01, 0x00};
    out.insert(out.end(), body.begin(), body.end());
    for (const std::string& s : strings) {
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    }
    if (strings.empty()) out.push_back(0);
    out.push_back(0);
    return out;
}

Bytes system_information(const Bytes& uuid) {
    Bytes body = {1, 2, 3, 4};  // manufacturer, product, version, serial string numbers
    body.insert(body.end(), uuid.begin(), uuid.end());
    body.push_back(6);  // wake-up type
    return body;
}

// The RSMB block: header with the version and the table length, then the table.
Bytes rsmb(uint8_t major, uint8_t minor, const std::vector<Bytes>& structures) {
    Bytes table;
    for (const Bytes& s : structures) table.insert(table.end(), s.begin(), s.end());
    const auto n = static_cast<uint32_t>(table.size());
    Bytes out = {0, major, minor, 0, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                 static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

const Bytes kBios = structure(0, Bytes(14, 0x01), {"Vendor", "1.0"});
const Bytes kEnd = structure(127, {});

struct TableCase {
    const char* what;
    Bytes table;
    int result;  // 0 or non-zero
    const char* uuid;
};

Bytes cut(Bytes bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

TEST(SmbiosUuidFromTable, Cases) {
    const Bytes modern = rsmb(3, 2, {kBios, structure(1, system_information(kUuid), {"Maker"}), kEnd});
    const TableCase cases[] = {
        {"3.2 stores the first three fields little-endian", modern, 0,
         "00112233-4455-6677-8899-AABBCCDDEEFF"},
        {"2.6 is the first version that does", rsmb(2, 6, {structure(1, system_information(kUuid))}),
         0, "00112233-4455-6677-8899-AABBCCDDEEFF"},
        {"2.5 stores every byte in order", rsmb(2, 5, {structure(1, system_information(kUuid))}), 0,
         "33221100-5544-7766-8899-AABBCCDDEEFF"},
        {"no system information structure", rsmb(3, 0, {kBios, kEnd}), 1, ""},
        {"zero UUID is absent", rsmb(3, 0, {structure(1, system_information(Bytes(16, 0)))}), 1,
         ""},
        {"all-ones UUID is not set", rsmb(3, 0, {structure(1, system_information(Bytes(16, 0xFF)))}),
         1, ""},
        {"cut inside the type-1 structure", cut(modern, modern.size() - 20), 1, ""},
        {"cut inside the header", cut(modern, 5), 1, ""},
        {"type 1 too short for a UUID", rsmb(3, 0, {structure(1, Bytes(8, 1))}), 1, ""},
        {"strings never end", cut(rsmb(3, 0, {structure(0, Bytes(14, 1), {"Vendor"})}), 30), 1, ""},
    };
    for (const TableCase& c : cases) {
        char out[platform::kUuidTextSize] = "unchanged";
        const int result = platform::smbios_uuid_from_table(c.table.data(), c.table.size(), out,
                                                            sizeof out);
        EXPECT_EQ(result != 0, c.result != 0) << c.what;
        if (c.result == 0) {
            EXPECT_STREQ(out, c.uuid) << c.what;
        }
    }
}

TEST(SmbiosUuidFromTable, DeclaredLengthBeyondTheBlockIsBounded) {
    Bytes table = rsmb(3, 0, {kBios});
    table[5] = 0x40;  // claims 16 KiB more than there is
    char out[platform::kUuidTextSize];
    EXPECT_NE(platform::smbios_uuid_from_table(table.data(), table.size(), out, sizeof out), 0);
}

TEST(NormaliseUuidText, Cases) {
    struct Case {
        const char* text;
        const char* uuid;  // null: refused
    } const cases[] = {
        {"4c4c4544-0042-3510-8052-b4c04f4e4a32\n", "4C4C4544-0042-3510-8052-B4C04F4E4A32"},
        {"  4C4C4544-0042-3510-8052-B4C04F4E4A32  ", "4C4C4544-0042-3510-8052-B4C04F4E4A32"},
        {"\t4c4C4544-0042-3510-8052-b4C04f4E4A32 \r\n\n", "4C4C4544-0042-3510-8052-B4C04F4E4A32"},
        {"4c4c4544-0042-3510-8052-b4c04f4e4a32\nsecond", nullptr},
        {"4c4c4544004235108052b4c04f4e4a32", nullptr},
        {"4c4c4544-0042-3510-8052-b4c04f4e4a3", nullptr},
        {"4c4c4544-0042-3510-8052-b4c04f4e4a32x", nullptr},
        {"4c4c4544-0042-3510-8052-b4c04f4e4g32", nullptr},
        {"00000000-0000-0000-0000-000000000000", nullptr},
        {"ffffffff-ffff-ffff-ffff-ffffffffffff", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        char out[platform::kUuidTextSize] = {};
        const int result = platform::normalise_uuid_text(c.text, out, sizeof out);
        if (c.uuid) {
            EXPECT_EQ(result, 0) << c.text;
            EXPECT_STREQ(out, c.uuid) << c.text;
        } else {
            EXPECT_NE(result, 0) << c.text;
        }
    }
}

}  // namespace
