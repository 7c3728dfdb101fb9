// CPU time on Linux: the benchmark's own, and the display server's beside it, to the nanosecond
// as the scheduler counts each thread's time on a CPU (/proc/PID/task/*/schedstat).
// BENCH_SERVER_PIDS names the server's processes (Xvfb, weston), separated by spaces.
#pragma once

#include <sys/types.h>

#include <vector>

// User and system time of this process, all threads, ms.
double ownCpuMs();
// The CPU time, ms, of the process `pid`'s threads that exist now; 0 for one that has gone.
double processCpuMs(pid_t pid);
// The processes of BENCH_SERVER_PIDS; none where it is unset.
std::vector<pid_t> serverProcesses();
// Their CPU time together, ms.
double processesCpuMs(const std::vector<pid_t>& pids);
