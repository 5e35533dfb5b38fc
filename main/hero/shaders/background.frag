// The light around the sink. Where there is none, the frame stays see-through.

in vec2 point;
out vec4 colour;

vec3 bloom(vec2 fromSink) {
    float r = length(fromSink * vec2(0.55, 1.0));
    float core = exp(-r / (7.0 + 20.0 * glow)) * 1.3;
    float halo = exp(-r / (26.0 + 60.0 * glow)) * 0.3;
    return vec3(1.0, 0.95, 0.86) * (core + halo);
}

vec3 floorTint() {
    const vec3 teal = vec3(0.05, 0.32, 0.36);
    const vec3 violet = vec3(0.30, 0.14, 0.34);
    vec2 place = point / viewSize;
    return mix(teal, violet, smoothstep(0.2, 0.8, place.x)) * smoothstep(0.25, 1.0, place.y) * 0.4;
}

vec3 rays(vec2 fromSink) {
    float angle = atan(fromSink.x, -fromSink.y);
    float beam = noise1(23.0 * angle + 3.0) * noise1(9.0 * angle - 0.15 * time + 11.0);
    float l = length(fromSink);
    float reach = smoothstep(10.0, 160.0, l) * fadeOut(0.6 * viewSize.y, 1.2 * viewSize.y, l);
    return vec3(0.55, 0.7, 0.9) * beam * beam * reach * 0.14;
}

// One of the soft, flickering discs with a coloured rim that lie in a row beside the sink.
vec3 flare(float i, vec2 fromSink) {
    vec2 centre = vec2((hash1(i + 1.0) - 0.5) * 0.9 * viewSize.x, (hash1(i + 9.0) - 0.6) * 26.0);
    float radii = distance(fromSink, centre) / (7.0 + 12.0 * hash1(i + 20.0));
    float disc = fadeOut(0.55, 1.0, radii);
    float rim = smoothstep(0.5, 0.9, radii) * disc;
    float flicker = 0.5 + 0.5 * sin(time * (1.0 + 0.37 * i) + 2.0 * i);
    vec3 hue = 0.5 + 0.5 * cos(6.2831 * (0.17 * i + vec3(0.0, 0.33, 0.67)));
    return (vec3(1.0, 0.95, 0.9) * 0.07 + hue * rim * 0.12) * disc * flicker;
}

void main() {
    vec2 fromSink = point - sink;
    vec3 light = (bloom(fromSink) + floorTint() + rays(fromSink)) * glow;
    for (int i = 0; i < 7; ++i)
        light += flare(float(i), fromSink) * glow * glow;
    colour = vec4(light, clamp(max(light.r, max(light.g, light.b)), 0.0, 1.0));
}
