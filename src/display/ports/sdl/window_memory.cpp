/*
 * Creates anonymous shared memory, sized and mapped for reading and writing, whose mapping
 * outlasts the descriptor returned.
 */
#include "display/ports/sdl/window_memory.h"

#include <sys/mman.h>
#include <unistd.h>

int mapWindowMemory(std::size_t bytes, void*& memory) {
    const int fd = memfd_create("tarpolino-window", MFD_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    // Set beforehand so that one test below catches a failed ftruncate as well as a failed mmap.
    memory = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) {
        memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (memory == MAP_FAILED) {
        close(fd);
        return -1;
    }
    return fd;
}
