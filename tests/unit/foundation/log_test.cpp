#include "foundation/log.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/foundation/log_capture.h"

namespace {

struct ThresholdCase {
    int32_t threshold;
    std::vector<LogLevel> reached;  // of debug, warning, error, in that order
};

class LogThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(LogThreshold, PassesLevelsAtOrAboveTheThreshold) {
    LogCapture capture(GetParam().threshold);
    log_debug("d %d", 0);
    log_warning("w %d", 1);
    log_error("e %d", 2);
    std::vector<LogLevel> reached;
    for (const LogLine& line : capture.lines()) reached.push_back(line.level);
    EXPECT_EQ(reached, GetParam().reached);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LogThreshold,
                         ::testing::Values(ThresholdCase{2, {2}}, ThresholdCase{1, {1, 2}},
                                           ThresholdCase{0, {0, 1, 2}}, ThresholdCase{-5, {0, 1, 2}},
                                           ThresholdCase{3, {}}));

TEST(Log, WithoutSinkNothingHappensAtAnyLevel) {
    set_log_threshold(LOG_LEVEL_DEBUG);
    log_debug("%s", "nowhere");
    log_warning("%s", "nowhere");
    log_error("%s", "nowhere");
    set_log_threshold(LOG_LEVEL_ERROR);
    LogCapture capture;
    EXPECT_TRUE(capture.lines().empty());
}

TEST(Log, SinkGetsTheFormatUnchangedWithItsArguments) {
    LogCapture capture(LOG_LEVEL_WARNING);
    log_warning("config value taken from %s", "TRUG_EXAMPLE");
    const std::vector<LogLine> lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LOG_LEVEL_WARNING);
    EXPECT_EQ(lines[0].format, "config value taken from %s");
    EXPECT_EQ(lines[0].text, "config value taken from TRUG_EXAMPLE");
}

}  // namespace
