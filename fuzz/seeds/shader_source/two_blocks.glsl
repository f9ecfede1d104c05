#beginglsl vertexshader v
#version 330 core
void main() {}
#endglsl
commentary
#beginglsl codeblock lib
float f();
#endglsl
