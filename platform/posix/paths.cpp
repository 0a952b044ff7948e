#include "platform/paths.h"

namespace platform {
namespace {

const char* container_id_file() { return "/var/lib/vendrik/vendrik_container_id.txt"; }

}  // namespace

PathOps path_ops = {container_id_file};

}  // namespace platform
