#version 300 es
// Plain lit colour: front and back colours under the hat's lighting, no textures. Looks the
// same as the hat shader with a normal intensity of 0 and no texture, at a fraction of its
// cost per pixel (no normal-map fetch, no tangent frame): customers and tools.
precision highp float;

uniform vec4 _Color;      // default: 1 1 1 1
uniform vec4 _ColorBack;  // default: 1 1 1 1
#include "include/Lighting.glsl"

in vec3 v_worldPos;
in vec3 v_normal;
out vec4 fragColor;

void main() {
  vec3 n = normalize(v_normal);
  vec4 albedo = gl_FrontFacing ? _Color : _ColorBack;
  if (!gl_FrontFacing) n = -n;
  fragColor = vec4(Light(albedo.rgb, n, v_worldPos), albedo.a);
}
