#beginglsl vertexshader v
#endglsl
