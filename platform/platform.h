// The operating-system services the library and the tool use. Only the
// backends under posix/ and win32/ include system headers.
#pragma once

#include "platform/adapters.h"
#include "platform/cpuid.h"
#include "platform/digest.h"
#include "platform/env.h"
#include "platform/format.h"
#include "platform/hardware.h"
#include "platform/hostname.h"
#include "platform/localtime.h"
#include "platform/lock.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/seam.h"
#include "platform/socket.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "platform/wmi.h"
