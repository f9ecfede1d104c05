#include "app/GlewLoader.h"

#include <GL/glew.h>

bool LoadGlEntryPoints()
{
    const GLenum result = glewInit();
#ifdef GLEW_ERROR_NO_GLX_DISPLAY
    if (result == GLEW_ERROR_NO_GLX_DISPLAY) {
        return true;
    }
#endif
    return result == GLEW_OK;
}
