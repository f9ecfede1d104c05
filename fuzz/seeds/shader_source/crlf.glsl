#beginglsl fragmentshader f
out vec4 c;

#endglsl
