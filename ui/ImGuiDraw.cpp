/*
 * Passes ImGui's draw data to the OpenGL 3 back end and, where its desktop build runs on ES,
 * empties the GL error queue afterwards.
 */
#include "ui/ImGuiDraw.h"

#include "platform/GlApiChoice.h"
#include "scene/GlDiagnostics.h"

#include <GL/glew.h>
// Debian keeps the back ends in backends/, vcpkg beside imgui.h.
#if __has_include(<backends/imgui_impl_opengl3.h>)
#include <backends/imgui_impl_opengl3.h>
#else
#include <imgui_impl_opengl3.h>
#endif
#include <imgui.h>

void DrawImGuiData(ImDrawData* data)
{
#ifndef IMGUI_IMPL_OPENGL_ES3
    const bool desktopBackendOnEs = OnGlEs();
#else
    const bool desktopBackendOnEs = false;
#endif
    if (desktopBackendOnEs) {
        ReportGlErrors();
    }
    ImGui_ImplOpenGL3_RenderDrawData(data);
    if (desktopBackendOnEs) {
        // Each glGetError call takes off one error, hence the loop.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
}
