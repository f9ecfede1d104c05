#include "io/Screenshot.h"

#include "io/AtomicFile.h"
#include "platform/Downloads.h"
#include "platform/GlApiChoice.h"

#include <GL/glew.h>

#include <cerrno>
#include <cstdio>

FramePixels ReadFramebuffer(int width, int height)
{
    FramePixels pixels;
    pixels.width = width;
    pixels.height = height;
    // Read with whatever pack alignment is set, rather than changing it.
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    pixels.rowBytes = (3 * width + alignment - 1) / alignment * alignment;
    if (OnGlEs()) {
        // ES promises only RGBA reads (WebGL refuses RGB): read that, then
        // drop the alpha into the same rows, first pixel first, so that the
        // copy never overtakes what it has still to read.
        pixels.rgb.resize(static_cast<size_t>(4 * width) * static_cast<size_t>(height > 0 ? height : 0));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgb.data());
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        for (int y = 0; y < height; y++) {
            const uint8_t* from = pixels.rgb.data() + static_cast<size_t>(4 * width) * static_cast<size_t>(y);
            uint8_t* to = pixels.rgb.data() + static_cast<size_t>(pixels.rowBytes) * static_cast<size_t>(y);
            for (int x = 0; x < width; x++) {
                to[3 * x] = from[4 * x];
                to[3 * x + 1] = from[4 * x + 1];
                to[3 * x + 2] = from[4 * x + 2];
            }
        }
        pixels.rgb.resize(static_cast<size_t>(pixels.rowBytes) * static_cast<size_t>(height > 0 ? height : 0));
        return pixels;
    }
    pixels.rgb.resize(static_cast<size_t>(pixels.rowBytes) * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.rgb.data());
    return pixels;
}

bool WritePng(const std::string& path, const FramePixels& pixels, std::string* error)
{
    StagedFile file;
    std::string reason;
    if (!file.Begin(path, error)) {
        return false;
    }
    if (!EncodePng(file.Stream(), pixels, &reason)) {
        *error = "cannot write " + path + ": " + reason;
        return false;
    }
    return file.Finish(error) && file.Commit(error);
}

namespace {

std::string NumberedName(const std::string& prefix, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "lumivex-%03d.png", number);
    return prefix + name;
}

}  // namespace

bool WriteNextScreenshot(const std::string& dir, const FramePixels& pixels, std::string* path, std::string* error)
{
    // The number is looked for before the picture is written, so that a
    // message names the file that was being written; the claim after it
    // still skips a name taken meanwhile.
    const std::string prefix = dir.empty() ? "" : dir + "/";
    int number = 1;
    for (TargetKind kind; (kind = InspectWriteTarget(NumberedName(prefix, number)).kind) != TargetKind::Absent &&
                          kind != TargetKind::Unknown;) {
        number++;  // (an unreadable folder stops the search: Create says why)
    }
    *path = NumberedName(prefix, number);
    PendingFile file;
    std::string reason;
    if (const int code = file.Create(dir)) {
        *error = CreateFailure(*path, dir, code);
        return false;
    }
    if (!EncodePng(file.Stream(), pixels, &reason)) {
        *error = "cannot write " + *path + ": " + reason;
        return false;
    }
    int finished = file.Finish();
    if (const int code = finished != 0 ? finished : file.SyncData()) {
        *error = WriteFailure(*path, code);
        return false;
    }
    for (;; number++) {
        *path = NumberedName(prefix, number);
        int code = file.ClaimName(*path);
        if (code == 0) {
            code = FlushFolder(dir);
        }
        if (code == 0) {
            OfferAsDownload(*path);
            return true;
        }
        if (code != EEXIST) {
            *error = WriteFailure(*path, code);
            return false;
        }
    }
}
