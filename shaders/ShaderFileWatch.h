#pragma once

#include "platform/FileReading.h"

#include <string>

// Tells when a shader file has been saved, by polling its stamp
// (platform/FileReading.h): cheap, and blind to how the editor saves (in place, or
// a new file renamed over the old one). No GL.

// Watches one path. Poll is meant to be called every frame: it costs a clock
// comparison, and a stat only once per check interval. A save is reported
// once its stamp has held for one whole check, so a file caught half-written
// is not built from, and only when its bytes differ from the last ones that
// were reported, so a save that changes nothing rebuilds nothing. A path
// that is missing or not a regular file has no bytes: becoming so is a
// change (the reader then refuses it with its usual message), staying so is
// not. A file that another program holds open without sharing reading
// (Windows) is not taken for gone: it is read again at each check until it
// is free. Allocates only when a changed file is read.
class ShaderFileWatch {
public:
    static constexpr double kCheckInterval = 0.15;  // seconds: a save shows within about 0.3 s

    // Starts watching `path`, taking the file as it is now (as the program
    // read it at start-up) for the last version reported.
    ShaderFileWatch(std::string path, double now);

    // True when the file has changed since the last version reported; the
    // new version becomes the last one. `now` is a monotonic time in seconds.
    bool Poll(double now);

    const std::string& Path() const { return path_; }

private:
    // The file's bytes after kOk; otherwise why it could not be read as a
    // regular file.
    FileRead ReadContent(std::string& content) const;

    std::string path_;
    double nextCheck_;
    FileStamp reported_;   // the stamp of the version last reported (or taken at start)
    FileStamp candidate_;  // a new stamp seen at the last check, waiting to hold
    bool hasCandidate_ = false;
    bool hasContent_ = false;  // the reported version was a readable regular file
    std::string content_;      // its bytes
};
