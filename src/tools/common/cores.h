// The number of processors this process may run on: those of its affinity
// mask (a container's or a `taskset`'s limit), else those of the machine;
// at least 1. The solvers that follow paths side by side size their worker
// pools by it.
//
// Cost: one system call.

#ifndef ZELVON_TOOLS_COMMON_CORES_H
#define ZELVON_TOOLS_COMMON_CORES_H

namespace Cli {

int UsableCores();

} // namespace Cli

#endif // ZELVON_TOOLS_COMMON_CORES_H
