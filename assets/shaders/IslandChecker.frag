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
  ivec2 source = p;
  bool found = texelFetch(_IslandTex, p, 0).r > 0.0;
  for (int i = 0; i < 8; ++i) {
    ivec2 q = clamp(p + NEIGHBOURS[i], ivec2(0), size - 1);
    bool take = !found && texelFetch(_IslandTex, q, 0).r > 0.0;
    source = take ? q : source;
    found = found || take;
  }
  fragColor = texelFetch(_MainTex, source, 0);
}
