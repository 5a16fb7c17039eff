#version 300 es
// Seam pass: texels some triangle covers ("_IslandTex" non-zero) pass through; an
// uncovered texel next to a covered one takes that neighbour's colour (edge neighbours
// first, then corners), so bilinear filtering along UV seams finds paint instead of the
// clear colour; every other texel passes through. Covered texels leave early: most blocks
// of texels are wholly covered or wholly empty, so the search runs only along the seams.
precision highp float;

uniform sampler2D _MainTex;    // default: black
uniform sampler2D _IslandTex;  // default: black
uniform vec2 u_targetSize;

in vec2 v_uv;
out vec4 fragColor;

const ivec2 NEIGHBOURS[8] = ivec2[8](ivec2(-1, 0), ivec2(1, 0), ivec2(0, -1), ivec2(0, 1), ivec2(-1, -1),
                                     ivec2(1, -1), ivec2(-1, 1), ivec2(1, 1));

void main() {
  ivec2 size = ivec2(u_targetSize);
  if (textureSize(_MainTex, 0) != size || textureSize(_IslandTex, 0) != size) {
    fragColor = texture(_MainTex, v_uv);  // not a same-size copy: a plain scaled one
    return;
  }
  ivec2 p = ivec2(gl_FragCoord.xy);
  if (texelFetch(_IslandTex, p, 0).r > 0.0) {
    fragColor = texelFetch(_MainTex, p, 0);
    return;
  }
  ivec2 source = p;
  // A trip count the compiler cannot see keeps this a real loop rather than eight inlined
  // fetches, so a block of texels that all left above skips it (software rasterizers run a
  // block's texels in lockstep and otherwise fetch for masked texels too).
  int neighbours = size.x > 0 ? 8 : 0;
  for (int i = 0; i < neighbours; ++i) {
    ivec2 q = clamp(p + NEIGHBOURS[i], ivec2(0), size - 1);
    if (texelFetch(_IslandTex, q, 0).r > 0.0) {
      source = q;
      break;
    }
  }
  fragColor = texelFetch(_MainTex, source, 0);
}
