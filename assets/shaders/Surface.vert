#version 300 es
// Surface: lit surface, see include/LitVertex.glsl (its tangent goes unused).
#include "include/LitVertex.glsl"
