// Reading the kernel's DMI files, on ordinary files in a scratch folder.
#include "platform/posix/dmi_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string scratch_file(const std::string& content) {
    const std::string path = ::testing::TempDir() + "dmi_file_test";
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

struct DmiCase {
    const char* what;
    std::string content;
    std::string text;
};

TEST(PosixDmiFile, Cases) {
    const DmiCase cases[] = {
        {"one line end dropped", "3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4\n",
         "3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4"},
        {"only the last line end", "tag\n\n", "tag\n"},
        {"no line end", "tag", "tag"},
        {"empty", "", ""},
        {"cut at the limit", std::string(platform::kDmiFileLimit + 10, 'x'),
         std::string(platform::kDmiFileLimit, 'x')},
    };
    for (const DmiCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratch_file(c.content);
        char text[platform::kDmiFileLimit + 1];
        int length = -1;
        EXPECT_EQ(platform::read_dmi_file(path.c_str(), text, &length), 1);
        EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.text);
        EXPECT_EQ(text[length], '\0');
        std::remove(path.c_str());
    }
}

TEST(PosixDmiFile, MissingFileIsNoFile) {
    char text[platform::kDmiFileLimit + 1];
    int length = -1;
    EXPECT_EQ(platform::read_dmi_file((::testing::TempDir() + "dmi_file_test_missing/none").c_str(), text, &length), 0);
}

// A folder opens but can't be read: a read error is no text.
TEST(PosixDmiFile, ReadErrorIsUnreadable) {
    const std::string folder = ::testing::TempDir() + "dmi_file_test_folder";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    char text[platform::kDmiFileLimit + 1];
    int length = -1;
    EXPECT_EQ(platform::read_dmi_file(folder.c_str(), text, &length), -1);
    rmdir(folder.c_str());
}

}  // namespace
