#version 300 es
// Unlit: colour times texture times vertex colour.
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
#include "include/Skinning.glsl"
out vec2 v_uv;
out vec4 v_color;

void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_projection * u_view * ObjectToWorld() * vec4(a_position, 1.0);
}
