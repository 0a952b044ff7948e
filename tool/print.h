// The tool's section printers and host-name reader.
#pragma once

#include <cstdint>

#include "hostid/hostid.h"

extern bool output_formatted;

void print_usage(const char* program);
void get_local_host_name(char* buffer, int32_t size);
int print_cloud_hostids(const char* host);
void print_composite_hostids(const char* host, int32_t all_composite);
void print_hostid_list(HostIdType type, int32_t flag, const char* title, const char* host);
void print_hostid_entry(const HostIdRecord* record);
