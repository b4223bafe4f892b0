# Writes the frames of the ending movie as SVG files.
#   awk -v out=DIR -v fps=25 -v frames=175 -v bursts="0.9 1.5 ..." -f frames.awk
# A dusk field, a wolf who lifts his basket of eggs over his head, a rabbit
# hopping beside him, fireworks, confetti and a big golden "1000!".
# Everything is a function of the frame time, so any frame can be redrawn
# alone, and the only randomness is a fixed-seed generator.

function clamp(x, lo, hi) { return x < lo ? lo : (x > hi ? hi : x) }
function smooth(a, b, x,   u) { u = clamp((x - a) / (b - a), 0, 1); return u * u * (3 - 2 * u) }
function back_out(u,   c) { u = clamp(u, 0, 1); c = 1.9; u -= 1; return 1 + (c + 1) * u * u * u + c * u * u }
function rnd() { seed = (seed * 16807) % 2147483647; return seed / 2147483647 }
function n(x) { return sprintf("%.1f", x) }

function sky(   i, s, tw) {
  s = "<defs>" \
    "<linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'>" \
    "<stop offset='0' stop-color='#162251'/><stop offset='0.55' stop-color='#4b2f7a'/>" \
    "<stop offset='1' stop-color='#e0795a'/></linearGradient>" \
    "<linearGradient id='gold' x1='0' y1='0' x2='0' y2='1'>" \
    "<stop offset='0' stop-color='#fff6b0'/><stop offset='0.5' stop-color='#ffc61f'/>" \
    "<stop offset='1' stop-color='#f08400'/></linearGradient>" \
    "<radialGradient id='glow'><stop offset='0' stop-color='#fff2a8' stop-opacity='0.8'/>" \
    "<stop offset='1' stop-color='#fff2a8' stop-opacity='0'/></radialGradient>" \
    "</defs><rect width='960' height='540' fill='url(#sky)'/>"
  for (i = 0; i < NSTAR; i++) {
    tw = 0.45 + 0.45 * sin(t * 3.1 + star_ph[i])
    s = s "<circle cx='" n(star_x[i]) "' cy='" n(star_y[i]) "' r='" n(star_r[i]) \
      "' fill='#fffbe0' opacity='" n(tw) "'/>"
  }
  return s
}

function land() {
  return "<path d='M0 372 Q 240 300 480 352 T 960 330 L 960 540 L 0 540 Z' fill='#2f6b46' stroke='#1d3f2c' stroke-width='5'/>" \
    "<g transform='translate(470 318)' stroke='#1d3f2c' stroke-width='4' stroke-linejoin='round'>" \
    "<path d='M -46 0 L 0 -40 L 46 0 Z' fill='#a5473d'/>" \
    "<rect x='-38' y='0' width='76' height='44' fill='#d98b4f'/>" \
    "<path d='M -10 44 L -10 20 Q 0 10 10 20 L 10 44 Z' fill='#5a3222'/></g>" \
    "<path d='M0 462 Q 480 432 960 466 L 960 540 L 0 540 Z' fill='#4e9a52' stroke='#2b5a33' stroke-width='6'/>"
}

# One firework: rises for 0.35 s, bursts at time bt, fades over 1.3 s.
function firework(bt, x, y, col,   s, dt, u, k, r, a, px, py, op) {
  s = ""
  if (t >= bt - 0.35 && t < bt) {
    u = (t - (bt - 0.35)) / 0.35
    py = 470 + (y - 470) * (1 - (1 - u) * (1 - u))
    s = "<circle cx='" n(x) "' cy='" n(py) "' r='4' fill='#fff3c4'/>" \
      "<line x1='" n(x) "' y1='" n(py) "' x2='" n(x) "' y2='" n(py + 30) \
      "' stroke='#fff3c4' stroke-width='2' opacity='0.6'/>"
  } else if (t >= bt && t < bt + 1.3) {
    dt = t - bt
    r = 130 * (1 - exp(-3.2 * dt))
    op = 1 - dt / 1.3
    if (dt < 0.12)
      s = "<circle cx='" n(x) "' cy='" n(y) "' r='" n(40 * (1 - dt / 0.12) + 8) "' fill='#fffbe8' opacity='0.85'/>"
    for (k = 0; k < 16; k++) {
      a = k * 6.2832 / 16
      px = x + r * cos(a)
      py = y + r * sin(a) + 45 * dt * dt
      s = s "<circle cx='" n(px) "' cy='" n(py) "' r='" n(5.5 - 2 * dt) "' fill='" col "' opacity='" n(op) "'/>"
      s = s "<circle cx='" n(x + 0.6 * r * cos(a + 0.2)) "' cy='" n(y + 0.6 * r * sin(a + 0.2) + 45 * dt * dt) \
        "' r='3' fill='#fff6d6' opacity='" n(op * 0.8) "'/>"
    }
  }
  return s
}

