#include "app/GlewLoader.h"

#include "app/ContextHints.h"
#include "platform/GlApiChoice.h"

#include <GL/glew.h>

bool LoadGlEntryPoints()
{
    if (kCoreProfileBuild || OnGlEs()) {
        // Without it GLEW looks entry points up by the legacy extension
        // string, which a core context does not have, and leaves many unset.
        glewExperimental = GL_TRUE;
    }
    const GLenum result = glewInit();
    if (kCoreProfileBuild || OnGlEs()) {
        // GLEW's own probing may queue GL_INVALID_ENUM on a core context.
        // The context is new, so whatever is queued now is GLEW's; left in
        // place it would be printed as the program's error at the first
        // checkpoint. The default build drains nothing and prints as before.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
#ifdef GLEW_ERROR_NO_GLX_DISPLAY
    if (result == GLEW_ERROR_NO_GLX_DISPLAY) {
        return true;
    }
#endif
    return result == GLEW_OK;
}
