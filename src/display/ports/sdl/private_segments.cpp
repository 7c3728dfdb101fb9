// Every System V memory segment the process makes is its own user's alone. SDL's own X11
// framebuffer, which draws the window where no GL renderer can (an X server without GLX), asks
// for a segment that every user may read and write, and another user's program could attach it,
// read the picture and draw into it. Defined in the program, this shmget comes before the C
// library's for every library the program loads.
#include <sys/shm.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int shmget(key_t key, size_t size, int flags) {
    constexpr int othersAndGroup = 077;
    return static_cast<int>(syscall(SYS_shmget, key, size, flags & ~othersAndGroup));
}
