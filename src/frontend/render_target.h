#pragma once

#include <epoxy/gl.h>

namespace gw {

/// A framebuffer of its own: an RGBA colour and a depth-stencil renderbuffer of one size (screen
/// captures, the 3D scene at a lower resolution).
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() {
        if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
        if (m_colour) glDeleteRenderbuffers(1, &m_colour);
        if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Makes the buffers `width` × `height` (kept when they are already) and leaves the framebuffer
    /// bound. False when GL cannot complete it.
    bool Resize(int width, int height) {
        if (!m_framebuffer) {
            glGenFramebuffers(1, &m_framebuffer);
            glGenRenderbuffers(1, &m_colour);
            glGenRenderbuffers(1, &m_depth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        if (width == m_width && height == m_height) return m_complete;
        glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        m_width = width;
        m_height = height;
        m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        return m_complete;
    }
    GLuint framebuffer() const { return m_framebuffer; }

private:
    GLuint m_framebuffer = 0, m_colour = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
    bool m_complete = false;
};

}  // namespace gw
