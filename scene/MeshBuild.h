#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>

// Generates a procedural mesh for resolution n into arrays that live for this
// build only, and loads it into its vertex and element buffers
// (GL_STATIC_DRAW), replacing their whole contents and size. The element
// buffer is bound while `vao` is, so the vertex array keeps it; `vao` is left
// bound.
void BuildIndexedMesh(GLuint vao, GLuint vbo, GLuint ebo, int n, size_t vertexFloats, size_t indexCount,
                      void (*generate)(int n, float* vertices, uint32_t* indices));

// Regenerate the floor (geom/FloorMesh.h) or the surface (geom/SurfaceMesh.h)
// for meshResolution and load it into floorVbo and floorEbo, or surfaceVbo and
// surfaceEbo, leaving that mesh's vertex array bound. Need the context and the
// mesh's vertex array set up (CreateSceneMeshObjects).
void BuildFloorMesh();
void BuildSurfaceMesh();
