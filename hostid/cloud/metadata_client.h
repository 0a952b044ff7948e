// The small HTTP/1.1 client of the instance-metadata services.
#pragma once

constexpr int kHttpBodySize = 1024;

// One request over one new connection; `body` (kHttpBodySize bytes) gets the
// reply's body. 0 or -10103.
int http_request(const char* method, const char* path, const char* host, int port,
                 const char* extra_headers, char body[kHttpBodySize]);
// GET with the header set of the cloud `kind` (a CloudTestMode number; AWS
// asks for a token first). 0 with *out a new heap text (free()), or -10103.
int metadata_get(const char* host, const char* path, char** out, int port, int kind);
