#version 300 es
// Hat: lit surface, see include/LitVertex.glsl.
#include "include/LitVertex.glsl"
