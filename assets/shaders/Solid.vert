#version 300 es
// Solid: lit surface, see include/LitVertex.glsl (its tangent and uv go unused).
#include "include/LitVertex.glsl"
