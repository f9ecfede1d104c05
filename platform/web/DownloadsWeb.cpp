/*
 * Hands a file's path to the page's script in the browser build; in other builds it does nothing.
 */
#include "platform/Downloads.h"

#ifdef __EMSCRIPTEN__
// platform/web/Downloads.js: Module.lumivexOfferDownload(path).
extern "C" void lumivex_offer_download(const char* path);
#endif

void OfferAsDownload(const std::string& path)
{
#ifdef __EMSCRIPTEN__
    lumivex_offer_download(path.c_str());
#else
    (void)path;
#endif
}
