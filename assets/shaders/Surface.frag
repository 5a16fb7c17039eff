#version 300 es
// Large static surfaces (walls, floor, table): the hat's lighting on a texture, without the
// normal map the hat needs. Looks the same as the hat shader with a normal intensity of 0.
precision highp float;

uniform vec4 _Color;            // default: 1 1 1 1
uniform vec4 _ColorBack;        // default: 1 1 1 1
uniform sampler2D _MainTex;     // default: white
#include "include/Lighting.glsl"

in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
out vec4 fragColor;

void main() {
  vec3 n = normalize(v_normal);
  vec4 albedo = gl_FrontFacing ? _Color : _ColorBack;
  if (!gl_FrontFacing) n = -n;
  albedo *= texture(_MainTex, v_uv);
  fragColor = vec4(Light(albedo.rgb, n, v_worldPos), albedo.a);
}
