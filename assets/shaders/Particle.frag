#version 300 es
// The particle's own colour (which already carries the material's colours when the system
// takes them) times the texture.
precision highp float;
uniform sampler2D _MainTex;  // default: white
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