function fireworks(   i, s) {
  s = ""
  for (i = 0; i < NFW; i++) s = s firework(fw_t[i], fw_x[i], fw_y[i], fw_c[i])
  return s
}

function basket(bx, by,   s) {
  s = "<g stroke='#2a2430' stroke-width='4'>"
  s = s "<ellipse cx='" n(bx - 34) "' cy='" n(by - 30) "' rx='15' ry='19' fill='#fff8e8'/>"
  s = s "<ellipse cx='" n(bx + 34) "' cy='" n(by - 28) "' rx='15' ry='19' fill='#fff8e8'/>"
  s = s "<ellipse cx='" n(bx - 12) "' cy='" n(by - 40) "' rx='15' ry='19' fill='#fff8e8'/>"
  s = s "<ellipse cx='" n(bx + 14) "' cy='" n(by - 38) "' rx='15' ry='19' fill='#fff1d6'/>"
  s = s "<ellipse cx='" n(bx + 1) "' cy='" n(by - 58) "' rx='15' ry='19' fill='#fff8e8'/>"
  s = s "<path d='M " n(bx - 62) " " n(by - 22) " L " n(bx + 62) " " n(by - 22) " L " n(bx + 46) " " n(by + 36) \
    " L " n(bx - 46) " " n(by + 36) " Z' fill='#c98a3c' stroke-linejoin='round'/>"
  s = s "<path d='M " n(bx - 54) " " n(by) " L " n(bx + 54) " " n(by) " M " n(bx - 49) " " n(by + 18) " L " n(bx + 49) " " n(by + 18) \
    "' stroke='#8e5a22' stroke-width='4' fill='none'/>"
  s = s "<rect x='" n(bx - 66) "' y='" n(by - 28) "' width='132' height='14' rx='7' fill='#a86a2a'/>"
  return s "</g>"
}

function arm(sx, sy, hx, hy, ex, ey) {
  return "<path d='M " n(sx) " " n(sy) " Q " n(ex) " " n(ey) " " n(hx) " " n(hy) \
    "' fill='none' stroke='#2a2430' stroke-width='30' stroke-linecap='round'/>" \
    "<path d='M " n(sx) " " n(sy) " Q " n(ex) " " n(ey) " " n(hx) " " n(hy) \
    "' fill='none' stroke='#8d96a6' stroke-width='20' stroke-linecap='round'/>" \
    "<circle cx='" n(hx) "' cy='" n(hy) "' r='15' fill='#8d96a6' stroke='#2a2430' stroke-width='5'/>"
}

