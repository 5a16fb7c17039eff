#version 300 es
// Decorations on the hat: lit, front and back colours, "_Transparency" as alpha.
precision highp float;

uniform vec4 _Color;          // default: 1 1 1 1
uniform vec4 _ColorBack;      // default: 1 1 1 1
uniform float _Transparency;  // default: 1
#include "include/Lighting.glsl"

in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_tangent;
in vec2 v_uv;
out vec4 fragColor;

void main() {
  vec3 n = normalize(v_normal);
  vec4 albedo = gl_FrontFacing ? _Color : _ColorBack;
  if (!gl_FrontFacing) n = -n;
  fragColor = vec4(Light(albedo.rgb, n, v_worldPos), clamp(_Transparency, 0.0, 1.0));
}
