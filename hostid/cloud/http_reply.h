// Reading an instance-metadata reply: the status line, the header block and
// the body, split at the first empty line. Pure text in, facts out.
#pragma once

struct HttpReplyFacts {
    int status;         // the status line's code; 0 when the line isn't "HTTP/x SSS ..."
    int google_flavor;  // 1 when a header line is "Metadata-Flavor: Google" (any case)
    const char* body;   // points into the reply, behind the first "\r\n\r\n"
};

// 0 with *facts filled when the reply holds the end of its header block,
// else -1 (facts untouched). The reply is a zero-terminated text.
int parse_http_reply(const char* reply, HttpReplyFacts* facts);
