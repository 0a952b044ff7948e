// The DMI files the kernel exports from the SMBIOS table, read whole.
#pragma once

namespace platform {

constexpr const char* kDmiProductUuid = "/sys/class/dmi/id/product_uuid";
constexpr const char* kDmiChassisAssetTag = "/sys/class/dmi/id/chassis_asset_tag";

// Largest text read from one file.
constexpr int kDmiFileLimit = 4096;

// 1 with the file's text (its one trailing line end dropped) in `text` and
// its length in *length, 0 when the file does not exist, -1 when it can't
// be read.
int read_dmi_file(const char* path, char (&text)[kDmiFileLimit + 1], int* length);

}  // namespace platform
