#pragma once

// Output files the user reaches other than through a folder: in a browser,
// where the files live in the page's memory, each finished file is handed to
// the browser as a download named like the file. On a desktop the file in
// its folder is the result, and this does nothing.

#include <string>

// Offers the finished file `path` as a download where the system has them.
void OfferAsDownload(const std::string& path);
