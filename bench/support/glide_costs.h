// What the glide benchmarks print of each glide: its wall time against the nominal 840 ms and
// its CPU, the program's and the display servers' (BENCH_SERVER_PIDS), in per cent of that wall
// time, read outside it (under Wine a read takes a while). Header only, as process_cpu.h.
#pragma once

#include "process_cpu.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Prints `what` and the minimum, median and maximum of `values`.
inline void summary(const std::string& what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("%s %.3f %.3f %.3f\n", what.c_str(), values.front(), values[values.size() / 2],
                values.back());
}

class GlideCosts {
  public:
    using Clock = std::chrono::steady_clock;

    void begin() {
        ownAtStart_ = ownCpuMs();
        serverAtStart_ = processesCpuMs(servers_);
        start_ = Clock::now();
    }
    void end() {
        const double wall =
            std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        ratio_.push_back(wall / 840.0);
        cpu_.push_back((ownCpuMs() - ownAtStart_) / wall * 100.0);
        serverCpu_.push_back((processesCpuMs(servers_) - serverAtStart_) / wall * 100.0);
    }
    // PREFIXglide_ratio, PREFIXglide_cpu_percent and, where servers are named,
    // PREFIXglide_server_cpu_percent.
    void print(const std::string& prefix) const {
        summary(prefix + "glide_ratio", ratio_);
        summary(prefix + "glide_cpu_percent", cpu_);
        if (!servers_.empty()) {
            summary(prefix + "glide_server_cpu_percent", serverCpu_);
        }
    }

  private:
    std::vector<long> servers_ = serverProcesses();
    double ownAtStart_ = 0;
    double serverAtStart_ = 0;
    Clock::time_point start_;
    std::vector<double> ratio_;
    std::vector<double> cpu_;
    std::vector<double> serverCpu_;
};
