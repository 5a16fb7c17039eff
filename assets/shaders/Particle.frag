#version 300 es
precision highp float;
uniform vec4 _Color;         // default: 1 1 1 1
uniform sampler2D _MainTex;  // default: white
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() { fragColor = _Color * texture(_MainTex, v_uv) * v_color; }
