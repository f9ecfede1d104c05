#include "app/FixedGlState.h"

#include "core/AppState.h"

#include <GL/glew.h>

void SetFixedGlState()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonMode(GL_FRONT_AND_BACK, fillMode ? GL_FILL : GL_LINE);
    if (cullEnabled) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}
