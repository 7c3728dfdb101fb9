/*
 * Reads CPU time in milliseconds as running totals, this process's from getrusage and other
 * processes' from /proc, so a cost is the difference between two readings.
 */
#include "process_cpu.h"

#include <dirent.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

double ownCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Adds up the nanoseconds on a CPU that each listed thread's schedstat gives first; a thread that
// has exited is no longer listed, so the total can fall between readings.
double processCpuMs(pid_t pid) {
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
        // A thread may end after readdir has named it; its file then fails to open and it adds
        // nothing.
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

std::vector<pid_t> serverProcesses() {
    std::vector<pid_t> pids;
    const char* named = std::getenv("BENCH_SERVER_PIDS");
    for (const char* at = named; at != nullptr && *at != '\0';) {
        char* end = nullptr;
        const long pid = std::strtol(at, &end, 10);
        // strtol skips leading spaces, so "12 34" yields 12, then 34; where no digits follow, end
        // stays at the start and the loop must stop or it would never advance.
        if (end == at) {
            break;
        }
        pids.push_back(static_cast<pid_t>(pid));
        at = end;
    }
    return pids;
}

double processesCpuMs(const std::vector<pid_t>& pids) {
    double ms = 0;
    for (const pid_t pid : pids) {
        ms += processCpuMs(pid);
    }
    return ms;
}
