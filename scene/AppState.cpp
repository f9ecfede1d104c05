#include "scene/AppState.h"

double cameraYaw = kStartYaw;
double cameraPitch = kStartPitch;
double cameraDistanceOffset = kStartDistanceOffset;
Matrix4d viewMatrix;

int meshResolution = 4;

Matrix4d projMatrix;

bool animRunning = true;
bool singleStep = false;
double animIncrement = 0.01;
double animPhase = 0.0;

bool cullEnabled = true;
bool fillMode = false;
int normalsMode = 0;
bool litShading = false;
bool uvChecker = false;
bool vertexNumbers = false;
bool flatShading = false;

std::string shaderFilePath = "Lumivex.glsl";

void ResetAppState()
{
    cameraYaw = kStartYaw;
    cameraPitch = kStartPitch;
    cameraDistanceOffset = kStartDistanceOffset;
    viewMatrix.SetIdentity();
    meshResolution = 4;
    projMatrix.SetIdentity();
    animRunning = true;
    singleStep = false;
    animIncrement = 0.01;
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
