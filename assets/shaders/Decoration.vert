#version 300 es
// Decoration: lit surface, see include/LitVertex.glsl.
#include "include/LitVertex.glsl"
