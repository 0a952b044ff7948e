// The host-name reader over the real Linux call. Each name is set in a child
// with a UTS namespace of its own, so the machine's name is never touched.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tool/print.h"

namespace {

constexpr char kNoNamespace = 'n';
constexpr char kRead = 'r';

// What the child writes: one status byte, then the buffer's text.
void read_in_child(const std::string& name, int out) {
    char status = kNoNamespace;
    char buffer[1024] = {};
    if (unshare(CLONE_NEWUTS) == 0 && sethostname(name.data(), name.size()) == 0) {
        get_local_host_name(buffer, sizeof buffer);
        status = kRead;
    }
    const bool sent = write(out, &status, 1) == 1 &&
                      write(out, buffer, strlen(buffer)) == static_cast<ssize_t>(strlen(buffer));
    _exit(sent ? 0 : 1);
}

// The status byte and the text the reader left in the buffer.
std::string read_as(const std::string& name) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        read_in_child(name, fds[1]);
    }
    close(fds[1]);
    std::string got;
    char chunk[256];
    ssize_t n;
    while (child > 0 && (n = read(fds[0], chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? got : "";
}

TEST(HostNameUtsTest, ReadsEveryLengthUpToTheLinuxMaximum) {
    // 64 bytes is the longest name Linux allows.
    for (size_t length : {1u, 63u, 64u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'h');
        const std::string got = read_as(name);
        ASSERT_FALSE(got.empty()) << "the child did not report";
        if (got[0] == kNoNamespace) GTEST_SKIP() << "no UTS namespace here";
        EXPECT_EQ(got, kRead + name);
    }
}

}  // namespace
