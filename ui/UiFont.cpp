#include "ui/UiFont.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

namespace {

const float baseSize = 13.0f;

}  // namespace

float UiRasterScale(float contentScale, float pixelsPerUnit)
{
    return pixelsPerUnit > 1.0f && contentScale > 0.0f ? contentScale : 1.0f;
}

UiScale UiScaleOf(GLFWwindow* window)
{
    UiScale scale;
    int width = 0, height = 0, framebufferWidth = 0, framebufferHeight = 0;
    float contentScale = 1.0f, yContentScale = 1.0f;
    if (window != nullptr) {
        glfwGetWindowSize(window, &width, &height);
        glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
        glfwGetWindowContentScale(window, &contentScale, &yContentScale);
    }
    if (width > 0 && framebufferWidth > 0) {
        scale.pixelsPerUnit = static_cast<float>(framebufferWidth) / static_cast<float>(width);
        scale.raster = UiRasterScale(contentScale, scale.pixelsPerUnit);
    }
    return scale;
}

bool FitUiFont(float rasterScale, float textScale)
{
    if (!(rasterScale > 0.0f) || !(textScale > 0.0f)) {
        rasterScale = textScale = 1.0f;  // the library could give no scale (0 on an error)
    }
    ImGuiIO& io = ImGui::GetIO();
    io.FontGlobalScale = textScale / rasterScale;
    ImFontAtlas& atlas = *io.Fonts;
    const float size = baseSize * rasterScale;
    // Until the atlas is first built it holds no font, and building it then
    // gives the default at 13 pixels.
    const float current = atlas.ConfigData.empty() ? baseSize : atlas.ConfigData[0].SizePixels;
    if (current == size) {
        return false;
    }
    atlas.Clear();
    // As the default font's own set-up, at another size: one sample per
    // pixel, snapped to pixels, which keeps this pixel font sharp.
    ImFontConfig config;
    config.SizePixels = size;
    config.OversampleH = config.OversampleV = 1;
    config.PixelSnapH = true;
    atlas.AddFontDefault(&config);
    return true;
}
