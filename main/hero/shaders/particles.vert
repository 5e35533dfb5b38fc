// Streaks that fall from the dissolving band into the sink. Each particle is three instances, one for each colour
// channel, and lives over and over; all there is to know of it follows from its number and the time.

out vec2 ribbon; // Across from -1 to 1, and along from 0 at the tail to 1 at the head.
out vec4 light;

const vec3 channelColours[3] = vec3[3](vec3(1.0, 0.12, 0.08), vec3(0.1, 1.0, 0.16), vec3(0.14, 0.24, 1.0));

struct Particle {
    float rank;   // It is in use once `emit` has reached this.
    float column; // Where it leaves the card: across the face,
    float depth;  // and down the band. The deeper ones are brighter.
    float quirk;  // Varies its width, its sway and where it lands.
    float phase;  // How much of the current life has passed, from 0 to 1.
    float born;   // When that life began.
};

Particle particle(float n) {
    float life = mix(1.0, 2.1, hash1(1.7 * n + 3.3));
    Particle p;
    p.rank = hash1(2.3 * n + 7.1);
    p.column = hash1(3.1 * n + 1.9);
    p.depth = hash1(4.7 * n + 5.5);
    p.quirk = hash1(5.9 * n + 2.2);
    p.phase = fract(time / life + hash1(n + 0.1));
    p.born = time - p.phase * life;
    return p;
}

vec2 birthplace(Particle p) {
    float row = clamp(edgeAt() + band * (0.35 + 0.65 * p.depth), 0.0, 1.0);
    return cardPoint(vec2(p.column, row), p.born).xy;
}

// Where the particle is at phase s of a life that began at `from`.
vec2 pathAt(Particle p, vec2 from, float s) {
    vec2 to = sink + vec2((p.column - 0.5) * 9.0 + (p.quirk - 0.5) * 6.0, 0.0);
    float wave = 10.0 * sin(6.5 * s + 5.0 * p.column + 2.2 * p.born) + 7.0 * sin(11.0 * s + 40.0 * p.quirk);
    float sway = wave * sin(pi * s) * (0.3 + 0.7 * progress);
    return mix(from, to, vec2(smoothstep(0.08, 1.0, s), pow(s, 1.55))) + vec2(sway, 0.0);
}

vec2 ribbonCorner(Particle p, int channel) {
    vec2 from = birthplace(p);
    float trail = 0.035 + 0.16 * p.phase;
    vec2 tail = pathAt(p, from, max(0.0, p.phase - trail));
    vec2 head = pathAt(p, from, p.phase);
    vec2 direction = (head - tail) / max(distance(head, tail), 0.001);
    vec2 halfWidth = vec2(-direction.y, direction.x) * (0.45 + 0.55 * p.quirk);
    float channelShift = float(channel - 1) * (0.7 + 2.6 * sin(pi * p.phase));
    return mix(tail, head, ribbon.y) + halfWidth * ribbon.x + vec2(channelShift, 0.0);
}

vec4 lightOf(Particle p, int channel) {
    vec3 warmth = mix(vec3(1.0), vec3(1.0, 0.86, 0.62), p.phase);
    float fade = smoothstep(0.0, 0.04, p.phase) * fadeOut(0.9, 1.0, p.phase);
    return vec4(channelColours[channel] * warmth, fade * (0.25 + 0.75 * p.depth) * (0.5 - 0.15 * p.phase));
}

void main() {
    const vec4 outOfView = vec4(2.0, 2.0, 0.0, 1.0);

    int channel = gl_InstanceID % 3;
    Particle p = particle(float(gl_InstanceID / 3));
    bool hidden = p.born < started || p.born > ended || p.rank > emit;
    ribbon = stripCorner(gl_VertexID) * vec2(2.0, 1.0) - vec2(1.0, 0.0);
    light = hidden ? vec4(0.0) : lightOf(p, channel);
    gl_Position = hidden ? outOfView : ndc(ribbonCorner(p, channel));
}