function wolf(   g, s, lift, hop, bx, by, wag, cheer, held) {
  cheer = smooth(1.45, 1.9, t)
  hop = t > 1.9 ? -36 * (sin(3.1416 * (t - 1.9) * 2.2) ^ 2) : -4 * sin(t * 4)
  lift = cheer
  bx = 20 - 10 * lift
  by = -120 - 265 * lift
  wag = 12 * sin(t * 9)
  g = "<g transform='translate(215 " n(486 + hop) ") scale(0.85)' stroke='#2a2430' stroke-width='5' stroke-linejoin='round'>"
  s = "<g transform='rotate(" n(wag) " -50 -110)'><path d='M -50 -100 C -120 -110 -150 -175 -118 -215 C -104 -170 -84 -150 -42 -138 Z' fill='#7d8594'/>" \
    "<path d='M -118 -215 C -112 -195 -104 -182 -92 -172 L -106 -168 C -118 -182 -124 -198 -118 -215 Z' fill='#e6e0d2'/></g>"
  s = s "<rect x='-44' y='-84' width='30' height='80' rx='12' fill='#6f7786'/><rect x='14' y='-84' width='30' height='80' rx='12' fill='#6f7786'/>"
  s = s "<ellipse cx='-32' cy='-6' rx='30' ry='13' fill='#3b3440'/><ellipse cx='36' cy='-6' rx='30' ry='13' fill='#3b3440'/>"
  s = s "<ellipse cx='0' cy='-142' rx='64' ry='80' fill='#8d96a6'/><ellipse cx='8' cy='-128' rx='38' ry='52' fill='#e6e0d2' stroke-width='3'/>"
  s = s "<path d='M -46 -212 Q 0 -190 50 -212 L 52 -195 Q 0 -170 -48 -195 Z' fill='#d93b3b'/>" \
    "<path d='M 16 -198 L 38 -158 L 20 -152 L 4 -194 Z' fill='#d93b3b'/>"
  s = s "<path d='M -40 -282 L -50 -338 L -8 -298 Z' fill='#8d96a6'/><path d='M -38 -290 L -44 -322 L -20 -300 Z' fill='#c99a9a' stroke-width='2'/>"
  s = s "<path d='M 14 -298 L 40 -340 L 50 -284 Z' fill='#8d96a6'/><path d='M 24 -298 L 38 -324 L 42 -292 Z' fill='#c99a9a' stroke-width='2'/>"
  s = s "<ellipse cx='5' cy='-256' rx='54' ry='47' fill='#8d96a6'/>"
  s = s "<path d='M -44 -240 Q -58 -226 -40 -222 Q -48 -212 -30 -214' fill='#e6e0d2' stroke-width='3'/>"
  s = s "<ellipse cx='50' cy='-240' rx='42' ry='25' fill='#e6e0d2'/><ellipse cx='88' cy='-250' rx='12' ry='10' fill='#2a2430'/>"
  s = s "<ellipse cx='-8' cy='-272' rx='13' ry='17' fill='#ffffff'/><ellipse cx='24' cy='-274' rx='12' ry='16' fill='#ffffff'/>"
  s = s "<circle cx='-2' cy='-269' r='6' fill='#2a2430' stroke='none'/><circle cx='30' cy='-271' r='6' fill='#2a2430' stroke='none'/>"
  s = s "<path d='M -22 " n(-292 - 8 * cheer) " L 2 " n(-297 - 8 * cheer) " M 14 " n(-298 - 8 * cheer) " L 36 " n(-294 - 8 * cheer) "' fill='none' stroke-width='5' stroke-linecap='round'/>"
  if (cheer < 0.5)
    s = s "<path d='M 40 -226 Q 62 -212 86 -230' fill='none' stroke-linecap='round'/>"
  else
    s = s "<path d='M 38 -228 Q 64 -190 88 -232 Q 62 -220 38 -228 Z' fill='#7a1f2b'/><path d='M 52 -212 Q 62 -204 72 -212' fill='#e86a7a' stroke-width='2'/>"
  held = arm(-52, -178, bx - 58, by - 12, -110 - 50 * lift, by + 40 + 60 * (1 - lift)) \
    arm(52, -178, bx + 58, by - 12, 110 + 60 * lift, by + 40 + 60 * (1 - lift)) basket(bx, by)
  # Held up high, the basket and arms go behind the figure so the face stays clear.
  if (lift > 0.5) return g held s "</g>"
  return g s held "</g>"
}

