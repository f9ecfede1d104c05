Lumivex shaders.

Each code block lies between a "#beginglsl <type> <name>" line and an
"#endglsl" line; text outside the blocks, like this, is commentary.

Vertex attributes, the same for every mesh: 0 position, 1 colour (a constant
attribute set per object by the drawing code), 2 normal (per vertex; the
floor's is the constant (0, 1, 0)).

The plain program draws every mesh in its attribute colour:

#beginglsl vertexshader vertexShader_PosColorOnly2
#version 330 core

layout (location = 0) in vec3 vertexPosition;
layout (location = 1) in vec3 vertexColor;

uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;

out vec3 fragColor;

void main()
{
    gl_Position = projectionMatrix * modelviewMatrix * vec4(vertexPosition, 1.0);
    fragColor = vertexColor;
}
#endglsl

Shared by both programs: the colour handed on by the stage before it.

#beginglsl fragmentshader fragmentShader_simple
#version 330 core

in vec3 fragColor;

out vec4 outputColor;

void main()
{
    outputColor = vec4(fragColor, 1.0);
}
#endglsl

The normals program draws, for every triangle, a short line from each vertex
along its normal, and with drawEdges set also the triangle's three edges, so
that drawn alone it shows both the meshes and their normals. The vertex
shader works in eye space and leaves the projection to the geometry shader,
which needs eye-space positions and normals to size the normal lines.

#beginglsl vertexshader vertexShader_PosColorNormalInfo
#version 330 core

layout (location = 0) in vec3 vertexPosition;
layout (location = 1) in vec3 vertexColor;
layout (location = 2) in vec3 vertexNormal;

uniform mat4 modelviewMatrix;

out EyeVertex {
    vec3 position;  // eye space
    vec3 normal;    // eye space, not yet of unit length
    vec3 color;
} eyeVertex;

void main()
{
    vec4 eyePosition = modelviewMatrix * vec4(vertexPosition, 1.0);
    eyeVertex.position = eyePosition.xyz;
    // The inverse transpose keeps normals perpendicular to the surface under
    // the shapes' non-uniform scalings, which the modelview itself would not.
    eyeVertex.normal = transpose(inverse(mat3(modelviewMatrix))) * vertexNormal;
    eyeVertex.color = vertexColor;
    gl_Position = eyePosition;
}
#endglsl

#beginglsl geometryshader geomShaderNormals
#version 330 core

layout (triangles) in;
layout (line_strip, max_vertices = 10) out;

uniform mat4 projectionMatrix;
uniform int drawEdges;       // 1: also draw the triangle's edges
// 1: nothing for triangles facing away. Starts at 1 because culling starts
// on; the program sets it whenever culling changes and after each reload.
uniform int cullBackFaces = 1;

in EyeVertex {
    vec3 position;
    vec3 normal;
    vec3 color;
} eyeVertex[];

out vec3 fragColor;

// Normal lines have one length in eye space, in scene units, whatever the
// model's scaling: the normal is made unit length after its transformation.
// A quarter unit shows clearly on a scene about ten units across seen from
// about 29 units away.
const float normalLength = 0.25;

// Cyan stands out against the black background and against every object
// colour: the floor's and the ring's reds, the surface's orange, the bars'
// green and the ellipsoid's violet.
const vec3 normalColor = vec3(0.0, 1.0, 1.0);

// Whether the triangle faces the viewer, decided as the rasteriser decides
// it: counter-clockwise on screen is the front. The sign of the determinant
// of the clip coordinates (x, y, w) is the sign of the projected area without
// the division by w, so it holds for any projection and also for triangles
// that reach behind the eye.
bool FacesViewer(vec4 clip0, vec4 clip1, vec4 clip2)
{
    return determinant(mat3(clip0.xyw, clip1.xyw, clip2.xyw)) > 0.0;
}

void main()
{
    vec4 clip[3];
    for (int i = 0; i < 3; i++) {
        clip[i] = projectionMatrix * vec4(eyeVertex[i].position, 1.0);
    }
    if (cullBackFaces != 0 && !FacesViewer(clip[0], clip[1], clip[2])) {
        return;
    }

    for (int i = 0; i < 3; i++) {
        float normalSize = length(eyeVertex[i].normal);
        if (normalSize > 0.0) {   // a zero normal has no direction to draw
            vec3 tip = eyeVertex[i].position + (normalLength / normalSize) * eyeVertex[i].normal;
            fragColor = normalColor;
            gl_Position = clip[i];
            EmitVertex();
            fragColor = normalColor;
            gl_Position = projectionMatrix * vec4(tip, 1.0);
            EmitVertex();
            EndPrimitive();
        }
    }

    if (drawEdges != 0) {
        for (int i = 0; i <= 3; i++) {
            fragColor = eyeVertex[i % 3].color;
            gl_Position = clip[i % 3];
            EmitVertex();
        }
        EndPrimitive();
    }
}
#endglsl

The lit program stands in for the plain one while lighting is on (the L key).
It lights every fragment with a white headlight: ambient and diffuse in the
object's colour, and a Blinn-Phong highlight. The normals come into eye space
through normalMatrix, the inverse transpose of the modelview's 3x3, which the
program computes for each object in double precision; the shader only
renormalises them, per fragment, after interpolation.

#beginglsl vertexshader vertexShader_Lit
#version 330 core

layout (location = 0) in vec3 vertexPosition;
layout (location = 1) in vec3 vertexColor;
layout (location = 2) in vec3 vertexNormal;

uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;
uniform mat3 normalMatrix;

out vec3 eyePosition;
out vec3 eyeNormal;   // not of unit length
out vec3 fragColor;

void main()
{
    vec4 eye = modelviewMatrix * vec4(vertexPosition, 1.0);
    eyePosition = eye.xyz;
    eyeNormal = normalMatrix * vertexNormal;
    fragColor = vertexColor;
    gl_Position = projectionMatrix * eye;
}
#endglsl

#beginglsl fragmentshader fragmentShader_Lit
#version 330 core

in vec3 eyePosition;
in vec3 eyeNormal;
in vec3 fragColor;

out vec4 outputColor;

// The light is fixed in eye space, slightly above and to the left of the
// viewer, so the side of the scene in view stays lit however it is turned.
const vec3 toLight = normalize(vec3(-0.3, 0.4, 1.0));

// How much of the object's colour shows where the light does not reach.
const float ambient = 0.25;

// A modest exponent gives a broad highlight, visible even on coarse meshes.
const float shininess = 16.0;
const float highlight = 0.35;

// 1: shade each triangle by its own face normal rather than by the
// interpolated vertex normals (the D key), to show what the vertex normals
// the generators compute are for.
uniform int flatShading;

void main()
{
    vec3 normal;
    if (flatShading != 0) {
        // The screen-space derivatives of the eye position span the
        // triangle's plane; across x then y on screen, their cross product
        // points at the viewer on whichever side is in view, so it needs no
        // flip for back faces.
        normal = normalize(cross(dFdx(eyePosition), dFdy(eyePosition)));
    } else {
        normal = normalize(eyeNormal);
        // Two-sided: with culling off, the inside of a shape faces the viewer
        // with the outward normal turned away; it is lit as the side it shows.
        if (!gl_FrontFacing) {
            normal = -normal;
        }
    }
    float diffuse = max(dot(normal, toLight), 0.0);
    float shine = 0.0;
    if (diffuse > 0.0) {
        vec3 halfway = normalize(toLight + normalize(-eyePosition));
        shine = pow(max(dot(normal, halfway), 0.0), shininess);
    }
    vec3 color = fragColor * (ambient + (1.0 - ambient) * diffuse) + vec3(highlight * shine);
    outputColor = vec4(min(color, vec3(1.0)), 1.0);
}
#endglsl

Attribute 3 holds the texture coordinates (s, t) of the shapes in their
textured layout.

The texture-coordinate view (the T key) draws the sphere, the cylinder and
the torus in their textured layout, seam copies included, with a checker of
8 by 8 squares on (s, t) in place of their colours. The column of squares at
s = 0 is magenta and the one at s = 1 blue, so the seam where they meet, and
the squares pinched together at the sphere's poles, show where the
generators duplicate vertices. With lighting on, the checker is lit by the
same headlight as the lit program (ambient and diffuse; flat or smooth as D
says), without the highlight, which would wash out the squares.

#beginglsl vertexshader vertexShader_UvChecker
#version 330 core

layout (location = 0) in vec3 vertexPosition;
layout (location = 2) in vec3 vertexNormal;
layout (location = 3) in vec2 vertexTexCoord;

uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;
uniform mat3 normalMatrix;

out vec3 eyePosition;
out vec3 eyeNormal;
out vec2 texCoord;

void main()
{
    vec4 eye = modelviewMatrix * vec4(vertexPosition, 1.0);
    eyePosition = eye.xyz;
    eyeNormal = normalMatrix * vertexNormal;
    texCoord = vertexTexCoord;
    gl_Position = projectionMatrix * eye;
}
#endglsl

#beginglsl fragmentshader fragmentShader_UvChecker
#version 330 core

in vec3 eyePosition;
in vec3 eyeNormal;
in vec2 texCoord;

out vec4 outputColor;

uniform int lit;          // 1: lit by the headlight
uniform int flatShading;  // 1: by the face normal, as in the lit program

const float squares = 8.0;
const vec3 lightSquare = vec3(0.9, 0.9, 0.9);
const vec3 darkSquare = vec3(0.3, 0.3, 0.3);
const vec3 seamStart = vec3(1.0, 0.0, 1.0);  // the column at s = 0
const vec3 seamEnd = vec3(0.0, 0.4, 1.0);    // the column at s = 1
const float darkShare = 0.5;                 // a dark square of a seam column

const vec3 toLight = normalize(vec3(-0.3, 0.4, 1.0));
const float ambient = 0.25;

void main()
{
    // s = 1 and t = 1 belong to the last square, not to a ninth.
    ivec2 cell = min(ivec2(floor(texCoord * squares)), ivec2(int(squares) - 1));
    bool light = ((cell.x + cell.y) & 1) == 0;
    vec3 color = light ? lightSquare : darkSquare;
    if (cell.x == 0) {
        color = light ? seamStart : seamStart * darkShare;
    } else if (cell.x == int(squares) - 1) {
        color = light ? seamEnd : seamEnd * darkShare;
    }
    if (lit != 0) {
        vec3 normal;
        if (flatShading != 0) {
            normal = normalize(cross(dFdx(eyePosition), dFdy(eyePosition)));
        } else {
            normal = normalize(eyeNormal);
            if (!gl_FrontFacing) {
                normal = -normal;
            }
        }
        color *= ambient + (1.0 - ambient) * max(dot(normal, toLight), 0.0);
    }
    outputColor = vec4(color, 1.0);
}
#endglsl

Uniforms for your own shaders. Declare any of these in a block and Lumivex
sets it every frame, by exactly this name and type; a program that does not
declare one gets nothing for it:

    uniform float lumivexTime;        // seconds since the window opened
    uniform float lumivexPhase;       // the animation phase, 0 to 1 (one orbit)
    uniform vec2 lumivexResolution;   // the framebuffer size in pixels
    uniform vec2 lumivexMouse;        // the pointer in pixels, origin bottom
                                      // left, as gl_FragCoord

For example, to make every mesh pulse, declare lumivexTime in
fragmentShader_simple, near the top, and change its last line to

    outputColor = vec4(fragColor * (0.75 + 0.25 * sin(6.2831853 * lumivexTime)), 1.0);

and save the file while Lumivex runs.
