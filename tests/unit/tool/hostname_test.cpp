// The host-name reader against fake platform answers.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "foundation/alloc.h"
#include "platform/hostname.h"
#include "platform/seam.h"
#include "platform/text.h"
#include "tests/unit/foundation/alloc_recorder.h"
#include "tool/print.h"

namespace {

// What the fake host-name call answers.
const char16_t* fake_name = nullptr;  // null: the call fails
int seen_units = 0;
int host_name_calls = 0;
bool conversion_breaks = false;  // the writing conversion fails halfway

int fake_get_host_name(char16_t* buffer, int units) {
    ++host_name_calls;
    seen_units = units;
    if (fake_name == nullptr) return 1;
    std::u16string name(fake_name);
    if (static_cast<int>(name.size()) >= units) return 1;
    memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(char16_t));
    return 0;
}

// The converter is the real strict one; the test watches the call and can
// break the writing conversion halfway.
const platform::TextOps real_text = platform::text_ops;

int watched_utf16_to_utf8(const char16_t* source, int source_units, char* out, int out_size) {
    EXPECT_EQ(source_units, -1);
    if (out_size != 0 && conversion_breaks) {
        memset(out, '?', static_cast<size_t>(out_size));
        return 0;
    }
    return real_text.utf16_to_utf8(source, source_units, out, out_size);
}

struct HostNameCase {
    const char* name;
    const char16_t* platform_name;
    int32_t size;
    const char* expected;  // null: the buffer is left as it was
    bool conversion_breaks = false;
    bool no_copy = false;  // the saved copy can't be had
};

void PrintTo(const HostNameCase& c, std::ostream* os) { *os << c.name; }

class HostNameTest : public testing::TestWithParam<HostNameCase> {};

TEST_P(HostNameTest, FillsTheBufferOnlyWithAWholeValidName) {
    const HostNameCase& c = GetParam();
    platform::ScopedOps<platform::HostNameOps> host_ops(platform::hostname_ops);
    platform::ScopedOps<platform::TextOps> text_ops(platform::text_ops);
    host_ops->get_host_name = fake_get_host_name;
    text_ops->utf16_to_utf8 = watched_utf16_to_utf8;
    fake_name = c.platform_name;
    conversion_breaks = c.conversion_breaks;
    host_name_calls = 0;
    seen_units = 0;

    char buffer[16];
    memset(buffer, '#', sizeof buffer);
    char before[sizeof buffer];
    memcpy(before, buffer, sizeof buffer);

    {
        AllocRecorder recorder;
        // Without a block the reader has no room for its saved copy.
        recorder.refuse = [&](size_t, const char*) { return c.no_copy; };
        get_local_host_name(buffer, c.size);
    }

    if (c.size <= 0) {
        EXPECT_EQ(host_name_calls, 0);
    } else {
        EXPECT_EQ(host_name_calls, 1);
        EXPECT_EQ(seen_units, 1024);
    }
    if (c.expected == nullptr) {
        EXPECT_EQ(memcmp(buffer, before, sizeof buffer), 0);
    } else {
        EXPECT_STREQ(buffer, c.expected);
        // Nothing beyond the given size is touched.
        for (int32_t i = c.size; i < static_cast<int32_t>(sizeof buffer); ++i) EXPECT_EQ(buffer[i], '#');
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostNameTest,
    testing::Values(HostNameCase{"Unreadable", nullptr, 16, nullptr},
                    HostNameCase{"Empty", u"", 16, nullptr},
                    HostNameCase{"LoneSurrogate", u"ab\xD800" u"c", 16, nullptr},
                    HostNameCase{"OneByteTooLong", u"abcd", 4, nullptr},
                    HostNameCase{"FitsExactly", u"abc", 4, "abc"},
                    HostNameCase{"FitsWithRoom", u"build-07", 16, "build-07"},
                    // Two units that need three bytes and the terminator.
                    HostNameCase{"MultiByteFitsExactly", u"h\u00e9", 4, "h\xc3\xa9"},
                    HostNameCase{"MultiByteTooLong", u"h\u00e9", 3, nullptr},
                    HostNameCase{"ZeroSize", u"abc", 0, nullptr},
                    HostNameCase{"NegativeSize", u"abc", -5, nullptr},
                    HostNameCase{"ConversionBreaksHalfway", u"abc", 16, nullptr, true},
                    // Without the copy the name is still read, and a refused name
                    // still leaves the buffer alone.
                    HostNameCase{"NoCopyFitsWithRoom", u"build-07", 16, "build-07", false, true},
                    HostNameCase{"NoCopyTooLong", u"abcd", 4, nullptr, false, true},
                    HostNameCase{"NoCopyUnreadable", nullptr, 16, nullptr, false, true}),
    [](const testing::TestParamInfo<HostNameCase>& info) { return std::string(info.param.name); });

}  // namespace
