#version 300 es
// Seam pass: texels some triangle covers ("_IslandTex" non-zero) pass through; an
// uncovered texel next to a covered one takes that neighbour's colour (edge neighbours
// first, then corners), so bilinear filtering along UV seams finds paint instead of the
// clear colour; every other texel passes through.
// The choice of source texel depends only on the island map. With SEAM_PLAN the paint
// surface has made it once per mesh ("_SeamPlanTex", written by SeamPlan, the size of the
// target and of "_MainTex") and this pass is one plan fetch and one colour fetch per texel.
// It is a variant of its own rather than a branch: software rasterizers pay for code on
// both sides of a branch, and a loop anywhere in the shader makes every texel slower.
precision highp float;

uniform sampler2D _MainTex;      // default: black
uniform sampler2D _IslandTex;    // default: black
uniform sampler2D _SeamPlanTex;  // default: black
uniform vec2 u_targetSize;

in vec2 v_uv;
out vec4 fragColor;

#ifdef SEAM_PLAN

void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  // r and g hold the source's offset on x and y as two-bit values (1 for +1, 3 for -1),
  // so black, the plan of a texel that keeps its colour, is no offset.
  ivec2 bits = ivec2(texelFetch(_SeamPlanTex, p, 0).rg * 255.0 + 0.5);
  fragColor = texelFetch(_MainTex, p + ((bits + 1) & 3) - 1, 0);
}

#else

const ivec2 NEIGHBOURS[8] = ivec2[8](ivec2(-1, 0), ivec2(1, 0), ivec2(0, -1), ivec2(0, 1), ivec2(-1, -1),
                                     ivec2(1, -1), ivec2(-1, 1), ivec2(1, 1));

// The search SeamPlan makes once, done here per texel and per frame.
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

#endif
