#pragma once
// A linked GL shader program with its uniform locations looked up by name once.
#include <string>

namespace ll::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; logs the driver's message and returns false on failure. `name` is for the log.
    // `defines` ("#define NP 4\n...") go right after each source's #version line.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               const std::string& defines = {});
    void Use() const;
    unsigned Id() const { return id_; }
    // -1 when the uniform does not exist (or was optimised away): setting it is then a no-op.
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

// Framebuffer with one colour texture and an optional depth texture.
struct RenderTarget {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    // internalFormat: GL_RGBA16F, GL_RGBA8, ...; false (and logged) if the driver refuses, and then
    // nothing is left of it (fbo 0, size 0), so nothing can be drawn into a broken target.
    bool Resize(int w, int h, unsigned internalFormat, bool withDepth);
    // Lets the depth texture go and keeps the colour (a picture drawn once needs no more depth).
    void ReleaseDepth();
    void Release();
    void Bind() const;
    ~RenderTarget() { Release(); }
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
};

// Targets of more pixels than this are refused as a driver short of memory refuses them
// (0: no limit). For tests of what the renderer does then.
void SetTargetPixelLimit(long long pixels);

}  // namespace ll::gl
