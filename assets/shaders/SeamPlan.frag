#version 300 es
// The seam pass's neighbour search, done once per mesh: for every texel of the island map
// ("_MainTex" of this blit) it writes where the island checker copies that texel from. A
// covered texel copies itself; an uncovered one next to an island copies the first covered
// neighbour, edge neighbours first and then corners (the island checker's order); every
// other texel keeps its own. RGBA8: r and g hold the source's offset on x and y as two-bit
// values (0, 1 for +1, 3 for -1, over 255); b = 1 marks a covered texel, a = 1 a texel
// filled from a neighbour; a texel that keeps its colour is black.
precision highp float;

uniform sampler2D _MainTex;  // default: black

out vec4 fragColor;

const ivec2 NEIGHBOURS[8] = ivec2[8](ivec2(-1, 0), ivec2(1, 0), ivec2(0, -1), ivec2(0, 1), ivec2(-1, -1),
                                     ivec2(1, -1), ivec2(-1, 1), ivec2(1, 1));

void main() {
  ivec2 size = textureSize(_MainTex, 0);
  ivec2 p = ivec2(gl_FragCoord.xy);
  if (texelFetch(_MainTex, p, 0).r > 0.0) {
    fragColor = vec4(0.0, 0.0, 1.0, 0.0);
    return;
  }
  for (int i = 0; i < 8; ++i) {
    ivec2 q = clamp(p + NEIGHBOURS[i], ivec2(0), size - 1);
    if (texelFetch(_MainTex, q, 0).r > 0.0) {
      fragColor = vec4(vec2((q - p) & 3) / 255.0, 0.0, 1.0);
      return;
    }
  }
  fragColor = vec4(0.0);
}
