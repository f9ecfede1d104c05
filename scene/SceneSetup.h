#pragma once

// Everything the scene needs before the first frame, once: the floor and
// surface vertex arrays and buffers, both meshes, the shapes at the current
// mesh resolution, the first view matrix, and both shader programs with their
// uniform locations, built from the shader file shaderFilePath names
// ("Lumivex.glsl" in the working directory unless the command line says).
// Never stops the program: a missing file or block, a failed compile or link
// leaves that program at 0 and its uniform locations at -1 (reported by the
// shader manager, followed by one line on standard error saying where the
// file is looked for). Selects no program and sets no uniform. Needs a
// current context.
void SetupScene();

// The first step of SetupScene: the floor's and the surface's vertex arrays
// and buffers, with their attribute pointers (positions, and the surface's
// normals), the surface's vertex array left bound. The buffers stay empty
// until BuildFloorMesh and BuildSurfaceMesh. Needs a current context.
void CreateSceneMeshObjects();

// Releases the shapes' GL names, the texture-coordinate view's and the shape
// lab's. Call
// while the context is still current (before glfwTerminate): the shapes
// outlive main, and no GL call may be made once the context is gone.
void ReleaseSceneShapes();
