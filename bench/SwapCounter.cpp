// Counts a program's buffer swaps: loaded with LD_PRELOAD in front of
// libglfw, it passes each glfwSwapBuffers on, and at the first swap 4 s or
// more after the first one it writes the number of swaps from 1 s to 4 s
// after the first into the file named by LUMIVEX_SWAP_COUNT. The program
// can then be ended any way. bench/frame_loop.py uses it to measure an idle
// window's frame rate.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double first = -1.0;
long counted = 0;
bool reported = false;

double Now()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Report()
{
    reported = true;
    const char* path = std::getenv("LUMIVEX_SWAP_COUNT");
    FILE* file = path != nullptr ? std::fopen(path, "w") : nullptr;
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "%ld\n", counted);
    std::fclose(file);
}

}  // namespace

extern "C" void glfwSwapBuffers(void* window)
{
    using Swap = void (*)(void*);
    static Swap next = nullptr;
    if (next == nullptr) {
        next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
        if (next == nullptr) {
            std::fprintf(stderr, "SwapCounter: no glfwSwapBuffers after this library\n");
            std::abort();
        }
    }
    next(window);
    const double now = Now();
    if (first < 0.0) {
        first = now;
    }
    if (now - first >= 1.0 && now - first < 4.0) {
        counted++;
    } else if (now - first >= 4.0 && !reported) {
        Report();
    }
}
