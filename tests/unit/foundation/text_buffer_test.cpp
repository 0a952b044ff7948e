#include "foundation/text_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/foundation/alloc_recorder.h"
#include "tests/unit/foundation/log_capture.h"

namespace {

std::u16string repeat16(char16_t unit, size_t count) { return std::u16string(count, unit); }
std::string repeat8(const std::string& chunk, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += chunk;
    return out;
}
// 60 characters from U+0400 on: two bytes each in UTF-8.
std::u16string cyrillic16() {
    std::u16string out;
    for (char16_t c = 0x0400; c < 0x0400 + 60; ++c) out += c;
    return out;
}
std::string cyrillic8() {
    std::string out;
    for (unsigned c = 0x0400; c < 0x0400 + 60; ++c) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// One conversion, either way: `wide` and `narrow` are the two forms of the
// same text; an empty expected form with ok false is a refused input.
struct ConvertCase {
    const char* what;
    bool to_utf8;
    std::u16string wide;
    std::string narrow;
    bool ok;
    size_t heap_bytes;  // 0: the result stays inline
};

class Convert : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Convert, SizesPlacementAndRefusals) {
    const ConvertCase& c = GetParam();
    LogCapture capture;
    AllocRecorder recorder;
    std::vector<std::string> expected_log;
    if (!c.ok) expected_log = {c.to_utf8 ? "invalid utf-16 characters" : "invalid utf-8 characters"};

    if (c.to_utf8) {
        Utf8Buffer buffer;
        ASSERT_EQ(utf8_from_utf16(&buffer, c.wide.c_str()), &buffer);
        EXPECT_EQ(buffer.ok, c.ok);
        const std::string expected = c.ok ? c.narrow : "";
        EXPECT_EQ(std::string(buffer.text), expected);
        EXPECT_EQ(buffer.length, static_cast<int32_t>(expected.size()));
        EXPECT_EQ(buffer.text == buffer.inline_buffer, c.heap_bytes == 0);
        text_buffer_release(&buffer);
    } else {
        Utf16Buffer buffer;
        ASSERT_EQ(utf16_from_utf8(&buffer, c.narrow.c_str()), &buffer);
        EXPECT_EQ(buffer.ok, c.ok);
        const std::u16string expected = c.ok ? c.wide : u"";
        EXPECT_EQ(std::u16string(buffer.text), expected);
        EXPECT_EQ(buffer.length, static_cast<int32_t>(expected.size()));
        EXPECT_EQ(buffer.text == buffer.inline_buffer, c.heap_bytes == 0);
        text_buffer_release(&buffer);
    }
    if (c.heap_bytes == 0) {
        EXPECT_TRUE(recorder.calls.empty()) << "an inline result took a block";
    } else {
        ASSERT_EQ(recorder.calls.size(), 2u) << "one block, freed by the release";
        EXPECT_EQ(recorder.calls[0].size, c.heap_bytes);
        EXPECT_EQ(recorder.calls[1].size, 0u);
        EXPECT_EQ(recorder.calls[1].tag, "");
    }
    std::vector<std::string> warnings;
    for (const LogLine& line : capture.lines()) {
        EXPECT_EQ(line.level, LOG_LEVEL_WARNING);
        warnings.push_back(line.format);
    }
    EXPECT_EQ(warnings, expected_log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Convert,
    ::testing::Values(
        ConvertCase{"empty to UTF-8", true, u"", "", true, 0},
        ConvertCase{"99 units to UTF-8", true, repeat16(u'a', 99), std::string(99, 'a'), true, 0},
        ConvertCase{"100 units to UTF-8", true, repeat16(u'a', 100), std::string(100, 'a'), true, 101},
        ConvertCase{"60 two-byte characters", true, cyrillic16(), cyrillic8(), true, 121},
        ConvertCase{"surrogate pair", true, u"\U0001F600", "\xF0\x9F\x98\x80", true, 0},
        ConvertCase{"lone high surrogate", true, u"a\xD800" "b", "", false, 0},
        ConvertCase{"lone low surrogate at the end", true, u"ab\xDC00", "", false, 0},
        ConvertCase{"empty to UTF-16", false, u"", "", true, 0},
        ConvertCase{"99 bytes to UTF-16", false, repeat16(u'x', 99), std::string(99, 'x'), true, 0},
        ConvertCase{"100 bytes to UTF-16", false, repeat16(u'x', 100), std::string(100, 'x'), true, 202},
        ConvertCase{"120 bytes back to 61 units", false, cyrillic16(), cyrillic8(), true, 0},
        ConvertCase{"4-byte form to a pair", false, u"\U0001F600", "\xF0\x9F\x98\x80", true, 0},
        ConvertCase{"overlong C0 80", false, u"", "a\xC0\x80", false, 0},
        ConvertCase{"lone FF", false, u"", "\xFF", false, 0},
        ConvertCase{"truncated sequence", false, u"", "ab\xE2\x82", false, 0},
        ConvertCase{"encoded surrogate", false, u"", "\xED\xA0\x80", false, 0},
        ConvertCase{"long but ill-formed", false, u"", repeat8("a", 150) + "\xFF", false, 0}));

TEST(ConvertWithoutMemory, ReadsAsAFailedConversionWithAnEmptyText) {
    LogCapture capture;
    AllocRecorder recorder;
    recorder.refuse = [](size_t, const char*) { return true; };
    const std::u16string wide = repeat16(u'a', 150);
    Utf8Buffer narrow;
    utf8_from_utf16(&narrow, wide.c_str());
    EXPECT_FALSE(narrow.ok);
    EXPECT_EQ(narrow.length, 0);
    EXPECT_EQ(narrow.text, narrow.inline_buffer);
    EXPECT_STREQ(narrow.text, "");
    text_buffer_release(&narrow);

    Utf16Buffer back;
    utf16_from_utf8(&back, std::string(150, 'a').c_str());
    EXPECT_FALSE(back.ok);
    EXPECT_EQ(back.text, back.inline_buffer);
    EXPECT_EQ(back.text[0], u'\0');
    text_buffer_release(&back);
    EXPECT_EQ(recorder.releases().size(), 0u) << "nothing was obtained, nothing is freed";
    EXPECT_TRUE(capture.lines().empty()) << "the input was well-formed";
}

}  // namespace
