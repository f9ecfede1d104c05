#pragma once

struct Options;

// The window program as a module of its own (the library lumivex_window),
// which the executable loads only for a window run, so that its start and
// the export load no GL, window or image library (app/WindowStart.h). Its
// one entry, looked up by this name, runs RunWindowProgram (app/WindowProgram.h).
constexpr const char* kWindowModuleEntry = "LumivexWindowMain";
using WindowModuleEntry = int (*)(const Options* options);

extern "C" int LumivexWindowMain(const Options* options);
