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
        int texel = 3 * (3 * triangle + i);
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

// The triangles, each corner carrying all three corners' window positions,
// so that a fragment can tell how far it lies from each edge, and how far
// in from each edge the line reaches: half a pixel where the triangle beyond
// is drawn too and covers the other half, the whole pixel where it is not
// (a border, or a back face while culling), as a line drawn for this
// triangle alone.
constexpr const char* kWireVertex = R"(#version 300 es

uniform highp sampler2D triangleCorners;
uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;
uniform vec2 viewportSize;
uniform int cullBackFaces;

flat out vec2 window0;
flat out vec2 window1;
flat out vec2 window2;
flat out vec3 reach;  // of the edges from corner 0, 1 and 2

const int rowTexels = 2048;

vec4 Texel(int texel)
{
    return texelFetch(triangleCorners, ivec2(texel % rowTexels, texel / rowTexels), 0);
}

vec4 Clip(vec3 position)
{
    return projectionMatrix * modelviewMatrix * vec4(position, 1.0);
}

vec2 Window(vec4 clip)
{
    return (clip.xy / clip.w * 0.5 + 0.5) * viewportSize;
}

bool FacesViewer(vec4 clip0, vec4 clip1, vec4 clip2)
{
    return determinant(mat3(clip0.xyw, clip1.xyw, clip2.xyw)) > 0.0;
}

// The reach of the edge from `from` to `to`, whose neighbour's third corner
// is `beyond` (w 0: none).
float Reach(vec4 from, vec4 to, vec4 beyond)
{
    if (beyond.w == 0.0) {
        return 1.0;
    }
    bool shown = cullBackFaces == 0 || FacesViewer(to, from, Clip(beyond.xyz));
    return shown ? 0.5 : 1.0;
}

void main()
{
    int first = gl_VertexID - gl_VertexID % 3;
    vec4 clip[3];
    vec4 beyond[3];
    for (int i = 0; i < 3; i++) {
        clip[i] = Clip(Texel(3 * (first + i)).xyz);
        beyond[i] = Texel(3 * (first + i) + 2);
    }
    gl_Position = clip[gl_VertexID - first];
    reach = vec3(Reach(clip[0], clip[1], beyond[0]), Reach(clip[1], clip[2], beyond[1]),
                 Reach(clip[2], clip[0], beyond[2]));
    if (clip[0].w <= 0.0 || clip[1].w <= 0.0 || clip[2].w <= 0.0) {
        // Reaching behind the eye, its edges have no place on screen.
        window0 = window1 = window2 = vec2(-1e6);
        return;
    }
    window0 = Window(clip[0]);
    window1 = Window(clip[1]);
    window2 = Window(clip[2]);
}
)";

// Whether the fragment's pixel is one that a one-pixel line along an edge
// covers: its centre within half a pixel of the edge across the edge's
// major axis (or its whole pixel, as the vertex block says), and between its
// ends along it. Both fragment blocks start so.
constexpr const char* kOnAWire = R"(#version 300 es

flat in vec2 window0;
flat in vec2 window1;
flat in vec2 window2;

flat in vec3 reach;

bool OnEdge(vec2 p, vec2 a, vec2 b, float reachIn)
{
    vec2 d = b - a;
    bool xMajor = abs(d.x) >= abs(d.y);
    float major = xMajor ? d.x : d.y;
    if (abs(major) < 1e-6) {
        return false;
    }
    float t = (xMajor ? p.x - a.x : p.y - a.y) / major;
    if (t < 0.0 || t > 1.0) {
        return false;
    }
    vec2 onLine = a + t * d;
    return abs(xMajor ? onLine.y - p.y : onLine.x - p.x) < reachIn;
}

bool OnAWire()
{
    vec2 p = gl_FragCoord.xy;
    return OnEdge(p, window0, window1, reach.x) || OnEdge(p, window1, window2, reach.y) ||
           OnEdge(p, window2, window0, reach.z);
}
)";

constexpr const char* kWireFragmentMain = R"(
out vec4 outputColor;

void main()
{
    if (!OnAWire()) {
        discard;
    }
    outputColor = vec4(1.0);
}
)";

// The fragment's depth as 24 bits in red, green and blue, which an RGBA
// read-back gives exactly; with `edgesOnly` (wireframe) only the pixels the
// wireframe covers, as in the mask.
constexpr const char* kDepthFragmentMain = R"(
uniform int edgesOnly;

out vec4 outputColor;

void main()
{
    if (edgesOnly != 0 && !OnAWire()) {
        discard;
    }
    uint depth = uint(gl_FragCoord.z * 16777215.0 + 0.5);
    outputColor = vec4(float(depth >> 16u), float((depth >> 8u) & 255u), float(depth & 255u), 255.0) / 255.0;
}
)";

bool Register(const char* type, const char* name, const std::string& text)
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
    const bool wireFragment =
        Register("fragmentshader", kEsWireFragmentBlock, std::string(kOnAWire) + kWireFragmentMain);
    const bool depthFragment =
        Register("fragmentshader", kEsDepthFragmentBlock, std::string(kOnAWire) + kDepthFragmentMain);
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
