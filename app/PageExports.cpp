// What the page asks the running program (the browser build only): C
// functions it calls through ccall.

#include "io/ViewOptions.h"

#include <emscripten/emscripten.h>

#include <string>

// The current view as the command line's options (io/ViewOptions.h), for the
// page's "link to this view". Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lumivex_view_options()
{
    static std::string text;
    text = ViewOptionsText();
    return text.c_str();
}
