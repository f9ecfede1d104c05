#pragma once

#include <cstdint>
#include <string_view>

// Lumivex's own shader blocks for OpenGL ES 3.0 (WebGL2), standing in for
// what ES lacks: the normals program's geometry shader, whose work a vertex
// shader does instead, pulling each triangle's corners from a texture
// (scene/EsTriangleTextures.h), and the wireframe that glPolygonMode draws on
// the desktop, which here comes from a mask of each triangle's edges drawn
// before the mesh (scene/EsMeshDraw.h), and the depth that ES cannot read
// back, which the vertex numbers need, drawn as colours (scene/EsDepthRead.h).
// GL-free.

// The block names, chosen to stay clear of a learner's.
inline constexpr const char* kEsNormalsVertexBlock = "lumivexEs_normalsVertex";
inline constexpr const char* kEsWireVertexBlock = "lumivexEs_wireVertex";
inline constexpr const char* kEsWireFragmentBlock = "lumivexEs_wireFragment";
inline constexpr const char* kEsDepthFragmentBlock = "lumivexEs_depthFragment";

// Texels a row of a triangle texture holds: ES 3.0 promises textures this wide.
inline constexpr int kEsCornerRowTexels = 2048;

// Adds the four blocks to the shader registry, those not in it yet, as
// lines of "(Lumivex's ES blocks)". True when all four are there after.
bool RegisterEsShaderBlocks();

// Whether `source` (a block's text as the registry holds it) is the normals
// geometry block of the shipped shader file, which the ES blocks replace
// without a word. An edited one is the learner's own, and is refused.
bool IsShippedGeometryBlock(std::string_view source);

// FNV-1a, 64 bits, of `text`: how the shipped block is recognised.
uint64_t BlockHash(std::string_view text);
