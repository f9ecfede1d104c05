#include "tests/support/SceneGlTest.h"

#include "scene/AppState.h"
#include "scene/LitProgram.h"
#include "scene/ProgramStatus.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "shaders/GlShaderMgr.h"

void SceneGlTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(GlTest::SetUp());
    ResetAppState();
    // The registry is process-wide: without this, the blocks of an earlier
    // test's file would make this test's file a duplicate.
    GlShaderMgr::ResetRegistry();
    // The lit program is built at most once a process; each test starts
    // before its first request.
    ResetLitProgram();
    ResetProgramStatus();
}

void SceneGlTest::TearDown()
{
    ReleaseSceneShapes();
    GlTest::TearDown();
}

SceneGlTest::Console SceneGlTest::SetUpScene(const char* glsl)
{
    if (glsl != nullptr) {
        dir.Write("Lumivex.glsl", glsl);
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SetupScene();
    Console console;
    console.out = testing::internal::GetCapturedStdout();
    console.err = testing::internal::GetCapturedStderr();
    return console;
}
