// The Linux backend's strict converter, against the Windows size rules.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::u16string units;  // expected; empty when the conversion must fail
};

TEST(PosixUtf8ToUtf16, Cases) {
    const Utf8Case cases[] = {
        {"ascii", "host-1", u"host-1"},
        {"two-byte", "gr\xC3\xBC\xC3\x9F", u"gr\u00FC\u00DF"},
        {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
        {"four-byte becomes a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"overlong slash", "\xC0\xAF", u""},
        {"overlong three-byte", "\xE0\x80\xAF", u""},
        {"overlong four-byte", "\xF0\x80\x80\xAF", u""},
        {"encoded high surrogate", "\xED\xA0\x80", u""},
        {"encoded low surrogate", "\xED\xBF\xBF", u""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u""},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", u""},
        {"stray continuation", "a\x80", u""},
        {"truncated sequence", "ab\xE2\x82", u""},
        {"lead followed by ascii", "\xC3(", u""},
    };
    for (const Utf8Case& c : cases) {
        const int n = static_cast<int>(c.bytes.size());
        const int needed = platform::text_ops.utf8_to_utf16(c.bytes.data(), n, nullptr, 0);
        char16_t out[16] = {};
        const int written = platform::text_ops.utf8_to_utf16(c.bytes.data(), n, out, 16);
        if (c.units.empty()) {
            EXPECT_EQ(needed, 0) << c.what;
            EXPECT_EQ(written, 0) << c.what;
        } else {
            EXPECT_EQ(needed, static_cast<int>(c.units.size())) << c.what;
            EXPECT_EQ(written, needed) << c.what;
            EXPECT_EQ(std::u16string(out, static_cast<size_t>(written)), c.units) << c.what;
        }
    }
}

struct Utf16Case {
    const char* what;
    std::u16string units;
    const char* strict;  // null when the strict conversion must fail
    const char* ansi;
};

TEST(PosixUtf16ToUtf8, Cases) {
    const Utf16Case cases[] = {
        {"ascii", u"abc", "abc", "abc"},
        {"bmp", u"\u00FC\u20AC", "\xC3\xBC\xE2\x82\xAC", "\xC3\xBC\xE2\x82\xAC"},
        {"pair", u"\U0001F600", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"lone high", std::u16string(u"a") + char16_t(0xD800) + u"b", nullptr, "a?b"},
        {"lone low", std::u16string(1, char16_t(0xDC00)), nullptr, "?"},
        {"high at the end", std::u16string(u"x") + char16_t(0xDBFF), nullptr, "x?"},
        {"reversed pair", std::u16string{char16_t(0xDC00), char16_t(0xD800)}, nullptr, "??"},
    };
    for (const Utf16Case& c : cases) {
        const int n = static_cast<int>(c.units.size());
        char out[16] = {};
        const int strict = platform::text_ops.utf16_to_utf8(c.units.data(), n, out, 16);
        if (c.strict) {
            EXPECT_EQ(std::string(out, static_cast<size_t>(strict)), c.strict) << c.what;
        } else {
            EXPECT_EQ(strict, 0) << c.what;
        }
        char ansi[16] = {};
        const int best_fit = platform::text_ops.utf16_to_ansi(c.units.data(), n, ansi, 16);
        EXPECT_EQ(std::string(ansi, static_cast<size_t>(best_fit)), c.ansi) << c.what;
    }
}

TEST(PosixTextSizeRules, TerminatorQueryAndShortOutput) {
    // -1 counts and converts the terminator.
    EXPECT_EQ(platform::text_ops.utf8_to_utf16("\xC3\xBC" "a", -1, nullptr, 0), 3);
    char16_t wide[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(platform::text_ops.utf8_to_utf16("\xC3\xBC" "a", -1, wide, 3), 3);
    EXPECT_EQ(wide[2], u'\0');
    EXPECT_EQ(platform::text_ops.utf16_to_utf8(u"\u20AC", -1, nullptr, 0), 4);

    // Too small an output fails; a zero or bad length fails.
    char16_t small[2];
    EXPECT_EQ(platform::text_ops.utf8_to_utf16("abc", -1, small, 2), 0);
    char narrow[3];
    EXPECT_EQ(platform::text_ops.utf16_to_utf8(u"\u20AC", 1, narrow, 2), 0);
    EXPECT_EQ(platform::text_ops.utf8_to_utf16("abc", 0, nullptr, 0), 0);
    EXPECT_EQ(platform::text_ops.utf8_to_utf16("abc", -2, nullptr, 0), 0);
    EXPECT_EQ(platform::text_ops.utf8_to_utf16(nullptr, -1, nullptr, 0), 0);
    EXPECT_EQ(platform::text_ops.utf8_to_utf16("abc", 3, nullptr, 5), 0);

    // An explicit length stops before the terminator and may span it.
    EXPECT_EQ(platform::text_ops.utf8_to_utf16("ab", 2, nullptr, 0), 2);
    EXPECT_EQ(platform::text_ops.utf16_to_utf8(u"ab", 3, nullptr, 0), 3);
}

}  // namespace
