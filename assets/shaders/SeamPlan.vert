#version 300 es
// Seam plan over the whole target (drawn as a blit of the island map).
in vec3 a_position;

void main() { gl_Position = vec4(a_position.xy, 0.0, 1.0); }
