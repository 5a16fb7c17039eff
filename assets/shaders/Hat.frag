#version 300 es
// The hat: lit, front and back colours, a normal map, and the (painted) texture when
// USE_TEXTURE is on.
precision highp float;

uniform vec4 _Color;            // default: 1 1 1 1
uniform vec4 _ColorBack;        // default: 1 1 1 1
uniform sampler2D _BumpMap;     // default: bump
uniform float _NormalIntensity; // default: 1
#ifdef USE_TEXTURE
uniform sampler2D _MainTex;     // default: white
#endif
#include "include/Lighting.glsl"

in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_tangent;
in vec2 v_uv;
out vec4 fragColor;

void main() {
  vec3 n = normalize(v_normal);
  vec3 t = v_tangent.xyz - n * dot(n, v_tangent.xyz);
  vec3 bump = texture(_BumpMap, v_uv).xyz * 2.0 - 1.0;
  bump.xy *= _NormalIntensity;
  if (dot(t, t) > 1e-12) {
    t = normalize(t);
    vec3 b = cross(n, t) * (v_tangent.w < 0.0 ? -1.0 : 1.0);
    n = normalize(mat3(t, b, n) * bump);
  }
  vec4 albedo = gl_FrontFacing ? _Color : _ColorBack;
  if (!gl_FrontFacing) n = -n;
#ifdef USE_TEXTURE
  albedo *= texture(_MainTex, v_uv);
#endif
  fragColor = vec4(Light(albedo.rgb, n, v_worldPos), albedo.a);
}
