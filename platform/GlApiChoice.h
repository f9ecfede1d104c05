#pragma once

// Which OpenGL the program talks to, decided once at start-up, before the
// window is made: desktop OpenGL 3.3 (the default), or OpenGL ES 3.0, the
// API a WebGL2 page offers. On ES the shader blocks get the ES version line
// and precision (shaders/ShaderDialect.h), the normals and the wireframe are
// drawn without a geometry shader or glPolygonMode, buffers are mapped with
// glMapBufferRange and read back as RGBA. GL-free.

enum class GlApi { kDesktop, kEs3 };

// kDesktop until SetGlApi; the web build starts on kEs3.
GlApi CurrentGlApi();
void SetGlApi(GlApi api);

inline bool OnGlEs()
{
    return CurrentGlApi() == GlApi::kEs3;
}

// The API the environment asks for: kEs3 when LUMIVEX_GLES is set to a value
// other than "" and "0" (for developers, to try the web's path on the
// desktop), else kDesktop; the web build always kEs3.
GlApi GlApiFromEnvironment();
