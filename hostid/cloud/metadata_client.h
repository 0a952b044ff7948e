// The small HTTP/1.1 client of the instance-metadata services.
#pragma once

#include <cstddef>

#include "hostid/cloud/http_reply.h"

constexpr int kHttpBodySize = 1024;

// The instance-metadata service every cloud answers on, and the paths of
// the instance IDs.
constexpr char kMetadataHost[] = "169.254.169.254";
constexpr int kMetadataPort = 80;
constexpr char kAwsInstanceIdPath[] = "/latest/meta-data/instance-id";
constexpr char kGoogleInstanceIdPath[] = "/computeMetadata/v1/instance/id";

// One request over one new connection; `body` (kHttpBodySize bytes) gets the
// reply's body, whatever its status. 0 or -10103.
int http_request(const char* method, const char* path, const char* host, int port,
                 const char* extra_headers, char body[kHttpBodySize]);
// The same, and *facts gets the reply's status and Metadata-Flavor (its body
// pointer is cleared: the body is in `body`).
int http_request_facts(const char* method, const char* path, const char* host, int port,
                       const char* extra_headers, char body[kHttpBodySize], HttpReplyFacts* facts);

// GET with the header set of the cloud `kind` (a CloudTestMode number; AWS
// asks for a token first). 0 with *out a new heap text (free()), or -10103.
int metadata_get(const char* host, const char* path, char** out, int port, int kind);
// metadata_get that also hands back the reply's facts.
int metadata_get_facts(const char* host, const char* path, char** out, int port, int kind,
                       HttpReplyFacts* facts);
// A host-ID fetch: counts only with status 200 and a body whose first line
// is an ID (see below), so neither an error page nor lines a service adds
// become part of the output. 0 with *out a new heap text holding that line
// alone, or -10103.
int metadata_get_id(const char* host, const char* path, char** out, int port, int kind);
// The length of the ID a metadata body holds: its text up to the first CR
// or LF when that is non-empty printable ASCII, else 0.
size_t metadata_id_length(const char* body);
