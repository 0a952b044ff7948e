// The Linux text-file reader: Windows text mode's CR LF and CTRL+Z on regular
// files, and every other kind of path refused without waiting on it.
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Long enough for a loaded machine, short enough that a reader that waits
// fails the test rather than hanging it.
constexpr int kReadMilliseconds = 3000;

struct Outcome {
    bool ended = false;  // false: the read was still waiting when time ran out
    int got = 0;
    std::string text;
};

// Reads in a child process, so a reader that blocks is killed and reported
// instead of holding the test run.
Outcome read_bounded(const std::string& path, int limit) {
    Outcome outcome;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return outcome;
    pid_t child = fork();
    if (child == 0) {
        close(pipe_fds[0]);
        char buffer[64];
        int got = platform::text_file_ops.read_text(path.c_str(), buffer, limit);
        ssize_t ignored = write(pipe_fds[1], &got, sizeof got);
        if (got > 0) ignored = write(pipe_fds[1], buffer, static_cast<size_t>(got));
        (void)ignored;
        _exit(0);
    }
    close(pipe_fds[1]);
    if (child < 0) {
        close(pipe_fds[0]);
        return outcome;
    }
    pollfd ready = {pipe_fds[0], POLLIN, 0};
    if (poll(&ready, 1, kReadMilliseconds) == 1) {
        char reply[sizeof(int) + 64];
        size_t have = 0;
        ssize_t n;
        while ((n = read(pipe_fds[0], reply + have, sizeof reply - have)) > 0) have += static_cast<size_t>(n);
        if (have >= sizeof(int)) {
            outcome.ended = true;
            std::memcpy(&outcome.got, reply, sizeof(int));
            outcome.text.assign(reply + sizeof(int), have - sizeof(int));
        }
    } else {
        kill(child, SIGKILL);
    }
    close(pipe_fds[0]);
    waitpid(child, nullptr, 0);
    return outcome;
}

class PosixTextFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "text_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        for (const std::string& made : made_) {
            if (rmdir(made.c_str()) != 0) unlink(made.c_str());
        }
        rmdir(dir_.c_str());
    }
    std::string path(const char* name) {
        made_.push_back(dir_ + "/" + name);
        return made_.back();
    }

    std::string dir_;
    std::vector<std::string> made_;
};

struct TextCase {
    const char* what;
    std::string bytes;
    int limit;
    std::string text;
};

TEST_F(PosixTextFile, TextModeOfARegularFile) {
    const TextCase cases[] = {
        {"crlf as one lf", "a\r\nb\r\n", 16, "a\nb\n"},
        {"lone cr stays", "a\rb", 16, "a\rb"},
        {"zero byte delivered", std::string("a\0b", 3), 16, std::string("a\0b", 3)},
        {"cut at the limit", "abcdef", 4, "abcd"},
        {"crlf counts once against the limit", "ab\r\ncd", 3, "ab\n"},
        {"ctrl-z first", "\x1a" "ab", 16, ""},
        {"ctrl-z in the middle", "ab\x1a" "cd\r\n", 16, "ab"},
        {"cr before ctrl-z stays", "ab\r\x1a\ncd", 16, "ab\r"},
        {"crlf before ctrl-z", "ab\r\n\x1a" "cd", 16, "ab\n"},
        {"ctrl-z past the limit", "abcd\x1a", 4, "abcd"},
    };
    const std::string file = path("text.txt");
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        char buffer[64];
        const int got = platform::text_file_ops.read_text(file.c_str(), buffer, c.limit);
        ASSERT_GE(got, 0);
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(got)), c.text);
    }
}

// A FIFO nobody writes to, one whose writer never writes, a terminal, a
// socket, a device, a folder and a missing path: none is a file, and none may
// hold the read.
TEST_F(PosixTextFile, OnlyARegularFileOpens) {
    const std::string fifo = path("silent.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string written_fifo = path("held.fifo");
    ASSERT_EQ(mkfifo(written_fifo.c_str(), 0600), 0);
    const int writer = open(written_fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);

    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string terminal_path = ptsname(terminal);

    const std::string socket_path = path("listener.sock");
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);

    const std::string folder = path("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);

    const std::pair<const char*, std::string> refused[] = {
        {"fifo without a writer", fifo},
        {"fifo whose writer is silent", written_fifo},
        {"terminal", terminal_path},
        {"socket", socket_path},
        {"device", "/dev/null"},
        {"folder", folder},
        {"missing", dir_ + "/missing"},
    };
    for (const auto& [what, target] : refused) {
        SCOPED_TRACE(what);
        const Outcome outcome = read_bounded(target, 16);
        EXPECT_TRUE(outcome.ended) << "the read of " << target << " waited";
        EXPECT_EQ(outcome.got, -1);
    }

    // The same bounded read of a regular file delivers it.
    const std::string file = path("plain.txt");
    std::ofstream(file, std::ios::binary) << "id\r\n";
    const Outcome plain = read_bounded(file, 16);
    EXPECT_TRUE(plain.ended);
    EXPECT_EQ(plain.text, "id\n");

    close(listener);
    close(terminal);
    close(writer);
}

}  // namespace
