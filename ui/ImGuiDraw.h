#pragma once

struct ImDrawData;

// Draws ImGui's draw data (of ImGui::Render) into the bound framebuffer
// with the OpenGL 3 back end.
//
// On ES with the desktop's back end (the ES path tried on the desktop), the
// back end saves and restores the polygon mode, which ES lacks, raising
// GL_INVALID_ENUM: errors queued before the draw are reported first, and
// those the back end raises are dropped. The web's back end, built for ES,
// raises none; on desktop GL nothing changes.
void DrawImGuiData(ImDrawData* data);
