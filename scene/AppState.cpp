/*
 * Holds the shared application state and puts it back to its start values. The initialisers and
 * ResetAppState each list those values, so a new or changed one must be entered in both.
 */
#include "scene/AppState.h"

double cameraYaw = kStartYaw;
double cameraPitch = kStartPitch;
double cameraDistanceOffset = kStartDistanceOffset;
Matrix4d viewMatrix;

int meshResolution = kStartResolution;

Matrix4d projMatrix;

bool animRunning = true;
bool singleStep = false;
double animIncrement = kStartSpeed;
double animPhase = 0.0;

bool cullEnabled = true;
bool fillMode = false;
int normalsMode = 0;
bool litShading = false;
bool uvChecker = false;
bool vertexNumbers = false;
bool flatShading = false;

std::string shaderFilePath = "Lumivex.glsl";

// Sets variables only: GL_CULL_FACE, for one, is not switched here to follow cullEnabled.
void ResetAppState()
{
    cameraYaw = kStartYaw;
    cameraPitch = kStartPitch;
    cameraDistanceOffset = kStartDistanceOffset;
    viewMatrix.SetIdentity();
    meshResolution = kStartResolution;
    projMatrix.SetIdentity();
    animRunning = true;
    singleStep = false;
    animIncrement = kStartSpeed;
    animPhase = 0.0;
    cullEnabled = true;
    fillMode = false;
    normalsMode = 0;
    shaderFilePath = "Lumivex.glsl";
    litShading = false;
    uvChecker = false;
    vertexNumbers = false;
    flatShading = false;
}
