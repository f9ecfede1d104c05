#include "app/WindowStart.h"

#ifdef _WIN32

#include "app/WindowProgram.h"

int StartWindowProgram(const Options& options)
{
    return RunWindowProgram(options);
}

#else

#include "app/WindowModule.h"

#include <dlfcn.h>

#include <cstdio>

#ifndef LUMIVEX_WINDOW_MODULE
#error "LUMIVEX_WINDOW_MODULE must name the window program's module file"
#endif

int StartWindowProgram(const Options& options)
{
    // Found beside the executable: through its run path ($ORIGIN), or on
    // macOS from its folder.
#ifdef __APPLE__
    const char* const file = "@executable_path/" LUMIVEX_WINDOW_MODULE;
#else
    const char* const file = LUMIVEX_WINDOW_MODULE;
#endif
    void* module = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "Cannot load the window program: %s\n", dlerror());
        return 1;
    }
    const auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntry));
    if (entry == nullptr) {
        std::fprintf(stderr, "Cannot load the window program: %s\n", dlerror());
        return 1;
    }
    // Not unloaded: its shapes and the GL library's state end with the process.
    return entry(&options);
}

#endif
