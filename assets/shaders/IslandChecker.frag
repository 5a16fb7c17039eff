#version 300 es
// Seam pass: texels some triangle covers ("_IslandTex" non-zero) pass through; an
// uncovered texel next to covered ones takes their average, so bilinear filtering along
// UV seams finds paint instead of the clear colour; every other texel passes through.
precision highp float;

uniform sampler2D _MainTex;    // default: black
uniform sampler2D _IslandTex;  // default: black

in vec2 v_uv;
out vec4 fragColor;

void main() {
  ivec2 size = textureSize(_IslandTex, 0);
  ivec2 p = clamp(ivec2(v_uv * vec2(size)), ivec2(0), size - 1);
  ivec2 mainSize = textureSize(_MainTex, 0);
  vec4 own = texture(_MainTex, v_uv);
  if (texelFetch(_IslandTex, p, 0).r > 0.0 || mainSize != size) {
    fragColor = own;
    return;
  }
  vec4 sum = vec4(0.0);
  float count = 0.0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      ivec2 q = p + ivec2(dx, dy);
      if (q.x < 0 || q.y < 0 || q.x >= size.x || q.y >= size.y) continue;
      if (texelFetch(_IslandTex, q, 0).r > 0.0) {
        sum += texelFetch(_MainTex, q, 0);
        count += 1.0;
      }
    }
  }
  fragColor = count > 0.0 ? sum / count : own;
}
