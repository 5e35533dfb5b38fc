// A ribbon that is soft at its sides and fades towards its tail. Where the three channels overlap they add to white.

in vec2 ribbon;
in vec4 light;
out vec4 colour;

void main() {
    float alpha = (1.0 - ribbon.x * ribbon.x) * smoothstep(0.0, 0.25, ribbon.y) * light.a;
    colour = vec4(light.rgb, 1.0) * alpha;
}
