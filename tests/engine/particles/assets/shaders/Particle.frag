#version 300 es
// Test content: a particle's colour as given.
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
