#pragma once

namespace platform {

// Milliseconds since the kernel started this process, from the start time it records.
double MillisecondsSinceProcessStart();
// The process's resident memory in bytes.
double ResidentBytes();

}  // namespace platform
