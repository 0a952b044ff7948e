#include "hostid/cloud/wmi_query.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/seam.h"
#include "platform/text.h"
#include "platform/wmi.h"

namespace {

// One result object: its property as UTF-16, or no string value.
struct FakeObject {
    bool has_value;
    std::u16string value;
};

struct WmiCase {
    const char* name;
    int query_result;  // non-zero: a set-up step failed
    std::vector<FakeObject> objects;
    int result;
    const char* text;  // null: no text
};

const WmiCase* current = nullptr;

int fake_query(const char16_t*, const char16_t*, platform::WmiValueFn each, void* context) {
    if (current->query_result != 0) return current->query_result;
    for (const FakeObject& object : current->objects) {
        if (object.has_value) {
            each(context, object.value.data(), static_cast<int>(object.value.size()));
        } else {
            each(context, nullptr, 0);
        }
    }
    return 0;
}

// A one-byte code page: ASCII as it is, the rest as its default character.
int fake_ansi(const char16_t* source, int units, char* out, int out_size) {
    if (out_size == 0) return units;
    if (out_size < units) return 0;
    for (int i = 0; i < units; ++i) out[i] = source[i] < 0x80 ? static_cast<char>(source[i]) : '?';
    return units;
}

const WmiCase kCases[] = {
    {"no_object", 0, {}, 0, nullptr},
    {"null_value", 0, {{false, u""}}, 0, nullptr},
    {"one_object", 0, {{true, u"7783-7084-3265-9085-8269-3286-77"}}, 0, "7783-7084-3265-9085-8269-3286-77"},
    {"two_objects_last_wins", 0, {{true, u"first"}, {true, u"second"}}, 0, "second"},
    {"null_value_keeps_earlier", 0, {{true, u"first"}, {false, u""}}, 0, "first"},
    {"embedded_zero_ends_text", 0, {{true, std::u16string(u"ab\0cd", 5)}}, 0, "ab"},
    {"outside_code_page", 0, {{true, u"caf\u00e9"}}, 0, "caf?"},
    {"empty_string", 0, {{true, u""}}, 0, ""},
    {"set_up_failure", 1, {{true, u"never"}}, -10103, nullptr},
};

class WmiQueryTest : public ::testing::TestWithParam<WmiCase> {};

TEST_P(WmiQueryTest, LastObjectsText) {
    current = &GetParam();
    platform::ScopedOps<platform::WmiOps> wmi(platform::wmi_ops);
    wmi->query_property = fake_query;
    platform::ScopedOps<platform::TextOps> text(platform::text_ops);
    text->utf16_to_ansi = fake_ansi;
    char sentinel = 0;
    char* out = &sentinel;
    EXPECT_EQ(wmi_query_property(u"SELECT * FROM Win32_SystemEnclosure", u"SMBIOSAssetTag", &out),
              current->result);
    if (current->text == nullptr) {
        EXPECT_EQ(out, nullptr);
    } else {
        ASSERT_NE(out, nullptr);
        EXPECT_STREQ(out, current->text);
    }
    std::free(out);
}

INSTANTIATE_TEST_SUITE_P(Objects, WmiQueryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
