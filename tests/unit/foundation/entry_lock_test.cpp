#include "foundation/entry_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "tests/unit/foundation/log_capture.h"
#include "platform/lock.h"
#include "platform/seam.h"

namespace {

constexpr TrugStateBits kStartState = 0x554;

// Puts the start values back after each test.
class EntryLockTest : public ::testing::Test {
protected:
    void TearDown() override {
        set_trug_state(kStartState);
        set_trug_lock_disabled(1);
    }
};

struct StateCase {
    TrugStateBits state;
    TrugStateBits required;
    TrugStatus status;
    std::vector<std::string> missing;  // the name lines, in order
};

class StateCheck : public EntryLockTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateCheck, MaskIsBuiltAndMissingStatesAreNamed) {
    const StateCase& c = GetParam();
    set_trug_state(c.state);
    LogCapture capture;
    EXPECT_EQ(trug_enter(7, c.required), c.status);
    EXPECT_EQ(trug_leave(7, 123), 123) << "with the lock off the result passes straight through";

    std::vector<std::string> expected;
    if (c.status == TRUG_OK) {
        expected = {"7 has acquired the mutex and is now executing"};
    } else {
        expected = {"7 failed due to TRUG being in an unexpected state for this function",
                    "Missing states: "};
        expected.insert(expected.end(), c.missing.begin(), c.missing.end());
    }
    EXPECT_EQ(capture.texts(), expected);
    for (const LogLine& line : capture.lines()) {
        EXPECT_EQ(line.level, c.status == TRUG_OK ? LOG_LEVEL_DEBUG : LOG_LEVEL_ERROR);
        if (line.text.rfind("TRUG_STATE_", 0) == 0) {
            EXPECT_EQ(line.format, line.text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, StateCheck,
    ::testing::Values(
        StateCase{kStartState, 0, 225, {"TRUG_STATE_INIT_YES"}},
        StateCase{kStartState, 0x1, 0, {}},
        StateCase{0, 0x1, 0, {}},
        StateCase{kStartState, 0x4, 0, {}},
        StateCase{kStartState, 0x20, 225,
                  {"TRUG_STATE_INIT_YES", "TRUG_STATE_SESSION_YES", "TRUG_STATE_CLOUD_YES"}},
        StateCase{kStartState, 0x80, 225,
                  {"TRUG_STATE_INIT_YES", "TRUG_STATE_SESSION_YES", "TRUG_STATE_PROVIDER_YES"}},
        StateCase{kStartState, 0x200, 225, {"TRUG_STATE_INIT_YES"}},
        StateCase{0x22A, 0x8, 225, {"TRUG_STATE_UNAUTH_NO"}},
        StateCase{0x22A, 0x208, 0, {}},
        StateCase{0x42A, 0x20, 0, {}},
        StateCase{0, 0x7FE, 225,
                  {"TRUG_STATE_INIT_YES", "TRUG_STATE_INIT_NO", "TRUG_STATE_SESSION_YES",
                   "TRUG_STATE_SESSION_NO", "TRUG_STATE_CLOUD_YES", "TRUG_STATE_CLOUD_NO",
                   "TRUG_STATE_PROVIDER_YES", "TRUG_STATE_PROVIDER_NO", "TRUG_STATE_UNAUTH_NO"}}));

struct ClientCase {
    TrugStateBits state;
    bool null_out;
    TrugStatus status;
};

class ClientSubsystemCall : public EntryLockTest, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(ClientSubsystemCall, ReportsThroughTheFrame) {
    set_trug_state(GetParam().state);
    ClientSubsystem out = 99;
    EXPECT_EQ(get_client_subsystem(GetParam().null_out ? nullptr : &out), GetParam().status);
    if (!GetParam().null_out) {
        EXPECT_EQ(out, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(States, ClientSubsystemCall,
                         ::testing::Values(ClientCase{kStartState, false, 225},
                                           ClientCase{kStartState, true, 51},
                                           ClientCase{TRUG_STATE_INIT_YES, false, 0}));

TEST(ClientSubsystemName, NamesEachCode) {
    const std::vector<std::pair<ClientSubsystem, std::string>> cases = {
        {0, "PKV"}, {1, "RZN"}, {2, "TRUG"}, {3, "LegacyPKV"}, {4, "LegacyRZN"},
        {5, "UnkownSubsytem"}, {-1, "UnkownSubsytem"}};
    for (const auto& c : cases) EXPECT_EQ(client_subsystem_name(c.first), c.second) << c.first;
}

// Counts the releases of the real critical section.
int releases = 0;
void (*real_release)(platform::LockObject*) = nullptr;
void counting_release(platform::LockObject* lock) {
    ++releases;
    real_release(lock);
}

class LockOn : public EntryLockTest {
protected:
    void SetUp() override {
        releases = 0;
        real_release = ops_.saved().release;
        ops_->release = counting_release;
        set_trug_state(TRUG_STATE_INIT_YES);
        set_trug_lock_disabled(0);
    }
    void TearDown() override {
        EXPECT_FALSE(trug_lock_is_held());
        EntryLockTest::TearDown();
    }

    // Runs `work` on a thread of its own; fails instead of hanging when the
    // thread blocks on the lock.
    template <class Work>
    static auto on_other_thread(Work work) {
        auto result = std::async(std::launch::async, work);
        EXPECT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready)
            << "the other thread waited on the lock";
        return result.get();
    }

    platform::ScopedOps<platform::LockOps> ops_{platform::lock_ops};
};

TEST_F(LockOn, SecondEntryOnTheHoldingThreadIsRefusedAtOnceAndSilently) {
    LogCapture capture;
    ASSERT_EQ(trug_enter(10, 0), TRUG_OK);
    const size_t logged = capture.lines().size();
    EXPECT_EQ(trug_enter(11, 0), TRUG_ERR_BUSY);
    EXPECT_EQ(capture.lines().size(), logged) << "a refused entry logs nothing";
    EXPECT_EQ(trug_leave(11, TRUG_ERR_BUSY), TRUG_ERR_BUSY);
    EXPECT_TRUE(trug_lock_is_held()) << "the refused entry's leave released the holder's lock";
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(trug_leave(10, 5), 5);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(trug_lock_is_held());
}

TEST_F(LockOn, OtherThreadIsRefusedAndCannotReleaseTheHoldersLock) {
    ASSERT_EQ(trug_enter(20, 0), TRUG_OK);
    struct Seen {
        std::vector<TrugStatus> answers;
        std::vector<std::string> log;
    };
    const Seen other = on_other_thread([] {
        LogCapture capture;
        Seen seen;
        seen.answers.push_back(trug_enter(21, 0));              // refused, no wait
        seen.answers.push_back(trug_leave(21, TRUG_ERR_BUSY));  // its own leave
        seen.answers.push_back(trug_leave(22, 0));              // a leave without any enter
        seen.log = capture.texts();
        return seen;
    });
    EXPECT_EQ(other.answers, (std::vector<TrugStatus>{TRUG_ERR_BUSY, TRUG_ERR_BUSY, TRUG_ERR_BUSY}));
    EXPECT_EQ(other.log, (std::vector<std::string>{
                             "21 is finished and is releasing the mutex",
                             "22 is finished and is releasing the mutex",
                             "trug_leave called more than once for a given trug_enter"}));
    EXPECT_TRUE(trug_lock_is_held());
    EXPECT_EQ(releases, 0) << "another thread released the holder's lock";

    EXPECT_EQ(trug_leave(20, 0), TRUG_OK);
    EXPECT_EQ(releases, 1);
    // Once released, another thread takes and gives back the lock normally.
    EXPECT_EQ(on_other_thread([] { return trug_enter(23, 0) + 1000 * trug_leave(23, 0); }), 0);
    EXPECT_EQ(releases, 2);
}

TEST_F(LockOn, LeaveAfterTheReleaseWarnsAndAnswers112) {
    LogCapture capture;
    ASSERT_EQ(trug_enter(30, 0), TRUG_OK);
    EXPECT_EQ(trug_leave(30, 0), TRUG_OK);
    EXPECT_EQ(trug_leave(30, 0), TRUG_ERR_BUSY);
    const std::vector<LogLine> lines = capture.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, LOG_LEVEL_WARNING);
    EXPECT_EQ(lines.back().text, "trug_leave called more than once for a given trug_enter");
    EXPECT_EQ(releases, 1);
}

TEST_F(LockOn, FailedStateCheckKeepsTheLockUntilItsLeave) {
    set_trug_state(kStartState);
    ASSERT_EQ(trug_enter(40, 0), TRUG_ERR_WRONG_STATE);
    EXPECT_TRUE(trug_lock_is_held());
    EXPECT_EQ(trug_leave(40, TRUG_ERR_WRONG_STATE), TRUG_ERR_WRONG_STATE);
    EXPECT_EQ(releases, 1);
}

}  // namespace
