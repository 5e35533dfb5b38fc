// Covers the whole view.

out vec2 point;

void main() {
    point = stripCorner(gl_VertexID) * viewSize;
    gl_Position = ndc(point);
}
