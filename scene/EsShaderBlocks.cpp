#include "scene/EsShaderBlocks.h"

#include "shaders/ShaderSource.h"

#include <string>

namespace {

// The shipped geomShaderNormals block's hash (tests/scene check it against
// data/Lumivex.glsl).
constexpr uint64_t kShippedGeometryHash = 0xa5f6aabaf8d47bf7ull;

// As the shipped normals program draws them: for every triangle 12 line
// vertices, gl_VertexID / 12 the triangle, the first six its three normal
// lines, the last six its three edges. A vertex of a line that is not drawn
// (a back face while culling, a zero normal, the edges while drawEdges is 0)
// goes outside the clip volume, so the line is clipped away whole.
constexpr const char* kNormalsVertex = R"(#version 300 es

layout (location = 1) in vec3 vertexColor;

uniform highp sampler2D triangleCorners;  // each corner: position, normal
uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;
uniform int drawEdges;
uniform int cullBackFaces;

out vec3 fragColor;

const float normalLength = 0.25;
const vec3 normalColor = vec3(0.0, 1.0, 1.0);
const int rowTexels = 2048;

vec4 CornerTexel(int texel)
{
    return texelFetch(triangleCorners, ivec2(texel % rowTexels, texel / rowTexels), 0);
}

bool FacesViewer(vec4 clip0, vec4 clip1, vec4 clip2)
{
    return determinant(mat3(clip0.xyw, clip1.xyw, clip2.xyw)) > 0.0;
}

void main()
{
    int triangle = gl_VertexID / 12;
    int k = gl_VertexID - 12 * triangle;
    mat3 normalMatrix = transpose(inverse(mat3(modelviewMatrix)));
    vec3 eye[3];
    vec3 normal[3];
    vec4 clip[3];
    for (int i = 0; i < 3; i++) {
        int texel = 2 * (3 * triangle + i);
        eye[i] = (modelviewMatrix * vec4(CornerTexel(texel).xyz, 1.0)).xyz;
        normal[i] = normalMatrix * CornerTexel(texel + 1).xyz;
        clip[i] = projectionMatrix * vec4(eye[i], 1.0);
    }
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    fragColor = normalColor;
    if (cullBackFaces != 0 && !FacesViewer(clip[0], clip[1], clip[2])) {
        return;
    }
    if (k < 6) {
        int i = k / 2;
        float normalSize = length(normal[i]);
        if (normalSize > 0.0) {
            gl_Position = k % 2 == 0 ? clip[i]
                                     : projectionMatrix * vec4(eye[i] + (normalLength / normalSize) * normal[i], 1.0);
        }
    } else if (drawEdges != 0) {
        int i = ((k - 6) / 2 + k % 2) % 3;
        gl_Position = clip[i];
        fragColor = vertexColor;
    }
}
)";

// The triangles' corners with their barycentric coordinates, which are 0 on
// the edge opposite each corner.
constexpr const char* kWireVertex = R"(#version 300 es

uniform highp sampler2D triangleCorners;
uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;

out vec3 barycentric;

const int rowTexels = 2048;

void main()
{
    int texel = 2 * gl_VertexID;
    vec3 position = texelFetch(triangleCorners, ivec2(texel % rowTexels, texel / rowTexels), 0).xyz;
    int corner = gl_VertexID % 3;
    barycentric = vec3(corner == 0 ? 1.0 : 0.0, corner == 1 ? 1.0 : 0.0, corner == 2 ? 1.0 : 0.0);
    gl_Position = projectionMatrix * modelviewMatrix * vec4(position, 1.0);
}
)";

// Keeps the pixels whose centres lie within half a pixel of an edge along
// the screen axis the edge runs across, as a one-pixel line covers them.
constexpr const char* kWireFragment = R"(#version 300 es

in vec3 barycentric;

out vec4 outputColor;

void main()
{
    vec3 perPixel = max(abs(dFdx(barycentric)), abs(dFdy(barycentric)));
    vec3 pixels = barycentric / max(perPixel, vec3(1e-7));
    if (min(pixels.x, min(pixels.y, pixels.z)) >= 0.5) {
        discard;
    }
    outputColor = vec4(1.0);
}
)";

// The fragment's depth as 24 bits in red, green and blue, which an RGBA
// read-back gives exactly; with `edgesOnly` (wireframe) only the pixels the
// wireframe covers, as in the mask above.
constexpr const char* kDepthFragment = R"(#version 300 es

in vec3 barycentric;

uniform int edgesOnly;

out vec4 outputColor;

void main()
{
    if (edgesOnly != 0) {
        vec3 perPixel = max(abs(dFdx(barycentric)), abs(dFdy(barycentric)));
        vec3 pixels = barycentric / max(perPixel, vec3(1e-7));
        if (min(pixels.x, min(pixels.y, pixels.z)) >= 0.5) {
            discard;
        }
    }
    uint depth = uint(gl_FragCoord.z * 16777215.0 + 0.5);
    outputColor = vec4(float(depth >> 16u), float((depth >> 8u) & 255u), float(depth & 255u), 255.0) / 255.0;
}
)";

bool Register(const char* type, const char* name, const char* text)
{
    if (ShaderSource::FindShdrInfo(name) != nullptr) {
        return true;
    }
    std::string typeName = type;
    if (!ShaderSource::AllocateShdrInfo(typeName, name)) {
        return false;
    }
    ShdrInfo& info = ShaderSource::shdrInfoList.back();
    info.source = text;
    info.fileName = "(Lumivex's ES blocks)";
    info.firstLine = 1;
    return true;
}

}  // namespace

bool RegisterEsShaderBlocks()
{
    const bool normals = Register("vertexshader", kEsNormalsVertexBlock, kNormalsVertex);
    const bool wireVertex = Register("vertexshader", kEsWireVertexBlock, kWireVertex);
    const bool wireFragment = Register("fragmentshader", kEsWireFragmentBlock, kWireFragment);
    const bool depthFragment = Register("fragmentshader", kEsDepthFragmentBlock, kDepthFragment);
    return normals && wireVertex && wireFragment && depthFragment;
}

uint64_t BlockHash(std::string_view text)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool IsShippedGeometryBlock(std::string_view source)
{
    return BlockHash(source) == kShippedGeometryHash;
}
