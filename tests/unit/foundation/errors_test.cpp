#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

namespace {

TEST(ErrorTable, EveryNumberFrom2001To2123HasADistinctText) {
    std::set<std::string> texts;
    for (int32_t number = 2001; number <= 2123; ++number) {
        const char* text = error_message_for_code(number);
        ASSERT_NE(text, nullptr) << number;
        EXPECT_EQ(std::strncmp(text, "License Error, ", 15), 0) << number << ": " << text;
        EXPECT_GT(std::strlen(text), 15u) << number;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 123u);
}

TEST(ErrorTable, NumbersWithoutARowGiveNull) {
    for (int32_t number : {2000, 2124, 1999, 0, -10004, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(error_message_for_code(number), nullptr) << number;
    }
}

struct FixedText {
    PkvErrorCode code;
    const char* text;
};

TEST(ErrorTable, RowsTheLibraryReturnsCarryTheirExactTexts) {
    const FixedText rows[] = {
        {-10004, "License Error, server not connected."},
        {-10006, "License Error, asked to free NULL."},
        {-10015, "License Error, pointer count cannot be negative."},
        {-10017, "License Error, cannot use a NULL pointer."},
        {-10046, "License Error, The job is NULL"},
        {-10057, "License Error, The Composite Hostid failed to initialize."},
        {-10058, "License Error, Failure retrieving Hostid."},
        {-10063, "License Error, The hostid type is unrecognized."},
        {-10079, "License Error, This function must be called before connecting to the server."},
        {-10095,
         "License Error, Memory callbacks can not be established when memory has been allocated."},
        {-10102, "License Error, Not a valid cloud environment."},
        {-10103, "License Error, The cloud id cannot be retrieved."},
        {-10118, "License Error, Recursive function call."},
        {-10119, "License Error, Function only allowed in cloud licensing mode."},
    };
    for (const FixedText& row : rows) {
        const char* text = error_message_for_code(-(row.code + 8000));
        ASSERT_NE(text, nullptr) << row.code;
        EXPECT_STREQ(text, row.text) << row.code;
    }
}

}  // namespace
