#version 300 es
// Full-target pass for blits: the device draws one triangle given in clip space.
in vec3 a_position;
in vec2 a_uv;
out vec2 v_uv;

void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
