#include "platform/Downloads.h"

// The file is in the folder the user named: nothing more to hand over.
void OfferAsDownload(const std::string&) {}
