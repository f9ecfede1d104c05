#include "app/WindowStart.h"
#include "io/ObjExport.h"
#include "io/Options.h"
#include "platform/ProgramIo.h"

#include <iostream>
#include <string>
#include <vector>

// The executable links no GL, window or image library: --help, --version,
// usage errors and the export end here without loading one, and a window run
// loads them with the window program (app/WindowStart.h).
int main(int argc, char** argv)
{
    LineBufferStandardOutput();

    // --help, --version and usage errors end here, before any window. The
    // arguments as UTF-8, whatever the system gives them as.
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& a : arguments) {
        args.push_back(a.c_str());
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page's query is the command line: a usage error is
    // said in its console as here, and the page then shows the start state
    // rather than nothing.
    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(args.size()), args.data(), std::cout, std::cerr);
    const ParsedCommandLine commandLine = parsed.run || parsed.exitStatus != 2 ? parsed : ParsedCommandLine{true, 0, {}};
#else
    const ParsedCommandLine commandLine =
        ParseCommandLine(static_cast<int>(args.size()), args.data(), std::cout, std::cerr);
#endif
    if (!commandLine.run) {
        return commandLine.exitStatus;
    }
    const Options& options = commandLine.options;
    if (!options.exportDir.empty()) {
        ApplyOptions(options);  // the resolution; the export draws nothing, so nothing follows up
        return ExportSceneMeshes(options.exportDir, options.texCoords, std::cout, std::cerr) ? 0 : 1;
    }
    return StartWindowProgram(options);
}
