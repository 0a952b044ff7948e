#include "hostid/cloud/http_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReplyCase {
    const char* name;
    const char* reply;
    int result;
    int status;
    int google_flavor;
    const char* body;
};

const ReplyCase kReplies[] = {
    {"ok", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\ni-0abc", 0, 200, 0, "i-0abc"},
    {"google_404", "HTTP/1.1 404 Not Found\r\nMetadata-Flavor: Google\r\n\r\nnope", 0, 404, 1, "nope"},
    {"flavor_any_case_no_blank", "HTTP/1.1 200 OK\r\nmetadata-flavor:google\r\n\r\n1", 0, 200, 1, "1"},
    {"flavor_blanks", "HTTP/1.0 200 OK\r\nMETADATA-FLAVOR: \tGOOGLE \r\n\r\n", 0, 200, 1, ""},
    {"flavor_other_value", "HTTP/1.1 200 OK\r\nMetadata-Flavor: Googlebot\r\n\r\nx", 0, 200, 0, "x"},
    {"flavor_longer_name", "HTTP/1.1 200 OK\r\nX-Metadata-Flavor: Google\r\n\r\nx", 0, 200, 0, "x"},
    {"flavor_in_body", "HTTP/1.1 200 OK\r\n\r\nMetadata-Flavor: Google\r\n", 0, 200, 0,
     "Metadata-Flavor: Google\r\n"},
    {"flavor_as_status_line", "Metadata-Flavor: Google\r\n\r\nx", 0, 0, 0, "x"},
    {"flavor_after_other_headers", "HTTP/1.1 200 OK\r\nA: b\r\nC: d\r\nMetadata-Flavor: Google\r\n\r\n", 0,
     200, 1, ""},
    {"server_error", "HTTP/1.1 500 Internal Server Error\r\n\r\n<html>error</html>", 0, 500, 0,
     "<html>error</html>"},
    {"status_without_reason", "HTTP/1.1 200\r\n\r\nx", 0, 200, 0, "x"},
    {"status_two_digits", "HTTP/1.1 20 OK\r\n\r\nx", 0, 0, 0, "x"},
    {"status_four_digits", "HTTP/1.1 2000 OK\r\n\r\nx", 0, 0, 0, "x"},
    {"status_no_version", "HTTP/ 200 OK\r\n\r\nx", 0, 0, 0, "x"},
    {"not_http", "garbage\r\n\r\nx", 0, 0, 0, "x"},
    {"empty_block", "\r\n\r\nbody", 0, 0, 0, "body"},
    {"second_empty_line_in_body", "HTTP/1.1 200 OK\r\n\r\na\r\n\r\nb", 0, 200, 0, "a\r\n\r\nb"},
    {"no_empty_line", "HTTP/1.1 200 OK\r\nA: b\r\n", -1, 0, 0, nullptr},
    {"bare_line_feeds", "HTTP/1.1 200 OK\n\nbody", -1, 0, 0, nullptr},
    {"half_empty_line", "HTTP/1.1 200 OK\r\n\n\r\n", -1, 0, 0, nullptr},
    {"empty", "", -1, 0, 0, nullptr},
};

class HttpReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(HttpReplyTest, SplitsStatusHeadersAndBody) {
    const ReplyCase& c = GetParam();
    HttpReplyFacts facts{-7, -7, nullptr};
    ASSERT_EQ(parse_http_reply(c.reply, &facts), c.result);
    if (c.result != 0) {
        EXPECT_EQ(facts.status, -7) << "facts are untouched on failure";
        return;
    }
    EXPECT_EQ(facts.status, c.status);
    EXPECT_EQ(facts.google_flavor, c.google_flavor);
    ASSERT_NE(facts.body, nullptr);
    EXPECT_EQ(std::string(facts.body), c.body);
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpReplyTest, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
