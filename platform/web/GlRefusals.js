// Desktop OpenGL calls that WebGL 2 does not have. The browser build takes
// its own path around them (an ES 3.0 program never makes them); should one
// be made, it is refused as a GL error, GL_INVALID_OPERATION, which the
// program's error report names, instead of ending the page.
mergeInto(LibraryManager.library, {
  glMapBuffer__deps: ['$GL'],
  glMapBuffer: function(target, access) {
    GL.recordError(0x502);
    return 0;
  },
  glPolygonMode__deps: ['$GL'],
  glPolygonMode: function(face, mode) {
    GL.recordError(0x502);
  },
});
