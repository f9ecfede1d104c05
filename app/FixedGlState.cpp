#include "app/FixedGlState.h"

#include "control/Controls.h"
#include "scene/FollowUps.h"

#include <GL/glew.h>

void SetFixedGlState()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // As W and C set them, polygon mode first; before set-up there is no
    // normals program to tell about culling yet, and the shader file's
    // cullBackFaces starts at the start value, culled.
    CarryOut(kFillChanged);
    CarryOut(kCullChanged);
}
