// CPU time on Linux: the benchmark's own (getrusage), and the display server's beside it, to the
// nanosecond as the scheduler counts each thread's time on a CPU (/proc/PID/task/*/schedstat).
// Header only: the benchmark is built with an earlier commit's sources too
// (bench/desktop_window.sh).
// BENCH_SERVER_PIDS names the server's processes (Xvfb, weston), separated by spaces.
#pragma once

#include <dirent.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// User and system time of this process, all threads, ms.
inline double ownCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The CPU time, ms, of the process `pid`'s threads that exist now; 0 for one that has gone.
inline double processCpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return 0;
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

// The processes of BENCH_SERVER_PIDS; none where it is unset.
inline std::vector<pid_t> serverProcesses() {
    std::vector<pid_t> pids;
    const char* named = std::getenv("BENCH_SERVER_PIDS");
    for (const char* at = named; at != nullptr && *at != '\0';) {
        char* end = nullptr;
        const long pid = std::strtol(at, &end, 10);
        if (end == at) {
            break;
        }
        pids.push_back(static_cast<pid_t>(pid));
        at = end;
    }
    return pids;
}

// Their CPU time together, ms.
inline double processesCpuMs(const std::vector<pid_t>& pids) {
    double ms = 0;
    for (const pid_t pid : pids) {
        ms += processCpuMs(pid);
    }
    return ms;
}
