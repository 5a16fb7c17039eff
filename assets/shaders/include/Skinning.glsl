// Linear-blend skinning: the device adds SKINNED for skinned renderers and passes one
// mesh-to-world matrix per bone in u_bones (u_model is then the identity). NormalMatrix is
// the inverse transpose of ObjectToWorld's upper 3x3: the device's u_normalMatrix for a
// plain renderer, per vertex (cofactors over the determinant) for a skinned one.
#ifdef SKINNED
in ivec4 a_boneIndices;
in vec4 a_boneWeights;
uniform mat4 u_bones[64];
mat4 ObjectToWorld() {
  return a_boneWeights.x * u_bones[a_boneIndices.x] + a_boneWeights.y * u_bones[a_boneIndices.y] +
         a_boneWeights.z * u_bones[a_boneIndices.z] + a_boneWeights.w * u_bones[a_boneIndices.w];
}
mat3 NormalMatrix(mat4 model) {
  vec3 x = model[0].xyz, y = model[1].xyz, z = model[2].xyz;
  vec3 yz = cross(y, z);
  return mat3(yz, cross(z, x), cross(x, y)) / dot(x, yz);
}
#else
uniform mat3 u_normalMatrix;
mat4 ObjectToWorld() { return u_model; }
mat3 NormalMatrix(mat4 model) { return u_normalMatrix; }
#endif
