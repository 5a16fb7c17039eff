// One directional light plus ambient, with a soft highlight.
uniform vec3 _LightDir;      // default: -0.3 0.6 -0.75
uniform vec3 _LightColor;    // default: 1 0.97 0.92
uniform vec3 _AmbientColor;  // default: 0.42 0.42 0.46
uniform vec3 u_cameraPos;

vec3 Light(vec3 albedo, vec3 normal, vec3 worldPos) {
  vec3 l = normalize(_LightDir);
  vec3 v = normalize(u_cameraPos - worldPos);
  float diffuse = max(dot(normal, l), 0.0);
  float x = max(dot(normal, normalize(l + v)), 0.0);
  float x3 = x * x * x;
  float x6 = x3 * x3;
  float x12 = x6 * x6;
  float highlight = x12 * x12 * 0.15;
  return albedo * (_AmbientColor + _LightColor * diffuse) + _LightColor * highlight;
}
