// Where the platform keeps the files the library reads.
#pragma once

namespace platform {

struct PathOps {
    // The container-ID file: C:\ProgramData\Vendrik\vendrik_container_id.txt
    // on Windows, /var/lib/vendrik/vendrik_container_id.txt on Linux.
    const char* (*container_id_file)();
};

extern PathOps path_ops;

}  // namespace platform
