#pragma once

#include <imgui.h>

#include <vector>

// A copy of one UI frame's drawing, Dear ImGui's draw data: every list's
// vertices, indices and commands, and the display's place, size and scale.
// A next frame whose draw data matches it draws exactly the same pixels, so
// a drawing kept from it can stand in (ui/PanelCache.h). Its arrays keep
// their room from frame to frame: once grown, keeping a frame allocates
// nothing. GL-free.
class DrawDataRecord {
public:
    // Whether `data` draws what the kept frame drew; false while none is
    // kept, and for a frame with a draw callback, whose effect no copy shows.
    bool Matches(const ImDrawData& data) const;
    void Keep(const ImDrawData& data);
    // Nothing kept: the next Matches is false.
    void Forget();

private:
    // What of a command decides its pixels.
    struct Command {
        ImVec4 clipRect;
        ImTextureID texture;
        unsigned int vertexOffset, indexOffset, elementCount;
    };
    // Each list's counts, so that lists split differently never match.
    struct ListSizes {
        int vertices, indices, commands;
    };

    bool kept_ = false;
    ImVec2 displayPos_, displaySize_, framebufferScale_;
    std::vector<ListSizes> lists_;
    std::vector<ImDrawVert> vertices_;
    std::vector<ImDrawIdx> indices_;
    std::vector<Command> commands_;
};