function rabbit(   s, hop, ew, wave, hx, hy, cheer) {
  cheer = smooth(1.5, 1.8, t)
  hop = t > 1.6 ? -52 * (sin(3.1416 * (t - 1.6) * 2.6) ^ 2) : 0
  ew = 8 * sin(t * 7)
  wave = cheer * (0.5 + 0.5 * sin(t * 11))
  s = "<g transform='translate(735 " n(486 + hop) ") scale(0.9)' stroke='#2a2430' stroke-width='5' stroke-linejoin='round'>"
  s = s "<circle cx='44' cy='-52' r='17' fill='#f3e6d0'/>"
  s = s "<ellipse cx='-28' cy='-10' rx='32' ry='13' fill='#f3e6d0'/><ellipse cx='26' cy='-10' rx='30' ry='13' fill='#f3e6d0'/>"
  s = s "<ellipse cx='0' cy='-76' rx='46' ry='62' fill='#c8955f'/><ellipse cx='-6' cy='-70' rx='28' ry='42' fill='#f3e6d0' stroke-width='3'/>"
  s = s "<path d='M 34 -108 Q 64 -80 50 -58' fill='none' stroke='#2a2430' stroke-width='22' stroke-linecap='round'/>" \
    "<path d='M 34 -108 Q 64 -80 50 -58' fill='none' stroke='#c8955f' stroke-width='13' stroke-linecap='round'/>"
  hx = -40 - 40 * cheer - 14 * wave
  hy = -84 - 90 * cheer + 10 * wave
  s = s "<path d='M -34 -110 Q " n(-70 - 10 * cheer) " " n(-100 - 20 * cheer) " " n(hx) " " n(hy) "' fill='none' stroke='#2a2430' stroke-width='22' stroke-linecap='round'/>" \
    "<path d='M -34 -110 Q " n(-70 - 10 * cheer) " " n(-100 - 20 * cheer) " " n(hx) " " n(hy) "' fill='none' stroke='#c8955f' stroke-width='13' stroke-linecap='round'/>" \
    "<circle cx='" n(hx) "' cy='" n(hy) "' r='10' fill='#f3e6d0' stroke-width='4'/>"
  s = s "<path d='M -22 -136 L 0 -126 L -22 -116 Z M 22 -136 L 0 -126 L 22 -116 Z' fill='#ffcf3a' stroke-width='3'/><circle cx='0' cy='-126' r='5' fill='#f0a020' stroke-width='3'/>"
  s = s "<g transform='rotate(" n(ew - 6) " -14 -196)'><ellipse cx='-16' cy='-246' rx='14' ry='50' fill='#c8955f'/><ellipse cx='-16' cy='-244' rx='6' ry='36' fill='#f2a7b4' stroke='none'/></g>"
  s = s "<g transform='rotate(" n(12 - ew) " 14 -196)'><ellipse cx='16' cy='-248' rx='14' ry='50' fill='#c8955f'/><ellipse cx='16' cy='-246' rx='6' ry='36' fill='#f2a7b4' stroke='none'/></g>"
  s = s "<circle cx='0' cy='-166' r='43' fill='#c8955f'/>"
  s = s "<ellipse cx='-16' cy='-178' rx='10' ry='13' fill='#ffffff' stroke-width='3'/><ellipse cx='12' cy='-179' rx='10' ry='13' fill='#ffffff' stroke-width='3'/>"
  s = s "<circle cx='-19' cy='-176' r='5' fill='#2a2430' stroke='none'/><circle cx='9' cy='-177' r='5' fill='#2a2430' stroke='none'/>"
  s = s "<circle cx='-30' cy='-150' r='8' fill='#f2a7b4' stroke='none' opacity='0.6'/><circle cx='20' cy='-150' r='8' fill='#f2a7b4' stroke='none' opacity='0.6'/>"
  s = s "<ellipse cx='-5' cy='-158' rx='8' ry='6' fill='#e8707f' stroke-width='3'/>"
  s = s "<rect x='-12' y='-147' width='13' height='12' rx='2' fill='#ffffff' stroke-width='3'/>"
  s = s "<path d='M -24 -148 Q -5 " n(-136 + 6 * cheer) " 14 -148' fill='none' stroke-width='4' stroke-linecap='round'/>"
  s = s "<path d='M -36 -160 L -62 -166 M -36 -154 L -62 -150 M 24 -160 L 50 -166 M 24 -154 L 50 -150' stroke-width='2' fill='none'/>"
  return s "</g>"
}

# Chunky golden digits drawn as shapes, so the movie needs no font.
function glyph_paths(   s) {
  s = "<path d='M -201 -34 L -173 -60 L -157 -60 L -157 60 L -181 60 L -181 -24 L -193 -14 Z'/>"
  s = s "<path d='M 167 -60 L 195 -60 L 189 26 L 173 26 Z'/><circle cx='181' cy='47' r='13'/>"
  return s
}
function zeros(w, col,   s, k) {
  s = ""
  for (k = 0; k < 3; k++)
    s = s "<ellipse cx='" n(-98 + k * 102) "' cy='0' rx='34' ry='48' fill='none' stroke='" col "' stroke-width='" w "'/>"
  return s
}
function thousand(   s, u, sc, rot, k, a) {
  if (t < 1.5) return ""
  u = (t - 1.5) / 0.5
  sc = back_out(u) * (1 + (t > 2 ? 0.05 * sin(6.2832 * 1.4 * (t - 2)) : 0))
  rot = -6 * (1 - clamp(u, 0, 1))
  s = "<g transform='translate(496 112)'>"
  s = s "<circle r='" n(230 * clamp(u, 0, 1)) "' fill='url(#glow)'/>"
  s = s "<g opacity='" n(0.28 * clamp(u, 0, 1)) "' transform='rotate(" n((t - 1.5) * 20) ")' fill='#ffe58a'>"
  for (k = 0; k < 14; k++) {
    a = k * 6.2832 / 14
    s = s "<path d='M 0 0 L " n(330 * cos(a - 0.09)) " " n(330 * sin(a - 0.09)) " L " n(330 * cos(a + 0.09)) " " n(330 * sin(a + 0.09)) " Z'/>"
  }
  s = s "</g><g transform='rotate(" n(rot) ") scale(" sprintf("%.3f", sc * 1.05) ")'>"
  s = s "<g transform='translate(7 8)' opacity='0.35' fill='#1a0d00'>" glyph_paths() zeros(30, "#1a0d00") "</g>"
  s = s "<g fill='#3a1d00' stroke='#3a1d00' stroke-width='14' stroke-linejoin='round'>" glyph_paths() "</g>"
  s = s zeros(40, "#3a1d00")
  s = s "<g fill='url(#gold)'>" glyph_paths() "</g>" zeros(26, "url(#gold)")
  s = s "<path d='M -196 -36 L -174 -54' stroke='#fffbe0' stroke-width='5' stroke-linecap='round' opacity='0.8'/>"
  return s "</g></g>"
}

