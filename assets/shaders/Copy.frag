#version 300 es
// A plain copy, scaled to fit.
precision highp float;
uniform sampler2D _MainTex;  // default: black
in vec2 v_uv;
out vec4 fragColor;

void main() { fragColor = texture(_MainTex, v_uv); }
