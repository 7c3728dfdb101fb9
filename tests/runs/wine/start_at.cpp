// Starts a program as a shell or launcher may, asking the system to place its first window's
// corner at a given point (STARTUPINFO's position), and ends with the program's status.
//   start_at X Y PROGRAM
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: start_at X Y PROGRAM\n", stderr);
        return 2;
    }
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USEPOSITION;
    start.dwX = static_cast<DWORD>(std::atoi(argv[1]));
    start.dwY = static_cast<DWORD>(std::atoi(argv[2]));
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(argv[3], nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                        &process)) {
        std::fprintf(stderr, "cannot start %s, error %lu\n", argv[3], GetLastError());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
