#pragma once

#include "core/Matrix4d.h"

#include <GL/glew.h>

struct GLFWwindow;

// The perspective projection for a framebuffer of width x height pixels: a
// symmetric frustum, near 20 and far 38, whose near-plane rectangle is the
// 16-by-12 box (half-extents 8 and 6) widened in one direction to the
// window's aspect, so the box is always wholly in view and nothing is
// stretched. Zero sizes count as 1. No GL.
Matrix4d FrustumProjection(int width, int height);

// Loads projMatrix into `program`'s projection uniform, leaving the program
// in use; does nothing when `program` is not a valid program object.
void LoadProjection(GLuint program, GLint location);

// The framebuffer-size callback: sets the viewport, recomputes projMatrix and
// loads it into each valid program (the lit one once it has been built);
// ends with an error report.
void OnResize(GLFWwindow* window, int width, int height);
