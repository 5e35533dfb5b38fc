// The face: whole above the dissolve edge, breaking up in the band below it, and gone further down.

uniform sampler2D face;

in vec2 uv;
out vec4 colour;

// Zero outside the face, where the sampler would repeat its edge. Fading over the last pixel smooths the card's sides.
vec4 faceAt(vec2 at) {
    vec2 inside = clamp(min(at, 1.0 - at) / fwidth(uv), 0.0, 1.0);
    return texture(face, at) * inside.x * inside.y;
}

// Red and blue drift apart as the edge comes near.
vec4 fringedFace(float edge) {
    float near = smoothstep(edge - 0.4, edge, uv.y) * step(0.0005, progress);
    vec2 offset = vec2(0.002 + 0.02 * near, 0.0);
    vec4 centre = faceAt(uv);
    return vec4(faceAt(uv + offset).r, centre.g, faceAt(uv - offset).b, centre.a);
}

// Sparkling cells of 2 x 2 points that thin out as `depth` runs from 0 to 1 down the band.
vec4 dissolving(vec4 whole, float depth) {
    vec2 cells = uv * cardSize * 0.5;
    float lit = step(0.2 + 0.68 * depth, hash2(floor(cells) + floor(16.0 * time) * 7.0));
    float scan = mix(0.5, 1.0, step(0.5, fract(cells.x)));
    vec3 tint = mix(vec3(1.0, 0.72, 0.7), vec3(0.72, 0.85, 1.0), depth);
    float luminance = dot(whole.rgb, vec3(0.3, 0.6, 0.1));
    return vec4(tint * scan * 1.25 + luminance * 0.4, 1.0) * lit * whole.a;
}

void main() {
    float edge = edgeAt();
    vec4 whole = fringedFace(edge);
    if (uv.y > edge + band)
        discard;
    colour = uv.y > edge ? dissolving(whole, (uv.y - edge) / band) : whole;
}
