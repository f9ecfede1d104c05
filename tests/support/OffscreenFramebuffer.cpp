/*
 * Builds a framebuffer from two renderbuffers and reads its colour back. The constructor leaves it
 * bound, and the completeness check and the read-back act on whatever framebuffer is bound then,
 * so a test that binds another must rebind this one first.
 */
#include "tests/support/OffscreenFramebuffer.h"

OffscreenFramebuffer::OffscreenFramebuffer(int width, int height) : width_(width), height_(height)
{
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(2, renderbuffers_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
}

OffscreenFramebuffer::~OffscreenFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(2, renderbuffers_);
}

bool OffscreenFramebuffer::Complete() const
{
    return fbo_ != 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::vector<unsigned char> OffscreenFramebuffer::ReadRgb() const
{
    std::vector<unsigned char> rgb(3 * static_cast<size_t>(width_) * height_);
    // Rows are packed without padding, as the vector is sized; the default alignment of 4 would
    // stretch a 15-byte row of 5 pixels to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
