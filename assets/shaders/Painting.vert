#version 300 es
// Paint pass: drawn into the paint target in UV space; each texel learns the world
// position of the surface point it covers. With "_PaintReach" (the mesh's longest edge in
// object space, set once per mesh) a triangle the brush cannot reach is clipped away: a
// corner farther from the brush than the brush size plus the longest edge, seen through
// MESH_MATRIX_M, rules out every point of its triangles, and is sent beyond the far plane.
// Its texels keep what the run-time texture holds, the painted texture's colour, since the
// seam pass copies covered texels through unchanged and the paint surface clears both.
in vec3 a_position;
in vec2 a_uv;
uniform mat4 MESH_MATRIX_M;  // the mesh's local-to-world matrix
uniform vec4 _BrushPos;      // world position (xyz)
uniform float _BrushSize;    // global, world units
uniform float _PaintReach;   // object units; 0 (the default): every triangle is drawn
out vec3 v_worldPos;
out vec2 v_uv;

void main() {
  v_worldPos = (MESH_MATRIX_M * vec4(a_position, 1.0)).xyz;
  v_uv = a_uv;
  float z = 0.0;
  if (_PaintReach > 0.0) {
    vec3 brush = _BrushPos.xyz;
    bool isParked = !(all(lessThan(abs(brush), vec3(1.0e6)))) || !(_BrushSize > 0.0);
    // The Frobenius norm bounds how far the matrix stretches any edge; a little slack for rounding.
    mat3 m = mat3(MESH_MATRIX_M);
    float stretch = sqrt(dot(m[0], m[0]) + dot(m[1], m[1]) + dot(m[2], m[2]));
    float reach = (_BrushSize + _PaintReach * stretch) * 1.001 + 1.0e-5;
    vec3 offset = v_worldPos - brush;
    if (isParked || !(dot(offset, offset) <= reach * reach)) z = 1.0e6;
  }
  gl_Position = vec4(a_uv * 2.0 - 1.0, z, 1.0);
}
