#pragma once

#include <GL/glew.h>

#include <vector>

// A framebuffer of its own for GL tests that read their pixels back: RGBA8
// colour and a 24-bit depth buffer of width x height, bound while the object
// lives (the window's hidden default framebuffer need not keep its pixels).
// Needs a current context; Complete() says whether the driver accepted it.
class OffscreenFramebuffer {
public:
    OffscreenFramebuffer(int width, int height);
    ~OffscreenFramebuffer();
    OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
    OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

    bool Complete() const;
    // The colour buffer as RGB, bottom row first.
    std::vector<unsigned char> ReadRgb() const;

private:
    int width_, height_;
    GLuint fbo_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
};
