/*
 * Keeps a flat copy of one UI frame's draw data and tells whether a later frame would draw the
 * same. Keep appends each list's vertices, indices and commands to shared arrays and notes the
 * counts per list; Matches walks those arrays in the same order, using the counts to find where
 * each list begins. The kept flag guards both: Forget clears it, and Keep sets it once the copy is
 * complete.
 */
#include "ui/DrawDataRecord.h"

#include <cstring>

namespace {

bool SameVec2(const ImVec2& a, const ImVec2& b)
{
    return a.x == b.x && a.y == b.y;
}

bool HasCallback(const ImDrawData& data)
{
    for (int l = 0; l < data.CmdListsCount; l++) {
        for (const ImDrawCmd& command : data.CmdLists[l]->CmdBuffer) {
            if (command.UserCallback != nullptr) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool DrawDataRecord::Matches(const ImDrawData& data) const
{
    // The list counts must agree before the loop below, which indexes lists_ by the new frame's
    // list number.
    if (!kept_ || static_cast<size_t>(data.CmdListsCount) != lists_.size() || HasCallback(data) ||
        !SameVec2(data.DisplayPos, displayPos_) || !SameVec2(data.DisplaySize, displaySize_) ||
        !SameVec2(data.FramebufferScale, framebufferScale_)) {
        return false;
    }
    // The lists' contents end to end, as Keep laid them out.
    const ImDrawVert* vertex = vertices_.data();
    const ImDrawIdx* index = indices_.data();
    const Command* kept = commands_.data();
    for (int l = 0; l < data.CmdListsCount; l++) {
        const ImDrawList& list = *data.CmdLists[l];
        const ListSizes& sizes = lists_[static_cast<size_t>(l)];
        // Equal counts keep the comparisons below inside both buffers, and keep the command
        // pointer within commands_.
        if (list.VtxBuffer.Size != sizes.vertices || list.IdxBuffer.Size != sizes.indices ||
            list.CmdBuffer.Size != sizes.commands) {
            return false;
        }
        // ImDrawVert is two ImVec2 and a colour: no padding for memcmp to
        // read.
        if (std::memcmp(list.VtxBuffer.Data, vertex, sizeof(ImDrawVert) * static_cast<size_t>(sizes.vertices)) != 0 ||
            std::memcmp(list.IdxBuffer.Data, index, sizeof(ImDrawIdx) * static_cast<size_t>(sizes.indices)) != 0) {
            return false;
        }
        // Moves on to the next list's share: after a first list of 4 vertices, the second is
        // compared from vertex 4.
        vertex += sizes.vertices;
        index += sizes.indices;
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const ImVec4& c = command.ClipRect;
            if (c.x != kept->clipRect.x || c.y != kept->clipRect.y || c.z != kept->clipRect.z ||
                c.w != kept->clipRect.w || command.TextureId != kept->texture ||
                command.VtxOffset != kept->vertexOffset || command.IdxOffset != kept->indexOffset ||
                command.ElemCount != kept->elementCount) {
                return false;
            }
            kept++;
        }
    }
    return true;
}

void DrawDataRecord::Keep(const ImDrawData& data)
{
    // The loop below only appends, so an earlier frame's contents must go first.
    Forget();
    displayPos_ = data.DisplayPos;
    displaySize_ = data.DisplaySize;
    framebufferScale_ = data.FramebufferScale;
    for (int l = 0; l < data.CmdListsCount; l++) {
        const ImDrawList& list = *data.CmdLists[l];
        // The counts are the only record of where one list ends and the next begins in the joined
        // arrays.
        lists_.push_back({list.VtxBuffer.Size, list.IdxBuffer.Size, list.CmdBuffer.Size});
        vertices_.insert(vertices_.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
        indices_.insert(indices_.end(), list.IdxBuffer.begin(), list.IdxBuffer.end());
        for (const ImDrawCmd& command : list.CmdBuffer) {
            commands_.push_back({command.ClipRect, command.TextureId, command.VtxOffset, command.IdxOffset,
                                 command.ElemCount});
        }
    }
    kept_ = true;
}

void DrawDataRecord::Forget()
{
    // With this false, Matches returns before it reads anything else, so the display values may
    // stay stale.
    kept_ = false;
    lists_.clear();
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}
