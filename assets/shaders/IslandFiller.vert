#version 300 es
// Marks the texels a mesh covers in UV space: every vertex goes to its uv in the target.
in vec2 a_uv;

void main() { gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0); }
