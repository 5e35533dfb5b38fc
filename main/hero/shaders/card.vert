// The four corners of the tilted card.

out vec2 uv;

void main() {
    uv = stripCorner(gl_VertexID);
    vec3 corner = cardPoint(uv, time);
    // With the depth in w the corners stay where they are, and the face does not bend where its two triangles meet.
    gl_Position = ndc(corner.xy) * corner.z;
}
