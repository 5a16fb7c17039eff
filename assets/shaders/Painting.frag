#version 300 es
// The previous paint ("_MainTex") moved toward "_BrushColor" by the brush weight at this
// texel's surface point. Weight: 1 inside the hard core (radius "_BrushHardness" of the
// brush, 0..1), then falling to 0 at "_BrushSize" world units, linearly when
// "_BrushFalloff" is 0 and as (1 - t)^4 when it is 1; times the brush shape's profile from
// its centre to its right edge ("_ShapeTex", red x alpha) and the opacity
// 1 - "_BrushTransparency".
precision highp float;

uniform sampler2D _MainTex;       // default: black
uniform sampler2D _ShapeTex;      // default: white
uniform vec4 _BrushPos;           // world position (xyz)
uniform vec4 _BrushColor;         // global
uniform float _BrushSize;         // global, world units
uniform float _BrushHardness;     // default: 0.5
uniform float _BrushFalloff;      // default: 0.5
uniform float _BrushTransparency; // default: 0
uniform vec2 u_targetSize;

in vec3 v_worldPos;
in vec2 v_uv;
out vec4 fragColor;

float BrushWeight() {
  // A brush parked far away (or at infinity, which must not reach the maths) paints nothing.
  vec3 brush = _BrushPos.xyz;
  if (!(all(lessThan(abs(brush), vec3(1.0e6)))) || !(_BrushSize > 0.0)) return 0.0;
  // Beyond the brush's reach before any other maths (no root, no shape fetch).
  vec3 offset = v_worldPos - brush;
  float squared = dot(offset, offset);
  if (!(squared < _BrushSize * _BrushSize)) return 0.0;
  float r = sqrt(squared) / _BrushSize;
  if (!(r < 1.0)) return 0.0;
  float core = clamp(_BrushHardness, 0.0, 0.999);
  float t = clamp((r - core) / (1.0 - core), 0.0, 1.0);
  float a = 1.0 - t;
  float a2 = a * a;
  float profile = mix(a, a2 * a2, clamp(_BrushFalloff, 0.0, 1.0));
  ivec2 shapeSize = textureSize(_ShapeTex, 0);
  vec4 shape = texelFetch(_ShapeTex, ivec2(vec2(0.5 + 0.5 * r, 0.5) * vec2(shapeSize - 1)), 0);
  return clamp(profile * shape.r * shape.a * (1.0 - clamp(_BrushTransparency, 0.0, 1.0)), 0.0, 1.0);
}

void main() {
  // The texel under this fragment, unfiltered, so paint does not blur from pass to pass.
  vec4 previous = textureSize(_MainTex, 0) == ivec2(u_targetSize) ? texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0)
                                                                   : texture(_MainTex, v_uv);
  fragColor = mix(previous, _BrushColor, BrushWeight());
}
