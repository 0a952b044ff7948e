// The exit code after the output check, on a file that takes the output and
// on /dev/full, which takes none.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tool/output_check.h"

namespace {

std::string contents(FILE* file) {
    std::string text;
    rewind(file);
    for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

struct OutputCase {
    const char* name;
    const char* path;  // null: a temporary file
    bool unbuffered;   // each write goes out at once, as the Windows run-time does it
    int code;
    int expected_code;
    const char* expected_errors;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OutputCheckTest : public testing::TestWithParam<OutputCase> {};

TEST_P(OutputCheckTest, FailsOnlyWhenTheOutputWasLost) {
    const OutputCase& c = GetParam();
    FILE* out = c.path != nullptr ? fopen(c.path, "w") : tmpfile();
    FILE* errors = tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(errors, nullptr);
    if (c.unbuffered) setvbuf(out, nullptr, _IONBF, 0);
    fputs("AZRE_ID=vm-1234\n", out);

    EXPECT_EQ(exit_code_after_flush(out, errors, "hostprint", c.code), c.expected_code);
    EXPECT_EQ(contents(errors), c.expected_errors);
    if (c.path == nullptr) {
        EXPECT_EQ(contents(out), "AZRE_ID=vm-1234\n");
    }
    fclose(out);
    fclose(errors);
}

const char kLost[] = "hostprint: could not write to standard output\n";

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputCheckTest,
    testing::Values(OutputCase{"WrittenKeepsZero", nullptr, false, 0, 0, ""},
                    OutputCase{"WrittenKeepsOne", nullptr, false, 1, 1, ""},
                    OutputCase{"WrittenUnbuffered", nullptr, true, 0, 0, ""},
                    // Still in the buffer: the flush itself fails.
                    OutputCase{"FullWhenFlushed", "/dev/full", false, 0, 1, kLost},
                    // Already lost: nothing is left to flush, only the stream's error.
                    OutputCase{"FullAlreadyWritten", "/dev/full", true, 0, 1, kLost},
                    OutputCase{"FullAfterUnknownOption", "/dev/full", false, 1, 1, kLost}),
    [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

}  // namespace
