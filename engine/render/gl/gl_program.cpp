/*
 * Wraps shader programs and off-screen framebuffers, which need a current GL context while they
 * own anything. Program::Build sends both sources through Compile, links them and replaces the old
 * program only on success. RenderTarget::Resize works the other way: it frees the old target
 * first, then checks the size, allocates and tests completeness. A successful Resize leaves
 * framebuffer 0 bound, so call Bind before drawing into the target.
 */
#include "engine/render/gl/gl_program.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace ll::gl {
namespace {

GLuint Compile(const char* name, GLenum type, const char* source, const std::string& defines) {
    std::string text(source);
    const size_t eol = text.find('\n');
    // GLSL wants #version ahead of other code, so the defines go in after the first newline. A
    // source without a newline is compiled without them.
    if (!defines.empty() && eol != std::string::npos) text.insert(eol + 1, defines);
    const char* src = text.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Program::~Program() {
    // A program that was never built makes no GL call here, so it may outlive the context.
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                    const std::string& defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    // Both stages are compiled before this test, so one failed build logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; the driver frees them once the program
    // no longer holds them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + name + " does not link: " + log);
        glDeleteProgram(p);
        return false;
    }
    // Uniform locations belong to the replaced program, so callers must look them up again after a
    // rebuild.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

void Program::Use() const { glUseProgram(id_); }

// Asks the driver on each call, so keep the result rather than calling this per draw.
int Program::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

namespace {
long long gTargetPixelLimit = 0;
}  // namespace

void SetTargetPixelLimit(long long pixels) { gTargetPixelLimit = pixels; }

bool RenderTarget::Resize(int w, int h, unsigned internalFormat, bool withDepth) {
    Release();
    width = height = 0;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The product is widened before multiplying: 65536 x 65536 would overflow an int. A reported
    // maximum of 0 counts as unknown and skips that test.
    if (w <= 0 || h <= 0 || (maxSize > 0 && (w > maxSize || h > maxSize)) ||
        (gTargetPixelLimit > 0 && static_cast<long long>(w) * h > gTargetPixelLimit)) {
        Log::Error("A render target of " + std::to_string(w) + "x" + std::to_string(h) + " cannot be made");
        return false;
    }
    width = w;
    height = h;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    const bool isFloat = internalFormat == GL_RGBA16F || internalFormat == GL_R11F_G11F_B10F;
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, GL_RGBA, isFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps, and with only level 0 the texture would be
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("A render target of " + std::to_string(w) + "x" + std::to_string(h) + " is not complete");
        // Release does not touch width and height, so they are cleared separately.
        Release();
        width = height = 0;
    }
    return ok;
}

void RenderTarget::ReleaseDepth() {
    if (!depth) return;
    // Detaching needs the framebuffer bound; afterwards framebuffer 0 is bound, whatever was bound
    // before.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteTextures(1, &depth);
    depth = 0;
}

void RenderTarget::Release() {
    // A zero fbo means nothing is owned, so repeated calls do nothing, as do calls on a target
    // that stands for the window.
    if (!fbo) return;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    if (depth) glDeleteTextures(1, &depth);
    fbo = color = depth = 0;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // The viewport is not part of the framebuffer's state, so it is set with each bind. With fbo 0
    // this aims at the window.
    glViewport(0, 0, width, height);
}

}  // namespace ll::gl
