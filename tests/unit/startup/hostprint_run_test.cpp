// Runs the real program, in a private network namespace only, and checks
// that its start-up and exit path stay clean.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What `command` writes to stdout and stderr.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
    pclose(pipe);
    return output;
}

struct RunCase {
    const char* arguments;
    int exit_status;
};

class HostprintRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(HostprintRun, StartUpAndExitAreCleanAndKeepTheExitStatus) {
    if (run("unshare --net true && echo namespace-ok").find("namespace-ok") == std::string::npos) {
        GTEST_SKIP() << "no private network namespace here; the program is not run outside one";
    }
    const std::string output = run(
        std::string("unshare --net sh -c 'ip link set lo up && \"$0\" ") + GetParam().arguments +
        " </dev/null; echo \"exit status $?\"' '" HOSTPRINT_BINARY "'");
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error"}) {
        EXPECT_EQ(output.find(report), std::string::npos) << output;
    }
    const std::string tail = "exit status " + std::to_string(GetParam().exit_status) + "\n";
    ASSERT_GE(output.size(), tail.size()) << output;
    EXPECT_EQ(output.substr(output.size() - tail.size()), tail) << output;
}

INSTANTIATE_TEST_SUITE_P(Runs, HostprintRun,
                         ::testing::Values(RunCase{"-allids -nocloud -nopause", 0},
                                           RunCase{"-composite2 -nopause", 0}, RunCase{"-v", 0},
                                           RunCase{"-nosuchoption", 1}));

// The start-up object is linked whole: every step of it is in the program.
TEST(HostprintBinary, CarriesEveryStartUpStep) {
    const std::string symbols = run("nm -C '" HOSTPRINT_BINARY "'");
    if (symbols.find("main") == std::string::npos) GTEST_SKIP() << "no nm here";
    for (const char* step :
         {"init_register_reset_hook", "init_register_provider_error_range",
          "init_register_library_error_range", "init_atexit_nil_singleton", "init_atexit_true_singleton",
          "init_atexit_false_singleton", "init_register_named_value", "init_register_value_release_hook",
          "init_register_value_globals_release_hook", "init_loose_e"}) {
        EXPECT_NE(symbols.find(step), std::string::npos) << step;
    }
}

}  // namespace
