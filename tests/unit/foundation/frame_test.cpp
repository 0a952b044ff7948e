#include "foundation/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> trace_lines;
void record_line(const char* line) { trace_lines.emplace_back(line); }

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { trace_lines.clear(); }
    void TearDown() override {
        pkv_leave(0, 0);
        set_pkv_state(0x2 | 0x8);
        set_trace_sink(nullptr);
        set_pkv_trace_enabled(false);
        set_note_enabled(0);
    }
};

struct EnterCase {
    uint32_t state;
    uint32_t required;
    PkvErrorCode expected;
};

class EnterStateTest : public FrameTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterStateTest, ChecksRequiredFlagsAndAlwaysMarksTheCall) {
    const EnterCase c = GetParam();
    set_pkv_state(c.state);
    EXPECT_EQ(pkv_enter(90, c.required), c.expected);
    EXPECT_TRUE(pkv_is_in_call());
    EXPECT_EQ(pkv_leave(90, c.expected), c.expected);
    EXPECT_FALSE(pkv_is_in_call());
}

INSTANTIATE_TEST_SUITE_P(
    Frame, EnterStateTest,
    ::testing::Values(EnterCase{10, 0x8, 0}, EnterCase{10, 0, 0}, EnterCase{10, 0x2, 0},
                      EnterCase{10, 0x1, PKV_ERR_SERVER_NOT_CONNECTED},
                      EnterCase{10, 0x3, PKV_ERR_SERVER_NOT_CONNECTED},
                      EnterCase{10, 0x4, PKV_ERR_CLOUD_MODE_ONLY},
                      // Reported by the required set, not by the missing flag.
                      EnterCase{0x1, 0x5, PKV_ERR_SERVER_NOT_CONNECTED},
                      EnterCase{0x8, 0x6, PKV_ERR_BEFORE_CONNECT},
                      EnterCase{0, 0x2, PKV_ERR_BEFORE_CONNECT}));

TEST_F(FrameTest, NestedEntryIsRefusedWithoutEndingTheRunningCall) {
    ASSERT_EQ(pkv_enter(90, 0x8), 0);
    EXPECT_EQ(pkv_enter(112, 0), PKV_ERR_RECURSIVE);
    EXPECT_TRUE(pkv_is_in_call());
    EXPECT_EQ(pkv_leave(112, PKV_ERR_RECURSIVE), PKV_ERR_RECURSIVE);
    EXPECT_TRUE(pkv_is_in_call());
    EXPECT_EQ(pkv_leave(90, 0), 0);
    EXPECT_FALSE(pkv_is_in_call());
}

TEST_F(FrameTest, LeavePassesAnyResultThrough) {
    for (int32_t result : {0, 5, -10017, 2147483647}) {
        ASSERT_EQ(pkv_enter(90, 0x8), 0);
        EXPECT_EQ(pkv_leave(90, result), result);
    }
}

TEST_F(FrameTest, RefusedEntryReachesTheSinkEvenWithTracingOff) {
    set_trace_sink(record_line);
    ASSERT_EQ(pkv_enter(90, 0x8), 0);
    EXPECT_TRUE(trace_lines.empty());
    EXPECT_EQ(pkv_enter(90, 0x8), PKV_ERR_RECURSIVE);
    EXPECT_EQ(trace_lines, std::vector<std::string>{"recursive call to 90"});
}

TEST_F(FrameTest, TracingFramesEveryCall) {
    set_trace_sink(record_line);
    set_pkv_trace_enabled(true);
    pkv_enter(90, 0x8);
    pkv_leave(90, -10063);
    EXPECT_EQ(trace_lines, (std::vector<std::string>{"Entering PKV function 90",
                                                      "Leaving PKV function 90 with -10063"}));
}

TEST_F(FrameTest, TraceLinesAreCutAt1023Characters) {
    set_trace_sink(record_line);
    const std::string long_text(1500, 'x');
    trace_log("%s", long_text.c_str());
    ASSERT_EQ(trace_lines.size(), 1u);
    EXPECT_EQ(trace_lines[0], std::string(1023, 'x'));
}

TEST_F(FrameTest, NotesNeedTheFlagAndASink) {
    log_note("a %d", 1);
    set_trace_sink(record_line);
    log_note("b %d", 2);
    set_note_enabled(1);
    log_note("c %d", 3);
    EXPECT_EQ(trace_lines, std::vector<std::string>{"c 3"});

    int32_t flag = 0;
    EXPECT_EQ(get_note_flag(&flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(get_note_flag(nullptr), 51);
}

}  // namespace
