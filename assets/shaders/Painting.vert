#version 300 es
// Paint pass: drawn into the paint target in UV space; each texel learns the world
// position of the surface point it covers.
in vec3 a_position;
in vec2 a_uv;
uniform mat4 MESH_MATRIX_M;  // the mesh's local-to-world matrix
out vec3 v_worldPos;
out vec2 v_uv;

void main() {
  v_worldPos = (MESH_MATRIX_M * vec4(a_position, 1.0)).xyz;
  v_uv = a_uv;
  gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
