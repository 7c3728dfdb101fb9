// CPU time as Linux counts it: the benchmark's own and the display server's beside it, to the
// nanosecond as the scheduler counts each thread's time on a CPU (/proc/PID/task/*/schedstat).
// The Windows benchmarks read the same files under Wine, through its drive Z: (the Linux root).
// There /proc/self is the wineserver's, which opens files for its programs: BENCH_OWN_PID names
// the program's own Linux process (a shell that sets it and execs Wine gives Wine its id);
// without it, GetProcessTimes, in Wine's 10 ms steps.
// Header only: the benchmark is built with an earlier commit's sources too
// (bench/desktop_window.sh, bench/windows_window.sh).
// BENCH_SERVER_PIDS names the server's processes (Xvfb, weston, wineserver), separated by spaces.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The CPU time, ms, of the threads that exist now of the process `process` (a process id);
// negative where /proc has no such process.
inline double procCpuMs(const std::string& process) {
#ifdef _WIN32
    const std::string tasks = "Z:/proc/" + process + "/task";
#else
    const std::string tasks = "/proc/" + process + "/task";
#endif
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return -1;
    }
    unsigned long long ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string path = tasks + "/" + entry->d_name + "/schedstat";
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            unsigned long long onCpu = 0;
            if (std::fscanf(f, "%llu", &onCpu) == 1) {
                ns += onCpu;
            }
            std::fclose(f);
        }
    }
    closedir(dir);
    return static_cast<double>(ns) / 1e6;
}

#ifdef _WIN32
// A FILETIME's span, ms.
inline double fileTimeMs(const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           10000.0;
}

// User and system time of this process by the system's own count: cheap, but under Wine in 10 ms
// steps.
inline double processTimesMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return fileTimeMs(kernel) + fileTimeMs(user);
}
#endif

// User and system time of this process, all threads, ms. Under Wine each read costs the wineserver
// a file opened per thread: read it around a glide, not within its frames.
inline double ownCpuMs() {
#ifdef _WIN32
    if (const char* own = std::getenv("BENCH_OWN_PID")) {
        return procCpuMs(own);
    }
    return processTimesMs();
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#endif
}

// The processes of BENCH_SERVER_PIDS; none where it is unset.
inline std::vector<long> serverProcesses() {
    std::vector<long> pids;
    const char* named = std::getenv("BENCH_SERVER_PIDS");
    for (const char* at = named; at != nullptr && *at != '\0';) {
        char* end = nullptr;
        const long pid = std::strtol(at, &end, 10);
        if (end == at) {
            break;
        }
        pids.push_back(pid);
        at = end;
    }
    return pids;
}

// Their CPU time together, ms; a process that has gone counts nothing.
inline double processesCpuMs(const std::vector<long>& pids) {
    double ms = 0;
    for (const long pid : pids) {
        const double own = procCpuMs(std::to_string(pid));
        ms += own > 0 ? own : 0;
    }
    return ms;
}
