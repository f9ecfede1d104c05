/*
 * Keeps the chosen API in one variable; GlApiFromEnvironment only reports a wish, which takes
 * effect through SetGlApi.
 */
#include "platform/GlApiChoice.h"

#include <cstdlib>
#include <cstring>

namespace {

GlApi chosen =
#ifdef LUMIVEX_WEB_BUILD
    GlApi::kEs3;
#else
    GlApi::kDesktop;
#endif

}  // namespace

GlApi CurrentGlApi()
{
    return chosen;
}

void SetGlApi(GlApi api)
{
    chosen = api;
}

GlApi GlApiFromEnvironment()
{
#ifdef LUMIVEX_WEB_BUILD
    return GlApi::kEs3;
#else
    const char* value = std::getenv("LUMIVEX_GLES");
    // The comparison is with the whole text, so "00" or "no" still asks for ES.
    const bool asked = value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
    return asked ? GlApi::kEs3 : GlApi::kDesktop;
#endif
}
