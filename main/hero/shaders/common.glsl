#version 300 es
// Stands at the head of every shader. Positions are in points from the top left, times in seconds. A card
// coordinate runs from (0, 0) at the top left of the face to (1, 1).

precision highp float;
precision highp int;

// Filled by HeroRenderer::uniforms, one vector of four floats to each group.
layout(std140) uniform U {
    vec2 viewSize;
    float time;
    float progress;

    vec2 cardCentre;
    vec2 cardSize;

    vec2 sink;
    float glow;
    float emit; // The share of the particles that is in use.

    float started;
    float ended;
    float unused;
    float band; // The height of the dissolving strip, in card coordinates.
};

const float pi = 3.14159;

vec2 stripCorner(int vertex) {
    return vec2(vertex & 1, vertex >> 1);
}

vec4 ndc(vec2 point) {
    return vec4(point.x / viewSize.x * 2.0 - 1.0, 1.0 - point.y / viewSize.y * 2.0, 0.0, 1.0);
}

// A smoothstep from 1 down to 0. GLSL leaves smoothstep with its edges reversed undefined.
float fadeOut(float from, float to, float x) {
    return 1.0 - smoothstep(from, to, x);
}

float hash1(float n) {
    return fract(sin(12.9898 * n) * 43758.5453);
}

float hash2(vec2 p) {
    return fract(sin(12.9898 * p.x + 78.233 * p.y) * 43758.5453);
}

float noise1(float x) {
    float i = floor(x);
    return mix(hash1(i), hash1(i + 1.0), smoothstep(0.0, 1.0, fract(x)));
}

// The card rocks gently, and swings into a slow turn once the copy starts.
float yawAt(float t) {
    float idle = -0.38 + 0.09 * sin(0.7 * t);
    // Before the start the turn has no weight, and not every device has a sine for the time left until "never".
    float copying = max(t - started, 0.0);
    float spin = -0.25 + 1.2 * sin(0.55 * copying - 0.1);
    return mix(idle, spin, smoothstep(0.0, 1.4, copying));
}

vec2 turned(vec2 p, float angle) {
    return vec2(p.x * cos(angle) - p.y * sin(angle), p.x * sin(angle) + p.y * cos(angle));
}

// Where a card coordinate appears at time t, and in z the factor by which perspective shrinks things there.
vec3 cardPoint(vec2 uv, float t) {
    const float roll = 0.06;
    const float pitch = 0.32;
    const float eyeDistance = 520.0;

    vec3 p = vec3((uv - 0.5) * cardSize, 0.0);
    p.xy = turned(p.xy, roll);
    p.zx = turned(p.zx, yawAt(t));
    p.yz = turned(p.yz, pitch);
    float depth = (eyeDistance + p.z) / eyeDistance;
    vec2 bob = vec2(0.0, 3.0 * sin(1.1 * t));
    return vec3(p.xy / depth + cardCentre + bob, depth);
}

// The card coordinate down to which the face is whole: just below the card at first, just above it at last.
float edgeAt() {
    return mix(1.03, -band, progress);
}
