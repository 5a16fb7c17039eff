// Linear-blend skinning: the device adds SKINNED for skinned renderers and passes one
// mesh-to-world matrix per bone in u_bones (u_model is then the identity).
#ifdef SKINNED
in ivec4 a_boneIndices;
in vec4 a_boneWeights;
uniform mat4 u_bones[64];
mat4 ObjectToWorld() {
  return a_boneWeights.x * u_bones[a_boneIndices.x] + a_boneWeights.y * u_bones[a_boneIndices.y] +
         a_boneWeights.z * u_bones[a_boneIndices.z] + a_boneWeights.w * u_bones[a_boneIndices.w];
}
#else
mat4 ObjectToWorld() { return u_model; }
#endif
