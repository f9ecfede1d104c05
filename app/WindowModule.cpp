/*
 * Forwards the module's C entry; the options pointer must not be null.
 */
#include "app/WindowModule.h"

#include "app/WindowProgram.h"

extern "C" int LumivexWindowMain(const Options* options)
{
    return RunWindowProgram(*options);
}
