// Vertex stage shared by the lit shaders: world position, normal and tangent, uv.
in vec3 a_position;
in vec3 a_normal;
in vec4 a_tangent;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
#include "include/Skinning.glsl"

out vec3 v_worldPos;
out vec3 v_normal;
out vec4 v_tangent;
out vec2 v_uv;

void main() {
  mat4 model = ObjectToWorld();
  mat3 normalMatrix = NormalMatrix(model);
  vec4 world = model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = normalMatrix * a_normal;
  v_tangent = vec4(mat3(model) * a_tangent.xyz, a_tangent.w);
  v_uv = a_uv;
  gl_Position = u_projection * u_view * world;
}
