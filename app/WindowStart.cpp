#include "app/WindowStart.h"

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

#include "app/WindowProgram.h"

int StartWindowProgram(const Options& options)
{
    return RunWindowProgram(options);
}

#else

#include "app/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#ifndef LUMIVEX_WINDOW_MODULE
#error "LUMIVEX_WINDOW_MODULE must name the window program's module file"
#endif

namespace {

// The module beside the executable. By the executable's own path where the
// system tells it (Linux): a run path ($ORIGIN) is the caller's, and a
// sanitizer's dlopen calls from its own library. Elsewhere by the run path,
// or on macOS from the executable's folder.
std::string ModuleFile()
{
#ifdef __APPLE__
    return "@executable_path/" LUMIVEX_WINDOW_MODULE;
#else
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    if (length > 0 && static_cast<size_t>(length) < sizeof self) {
        const std::string path(self, static_cast<size_t>(length));
        return path.substr(0, path.rfind('/') + 1) + LUMIVEX_WINDOW_MODULE;
    }
    return LUMIVEX_WINDOW_MODULE;
#endif
}

}  // namespace

int StartWindowProgram(const Options& options)
{
    void* module = dlopen(ModuleFile().c_str(), RTLD_NOW | RTLD_LOCAL);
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
