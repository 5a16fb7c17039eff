#version 300 es
// Particles: camera-facing quads built on the CPU in world space, colour per vertex.
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;

void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_projection * u_view * vec4(a_position, 1.0);
}
