#version 300 es
// Test content: a camera-facing particle quad's vertex stage.
uniform mat4 _ViewProjection;
in vec3 position;
in vec4 color;
out vec4 vColor;
void main() {
  vColor = color;
  gl_Position = _ViewProjection * vec4(position, 1.0);
}
