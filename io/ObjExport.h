#pragma once

#include "io/DrawnTriangles.h"
#include "io/ObjText.h"
#include "io/SceneMeshes.h"

#include <cstdio>
#include <iosfwd>
#include <string>

// The scene's meshes as Wavefront OBJ files: the arrays of io/SceneMeshes.h,
// with the faces of io/DrawnTriangles.h, as text by io/ObjText.h.

// Writes the mesh as OBJ text through `writer` into `file`: a comment line
// naming the mesh, its counts and `resolution` (or the lab shape's
// parameters), then its vertices in order (v, then vn and vt where stored),
// then one f line per drawn triangle. False on a write error (errno set).
bool WriteObj(ObjTextWriter& writer, FILE* file, const ExportMesh& mesh, int resolution);

// The same through a writer of its own.
bool WriteObj(FILE* file, const ExportMesh& mesh, int resolution);

// Writes floor.obj, surface.obj, sphere.obj, cylinder.obj and torus.obj (in
// the shape lab its shape's NAME.obj alone) into the folder `dir`, made
// first if only it is missing, and names each file on `out`. All or nothing (io/AtomicFile.h): every target is checked, then
// every file written, then all are named; on any failure the folder is left
// as it was (a folder made for the export goes again), with a message on
// `err` and false.
bool ExportSceneMeshes(const std::string& dir, bool textured, std::ostream& out, std::ostream& err);