function confetti(   s, i, dt, x, y, a) {
  if (t < 1.5) return ""
  s = ""
  dt = t - 1.5
  for (i = 0; i < NCF; i++) {
    y = cf_y[i] + cf_v[i] * dt
    if (y > 560) continue
    x = cf_x[i] + 22 * sin(dt * cf_w[i] + cf_p[i])
    a = cf_p[i] * 57 + dt * cf_r[i]
    s = s "<rect x='-6' y='-3.5' width='12' height='7' rx='1.5' fill='" cf_c[i] "' transform='translate(" n(x) " " n(y) ") rotate(" n(a) ")'/>"
  }
  return s
}

function fade(   op) {
  op = 1 - smooth(0, 0.5, t) + smooth(6.2, 7.0, t)
  if (op <= 0.001) return ""
  return "<rect width='960' height='540' fill='#000000' opacity='" sprintf("%.3f", clamp(op, 0, 1)) "'/>"
}

BEGIN {
  if (out == "" || fps == "" || frames == "" || bursts == "") { print "frames.awk: set out, fps, frames and bursts" > "/dev/stderr"; exit 2 }
  seed = 20240601
  NSTAR = 28
  for (i = 0; i < NSTAR; i++) { star_x[i] = 20 + rnd() * 920; star_y[i] = 12 + rnd() * 250; star_r[i] = 1.2 + rnd() * 1.8; star_ph[i] = rnd() * 6.28 }
  NFW = split(bursts, fw_t, " ")
  if (NFW > 8) { print "frames.awk: at most 8 bursts" > "/dev/stderr"; exit 2 }
  split("150 800 110 850 330 660 170 820", fw_x, " ")
  split("120 110 180 190 70 60 130 140", fw_y, " ")
  split("#ff5a5a #ffd23a #5ad7ff #ff7ad9 #7dff6a #ffd23a #b48cff #5ad7ff", fw_c, " ")
  for (i = 0; i < NFW; i++) { fw_t[i] = fw_t[i + 1]; fw_x[i] = fw_x[i + 1]; fw_y[i] = fw_y[i + 1]; fw_c[i] = fw_c[i + 1] }
  ncol = split("#ff5a5a #ffd23a #5ad7ff #ff7ad9 #7dff6a #ffffff #ff9a3a", cols, " ")
  NCF = 80
  for (i = 0; i < NCF; i++) {
    cf_x[i] = rnd() * 960; cf_y[i] = -20 - rnd() * 520; cf_v[i] = 90 + rnd() * 90
    cf_w[i] = 2 + rnd() * 3; cf_p[i] = rnd() * 6.28; cf_r[i] = 120 + rnd() * 300
    cf_c[i] = cols[1 + int(rnd() * ncol)]
  }
  for (f = 0; f < frames; f++) {
    t = f / fps
    file = sprintf("%s/f%04d.svg", out, f)
    printf("<svg xmlns='http://www.w3.org/2000/svg' width='960' height='540' viewBox='0 0 960 540'>%s%s%s%s%s%s%s%s</svg>\n",
      sky(), fireworks(), land(), thousand(), wolf(), rabbit(), confetti(), fade()) > file
    close(file)
  }
}
