// Starts a program RUNS times with bench/support/present_clock preloaded and prints the line it
// reports for each run:
//   bench_startup PRELOAD RUNS PROGRAM
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_startup PRELOAD RUNS PROGRAM\n");
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    for (int run = 0; run < runs; ++run) {
        int report[2];
        if (pipe(report) != 0) {
            return 1;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(report[0]);
            setenv("LD_PRELOAD", argv[1], 1);
            // The pipe's write end stays open across exec, so the started program can write to it
            // by the number given here.
            setenv("BENCH_FD", std::to_string(report[1]).c_str(), 1);
            timespec t{};
            // Read in the child just before exec, so the cost of the fork is not counted.
            clock_gettime(CLOCK_MONOTONIC, &t);
            setenv("BENCH_EXEC_NS", std::to_string(t.tv_sec * 1000000000LL + t.tv_nsec).c_str(), 1);
            execl(argv[3], argv[3], static_cast<char*>(nullptr));
            // Reached only if exec fails; _exit skips flushing the copied stdio buffer, which
            // could print earlier runs' lines again.
            _exit(127);
        }
        // Without this close, read would wait forever for a child that ends without writing, since
        // the parent itself would hold the write end open.
        close(report[1]);
        char line[256];
        const ssize_t got = read(report[0], line, sizeof line - 1);
        close(report[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got <= 0) {
            std::fprintf(stderr, "run %d: no report (status %d)\n", run, status);
            return 1;
        }
        line[got] = '\0';
        std::fputs(line, stdout);
    }
    return 0;
}
