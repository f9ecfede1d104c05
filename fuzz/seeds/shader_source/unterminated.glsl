line one
#beginglsl geometryshader g
unterminated
