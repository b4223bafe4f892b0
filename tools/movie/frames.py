"""Writes the frames of the ending movie as SVG files, drawn from the game's own art.

    python3 frames.py OUT_DIR FPS FRAMES     one SVG a frame, f0000.svg ...
    python3 frames.py --events               the sound cues, "name seconds" a line

The story, without words: in the robot factory the robot double stands smug beside the real
rabbit hung up in a cage as bait; the wolf throws an egg at it, it sparks and falls apart into
cogs, one cog snaps the cage's chain, the rabbit is freed and hops to the wolf, and the two
celebrate at the hen house under fireworks and a golden "1000!".

Everything is a function of the frame time; the only randomness is a fixed-seed generator.
The soundtrack reads its cue times from here (--events), so picture and sound share one clock.
"""
import math
import os
import random
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "../.."))
sys.path.insert(0, os.path.join(ROOT, "tools/field_art"))
import wolf  # noqa: E402  (the wolf's parts, drawn as in the game)
from kit import OUT, G, P, C, E, R, limbq, mirror  # noqa: E402

SPRITES = os.path.join(ROOT, "assets/sprites")
W, H = 1920, 1080
FLOOR = 1010  # soles of everyone on the floor

# --- the timeline (seconds) -----------------------------------------------------------------
THROW = 0.85        # the egg leaves the wolf's paw
SPLAT = 1.25        # ... and hits the robot's visor
BREAK = 2.15        # the robot falls apart
SNAP = 2.55         # a cog snaps the cage's chain
LAND = 2.85         # the cage hits the floor
LID = 2.95          # its top springs off
HOPS = (3.05, 3.45)  # the rabbit's hops to the wolf
SCENE = 3.9         # the factory gives way to the hen house at dusk
SHOW = 4.15         # the "1000!" springs up and the fanfare plays
BURSTS = (4.25, 4.75, 5.15, 5.6, 6.0, 6.35)
ZAPS = (1.35, 1.55, 1.72, 1.88, 2.02)
END = 7.0


def clamp(x, lo=0.0, hi=1.0):
    return lo if x < lo else hi if x > hi else x


def smooth(a, b, x):
    u = clamp((x - a) / (b - a))
    return u * u * (3 - 2 * u)


def back_out(u, c=1.9):
    u = clamp(u) - 1
    return 1 + (c + 1) * u ** 3 + c * u * u


def n(x):
    return f"{x:.1f}"


# --- the game's sprite files, nested ----------------------------------------------------------

def _read(rel):
    with open(os.path.join(SPRITES, rel)) as f:
        return f.read()


def prefixed(text, pre):
    """A sprite's SVG with its ids made unique, so two sprites' gradients never collide."""
    text = re.sub(r'\bid="([^"]+)"', rf'id="{pre}\1"', text)
    text = re.sub(r"url\(#([^)]+)\)", rf"url(#{pre}\1)", text)
    return re.sub(r'href="#([^"]+)"', rf'href="#{pre}\1"', text)


def nested(rel, pre):
    """The sprite as a nested <svg> at the origin of the current user space."""
    text = prefixed(_read(rel), pre)
    return re.sub(r"<\?xml[^>]*>", "", text).strip()


BG_FACTORY = nested("field/level5/background.svg", "bg5")
BG_GARDEN = nested("field/level2/background.svg", "bg2")
ROBO_SVG = "field/common/robo_rabbit.svg"

# The full-body rabbit of the splash screen: its figure group and its fur gradient.
SVGNS = "{http://www.w3.org/2000/svg}"
ET.register_namespace("", SVGNS[1:-1])
_SPLASH = ET.parse(os.path.join(SPRITES, "menu/splash.svg")).getroot()
BUN_DEFS = prefixed(ET.tostring(_SPLASH.find(f".//{SVGNS}linearGradient[@id='bun']")).decode(), "r_")
_RABBIT_GROUP = next(g for g in _SPLASH if g.tag == f"{SVGNS}g" and "url(#bun)" in ET.tostring(g).decode())
RABBIT_PARTS = [prefixed(ET.tostring(c).decode(), "r_") for c in _RABBIT_GROUP]
RAISED_ARM = "M-62 -180 C-110 -200 -130 -250 -110 -290"
GRIN = "M-10 -286 C0 -276 8 -278 14 -290 C20 -278 30 -276 40 -286"
# The movie moves these two strokes; fail loudly rather than draw a stiff rabbit if they change.
if not any(RAISED_ARM in p for p in RABBIT_PARTS) or not any(GRIN in p for p in RABBIT_PARTS):
    sys.exit("frames.py: the splash rabbit's raised arm or grin changed; update RAISED_ARM and GRIN")


def rabbit(x, y, scale, arm_deg, worried=False, squash=1.0):
    """The splash rabbit with its feet at (x, y); arm_deg swings the raised arm about the
    shoulder (0 = as on the splash), worried turns the grin into a frown."""
    body = []
    for part in RABBIT_PARTS:
        if RAISED_ARM in part:
            part = f'<g transform="rotate({n(arm_deg)} -62 -180)">{part}</g>'
        elif worried and GRIN in part:
            part = part.replace(GRIN, "M-8 -278 C2 -292 26 -292 38 -278")
        body.append(part)
    return G("".join(body), f"translate({n(x)} {n(y)}) scale({scale * (2 - squash):.3f} {scale * squash:.3f})")


# --- the wolf, from the game's own parts -----------------------------------------------------
WOLF_S = 0.95
WOLF_X = 540  # the middle of his canvas, which faces right (the game's left pose mirrored)


def egg(x, y, rot=0, s=1.0):
    return G(E(0, 0, 20, 26, "#fff8e8", OUT, 5) + E(-6, -9, 5, 8, "#ffffff", "none"),
             f"translate({n(x)} {n(y)}) rotate({n(rot)}) scale({s:.2f})")


def wolf_pose(far_paw, near_paw, basket_at, tilt, eggs=3, hold=None, near_ctrl=None):
    """One pose on the wolf's 900x620 canvas, facing left as the game draws it; the paws are
    canvas points the arms reach for, the basket's mouth sits at basket_at."""
    def arm(sx, sy, px, py, bend, ctrl=None):
        mx, my = (sx + px) / 2, (sy + py) / 2
        dx, dy = px - sx, py - sy
        cx, cy = ctrl or (mx - dy * bend, my + dx * bend)
        return f"M{sx} {sy} Q{cx:.0f} {cy:.0f} {px:.0f} {py:.0f}"
    b = limbq(arm(468, 292, *far_paw, -0.35), 24, wolf.FUR_D) + wolf.paw(*far_paw, 14)
    b += wolf.tail() + wolf.legs() + wolf.torso()
    b += G(wolf.head(), f"rotate({tilt:.1f} 452 258) translate(452 258) scale(1.12) translate(-452 -258)")
    if basket_at:
        bx, by = basket_at
        for k in range(eggs):
            b += egg(bx - 34 + 34 * k, by - 8 - (8 if k == 1 else 0), -15 + 15 * k)
        b += wolf.basket(bx, by)
    if hold:
        b += egg(*hold)
    b += limbq(arm(412, 292, *near_paw, 0.3, near_ctrl), 26, wolf.FUR) + wolf.paw(*near_paw)
    return b


def wolf_canvas_to_screen(px, py, lift=0.0):
    return WOLF_X + WOLF_S * (450 - px), FLOOR - lift + WOLF_S * (py - 604)


def wolf_at(t):
    """The wolf's pose at time t, placed and facing right; also where his throwing paw is."""
    lift, ctrl = 0.0, None
    if t < 0.45:                                   # holds the basket, eyeing the robot
        far, near, bsk, tilt, hold = (270, 340), (396, 344), (332, 334), -4, None
    elif t < THROW:                                # winds up with an egg
        u = smooth(0.45, THROW - 0.05, t)
        far, bsk, tilt = (270, 340), (332, 334), -4 + 10 * u
        near = (396 + 194 * u, 344 - 214 * u)
        hold = (near[0], near[1] - 18)
    elif t < SCENE:                                # the throw, then watching
        u = smooth(THROW, THROW + 0.12, t)
        far, bsk, tilt, hold = (270, 340), (332, 334), 6 - 12 * u, None
        near = (590 - 364 * u, 130 + 104 * u)
        back = smooth(SPLAT + 0.25, SPLAT + 0.55, t)   # and back to the basket
        near = (near[0] + (396 - near[0]) * back, near[1] + (344 - near[1]) * back)
        tilt += (-4 - tilt) * back
        if t > BREAK:                              # ...then a little jump of glee
            lift = 40 * abs(math.sin(math.pi * clamp((t - BREAK - 0.1) / 0.4))) if t < BREAK + 0.5 else 0
    else:                                          # the basket up over his head, bouncing
        u = smooth(SCENE, SCENE + 0.3, t)
        far = (270 + 170 * u, 340 - 290 * u)       # the basket on one paw over his head
        near = (396 - 156 * u, 344 - 234 * u)      # the other fist up before his snout
        ctrl = (412 - 162 * u, 318 - 18 * u)
        bsk = (332 + 108 * u, 334 - 354 * u)
        tilt = -4 + 12 * u
        hold = None
        beat = max(0.0, t - SHOW)
        lift = 36 * abs(math.sin(math.pi * beat / 0.5)) * u
    body = wolf_pose(far, near, bsk, tilt, hold=hold, near_ctrl=ctrl)
    x0 = WOLF_X - WOLF_S * 450
    y0 = FLOOR - lift - WOLF_S * 604
    shadow = E(WOLF_X, FLOOR + 6, 170 - lift * 0.8, 20, "#000000", "none", extra='opacity="0.2"')
    svg = shadow + G(mirror(body, 900), f"translate({n(x0)} {n(y0)}) scale({WOLF_S})")
    return svg, wolf_canvas_to_screen(590, 130 - 18, lift)


# --- the robot double -------------------------------------------------------------------------
ROBO_X, ROBO_S = 1240, 1.45   # the middle of its feet; its bust is the game's 220x300 sprite
LEG_H = 96


def robo_pieces():
    """Head, chest and legs as separate pieces of the game's sprite, so they can fly apart."""
    head = G(nested(ROBO_SVG, "rh_"), extra='clip-path="url(#cliphead)"')
    chest = G(nested(ROBO_SVG, "rc_"), extra='clip-path="url(#clipchest)"')
    legs = ""
    for lx in (78, 124):
        legs += R(lx, 282, 20, LEG_H - 16, "#aab5c1", OUT, 5, rx=8)
        legs += E(lx + 8, 282 + LEG_H - 12, 26, 13, "#6f7b89", OUT, 5)
    return head, chest, legs


ROBO_HEAD, ROBO_CHEST, ROBO_LEGS = robo_pieces()
ROBO_CLIPS = ('<clipPath id="cliphead"><rect x="0" y="0" width="220" height="197"/></clipPath>'
              '<clipPath id="clipchest"><rect x="0" y="197" width="220" height="103"/></clipPath>')
# Bust point -> screen: the feet (bust y 300 + LEG_H) on the floor.
def robo_xy(bx, by):
    return ROBO_X + ROBO_S * (bx - 110), FLOOR + ROBO_S * (by - 300 - LEG_H)


def spark(x, y, r, col="#ffe04a"):
    pts = []
    for k in range(16):
        a = k * math.pi / 8
        rr = r if k % 2 == 0 else r * 0.4
        pts.append(f"{x + rr * math.cos(a):.1f} {y + rr * math.sin(a):.1f}")
    return P("M" + " L".join(pts) + " Z", col, OUT, 3) + C(x, y, r * 0.25, "#ffffff", "none")


def bolt(x, y, s, rot):
    return G(P("M0 0 L14 -22 L6 -22 L18 -44 L-4 -14 L6 -14 Z", "#bff3ff", "#1a5fd1", 4),
             f"translate({n(x)} {n(y)}) rotate({n(rot)}) scale({s:.2f})")


def cog(r, teeth, fill, hole="#3a414c"):
    pts = []
    for k in range(teeth * 4):
        a = k * 2 * math.pi / (teeth * 4)
        rr = r if k % 4 in (1, 2) else r * 0.78
        pts.append(f"{rr * math.cos(a):.1f} {rr * math.sin(a):.1f}")
    return P("M" + " L".join(pts) + " Z", fill, OUT, 4) + C(0, 0, r * 0.3, hole, OUT, 3)


def fly(x0, y0, vx, vy, dt, floor, bounce=0.4, g=2600.0):
    """A thrown thing after dt seconds: a parabola with damped bounces on the floor; also how
    many times it has bounced, and whether it rests."""
    x, y, step, hits = x0, y0, 1 / 200, 0
    for _ in range(int(dt / step)):
        vy += g * step
        x += vx * step
        y += vy * step
        if y > floor and vy > 0:
            y = floor
            hits += 1
            vy *= -bounce
            vx *= 0.6
            if abs(vy) < 120:
                vy = 0.0
                g = 0.0
    return x, y, hits


rng = random.Random(20261225)
COGS = []
for i in range(12):
    a = -math.pi * (0.1 + 0.8 * i / 11)
    spd = 380 + rng.random() * 420
    COGS.append(dict(vx=spd * math.cos(a) * 1.1, vy=spd * math.sin(a) - 500, r=24 + rng.random() * 26,
                     teeth=8 + i % 4, fill=("#c9a23a", "#aab5c1", "#8a939f", "#e0b84a")[i % 4],
                     spin=(1 if i % 2 else -1) * (300 + rng.random() * 500)))
# The cog that snaps the chain: flies up and right from the robot's neck to the chain.
CAGE_X, CAGE_TOP, CAGE_BOT = 1640, 250, 660
CHAIN_HIT = (CAGE_X, 190)


def cog_bounces():
    """When the cogs first hit the floor (the soundtrack clinks on them)."""
    out = []
    nx, ny = robo_xy(110, 200)
    for c in COGS:
        prev = 0
        for k in range(1, 300):
            dt = k / 100
            hits = fly(nx, ny, c["vx"], c["vy"], dt, FLOOR - c["r"])[2]
            if hits > prev:
                out.append(round(BREAK + dt, 2))
                prev = hits
            if hits >= 2 or BREAK + dt > SCENE:
                break
    return sorted(out)[:10]


def robot(t):
    if t >= BREAK:
        return robot_broken(t)
    jx = jy = 0.0
    sparks = ""
    if t > SPLAT:                                  # shaken by the short circuit
        k = int(t * 50)
        jx, jy = ((k * 7919) % 13 - 6) * 1.4, ((k * 104729) % 11 - 5) * 1.0
        for i, z in enumerate(ZAPS):
            if z <= t < z + 0.14:
                sx, sy = robo_xy((40, 190, 110, 60, 170)[i], (110, 60, 196, 190, 120)[i])
                sparks += spark(sx, sy, 70 - 200 * (t - z)) + bolt(sx + 40, sy - 10, 2.0, 30 * i)
                sparks += bolt(sx - 50, sy + 20, 1.6, 200 + 30 * i)
    x0, y0 = robo_xy(0, 0)
    tf = f"translate({n(x0 + jx)} {n(y0 + jy)}) scale({ROBO_S})"
    splat = ""
    if t >= SPLAT:                                 # yolk on the visor
        u = back_out((t - SPLAT) / 0.15)
        splat = G(P("M-40 -6 C-30 -26 -8 -18 0 -30 C8 -18 30 -28 40 -8 C52 4 30 20 20 14 "
                    "C10 28 -12 22 -16 14 C-34 22 -54 8 -40 -6 Z", "#fff8e8", OUT, 4)
                  + C(4, -2, 13, "#ffc21a", OUT, 3), f"translate(110 134) scale({u:.2f})")
    flicker = ""
    if t > SPLAT and int(t * 12) % 2 == 0:         # the eyes flash red
        flicker = R(74, 124, 28, 12, "#ff3a2a", "none", rx=6) + R(118, 124, 28, 12, "#ff3a2a", "none", rx=6)
    smoke = ""
    if t > SPLAT + 0.2:
        for k in range(3):
            age = (t - SPLAT - 0.2 - k * 0.22) % 0.66
            if t - SPLAT - 0.2 - k * 0.22 > 0:
                sx, sy = robo_xy(60 + 50 * k, 40 - 260 * age)
                smoke += C(sx, sy, 18 + 50 * age, "#9aa0a8", OUT, 3,
                           f'fill-opacity="{0.8 - age:.2f}" stroke-opacity="{0.5 - age * 0.6:.2f}"')
    shadow = E(ROBO_X, FLOOR + 6, 120, 16, "#000000", "none", extra='opacity="0.25"')
    body = ROBO_LEGS + ROBO_CHEST + ROBO_HEAD + flicker + splat
    return shadow + G(body, tf) + smoke + sparks


def robot_broken(t):
    dt = t - BREAK
    out = ""
    # the legs topple where they stood
    lx, ly = robo_xy(110, 300 + LEG_H)
    out += G(G(ROBO_LEGS, f"translate(-110 {-300 - LEG_H})"),
             f"translate({n(lx)} {n(ly)}) rotate({n(-70 * smooth(0, 0.35, dt))}) scale({ROBO_S})")
    # the chest drops and tips over
    cx, cy = robo_xy(110, 250)
    x, y, _ = fly(cx, cy, 160, -300, dt, FLOOR - 60)
    out += G(G(ROBO_CHEST, "translate(-110 -250)"),
             f"translate({n(x)} {n(y)}) rotate({n(min(85.0, 260 * dt))}) scale({ROBO_S})")
    # the head pops up, spins and rolls
    hx, hy = robo_xy(110, 140)
    x, y, _ = fly(hx, hy, -260, -1100, dt, FLOOR - 90, bounce=0.35)
    out += G(G(ROBO_HEAD, "translate(-110 -140)"),
             f"translate({n(x)} {n(y)}) rotate({n(-320 * min(dt, 0.9))}) scale({ROBO_S})")
    # cogs burst from the neck
    nx, ny = robo_xy(110, 200)
    for c in COGS:
        x, y, _ = fly(nx, ny, c["vx"], c["vy"], dt, FLOOR - c["r"])
        out += G(cog(c["r"], c["teeth"], c["fill"]), f"translate({n(x)} {n(y)}) rotate({n(c['spin'] * min(dt, 1.2))})")
    # the cog that snaps the chain
    if dt < SNAP - BREAK:
        u = dt / (SNAP - BREAK)
        x = nx + (CHAIN_HIT[0] - nx) * u
        y = ny + (CHAIN_HIT[1] - ny) * u - 260 * math.sin(math.pi * u)
        out += G(cog(30, 10, "#e0b84a"), f"translate({n(x)} {n(y)}) rotate({n(900 * dt)})")
    else:
        x, y, _ = fly(CHAIN_HIT[0], CHAIN_HIT[1], -200, -200, t - SNAP, FLOOR - 30)
        out += G(cog(30, 10, "#e0b84a"), f"translate({n(x)} {n(y)}) rotate({n(900 * dt)})")
    # a flash and a puff at the break
    if dt < 0.35:
        bx, by = robo_xy(110, 200)
        out += C(bx, by, 60 + 500 * dt, "#fff6d0", "none", extra=f'opacity="{0.9 * (1 - dt / 0.35):.2f}"')
        out += spark(bx, by, 120 * (1 - dt / 0.35) + 20)
    return out


# --- the cage ---------------------------------------------------------------------------------

def cage(t):
    drop = 0.0
    if t >= SNAP:
        u = clamp((t - SNAP) / (LAND - SNAP))
        drop = (FLOOR - CAGE_BOT) * u * u
    bot = CAGE_BOT + drop
    top = CAGE_TOP + drop
    sway = 0.0 if t >= SNAP else 5 * math.sin(t * 2.4)
    out = ""
    if t < SNAP:                                   # the chain up to the ceiling
        out += P(f"M{CAGE_X} 20 L{CAGE_X} {top - 40}", "none", OUT, 16) + P(
            f"M{CAGE_X} 20 L{CAGE_X} {top - 40}", "none", "#aab5c1", 8, 'stroke-dasharray="18 8"')
    else:                                          # its broken end, swinging
        sw = 14 * math.sin((t - SNAP) * 9) * math.exp(-(t - SNAP) * 2)
        out += G(P(f"M{CAGE_X} 20 L{CAGE_X} 170", "none", OUT, 16) + P(f"M{CAGE_X} 20 L{CAGE_X} 170", "none",
                 "#aab5c1", 8, 'stroke-dasharray="18 8"'), f"rotate({sw:.1f} {CAGE_X} 20)")
        if t < SNAP + 0.25:
            out += spark(CAGE_X, 190, 60 * (1 - (t - SNAP) / 0.25) + 10)
    squash = 1.0
    if LAND <= t < LAND + 0.15:
        squash = 1 - 0.08 * math.sin(math.pi * (t - LAND) / 0.15)
    # the rabbit inside until he jumps out
    inside = t < LID + 0.05
    rab = ""
    if inside:
        shake = 3 * math.sin(t * 40) if t < SNAP else 0
        rab = rabbit(CAGE_X + shake, bot - 16, 0.6, 150 + 20 * math.sin(t * 7), worried=True)
    w2 = 150
    base = R(CAGE_X - w2 - 10, bot - 24, 2 * w2 + 20, 28, "#8a5a3b", OUT, 6, rx=8)
    bars = ""
    for k in range(11):
        x = CAGE_X - w2 + k * (2 * w2) / 10
        bars += P(f"M{x:.0f} {bot - 20} L{x:.0f} {top + 60}", "none", OUT, 12) + P(
            f"M{x:.0f} {bot - 20} L{x:.0f} {top + 60}", "none", "#e0b84a", 5)
    lid = P(f"M{CAGE_X - w2 - 6} {top + 64} C{CAGE_X - w2} {top - 20} {CAGE_X + w2} {top - 20} "
            f"{CAGE_X + w2 + 6} {top + 64} Z", "#c9a23a", OUT, 6)
    lid += C(CAGE_X, top - 8, 16, "#e0b84a", OUT, 5) + R(CAGE_X - w2 - 8, top + 54, 2 * w2 + 16, 18, "#e0b84a", OUT, 5, rx=6)
    cage_g = rab + base
    if t < LID:
        cage_g += bars + lid
    else:                                          # the bars and top spring off together
        d = t - LID
        x, y, _ = fly(0, 0, 700, -1400, d, 4000)
        cage_g += G(bars + lid, f"translate({n(x)} {n(y)}) rotate({n(200 * d)} {CAGE_X} {top})")
        if d < 0.3:
            cage_g += spark(CAGE_X, top + 40, 90 * (1 - d / 0.3) + 10, "#ffffff")
    shadow = E(CAGE_X, FLOOR + 6, 150 * (0.4 + 0.6 * drop / (FLOOR - CAGE_BOT)), 16, "#000000", "none",
               extra='opacity="0.22"')
    if LAND <= t < LAND + 0.45:                    # dust where it lands
        d = (t - LAND) / 0.45
        for side in (-1, 1):
            for k in range(3):
                shadow += C(CAGE_X + side * (170 + 90 * d + 40 * k), FLOOR - 20 - 30 * d - 22 * k,
                            22 + 30 * d - 4 * k, "#c9c3b8", OUT, 3,
                            f'fill-opacity="{0.85 * (1 - d):.2f}" stroke-opacity="{0.5 * (1 - d):.2f}"')
    cage_g = G(cage_g, f"translate({CAGE_X} {bot}) scale(1 {squash:.3f}) translate({-CAGE_X} {-bot}) "
               f"rotate({sway:.1f} {CAGE_X} {top - 40})")
    return shadow + out + cage_g


# --- the freed rabbit -------------------------------------------------------------------------
RAB_END = 930


def free_rabbit(t):
    if t < LID + 0.05:
        return ""
    if t < HOPS[0]:                                # springs up out of the cage, growing to size
        u = clamp((t - LID - 0.05) / (HOPS[0] - LID - 0.05))
        return rabbit(CAGE_X, FLOOR - 16 - 260 * u, 0.6 + 0.2 * u, -30)
    x, lift, squash, arm = RAB_END, 0.0, 1.0, -30.0
    if t < HOPS[1]:                                # down from the jump, over the scrap
        u = (t - HOPS[0]) / (HOPS[1] - HOPS[0])
        x = CAGE_X + (1330 - CAGE_X) * u
        lift = 260 * (1 - u) ** 2 + 140 * 4 * u * (1 - u)
    elif t < SCENE:                                # one more hop to the wolf's side
        u = (t - HOPS[1]) / (SCENE - HOPS[1])
        x = 1330 + (RAB_END - 1330) * u
        lift = 200 * 4 * u * (1 - u)
    else:                                          # jumps for joy and waves
        beat = t - SHOW
        lift = 120 * abs(math.sin(math.pi * beat / 0.5 + 0.8)) if t > SHOW else 0
        squash = 0.92 if lift < 12 else 1.0
        arm = 25 * math.sin(t * 14)
    shadow = E(x, FLOOR + 6, 100 - lift * 0.3, 14, "#000000", "none", extra='opacity="0.2"')
    return shadow + rabbit(x, FLOOR - lift, 0.8, arm, squash=squash)


# --- the celebration ----------------------------------------------------------------------------
FW_PLACES = ((330, 250, "#ff5a5a"), (1590, 230, "#ffd23a"), (560, 420, "#5ad7ff"),
             (1380, 440, "#ff7ad9"), (230, 520, "#7dff6a"), (1700, 520, "#b48cff"))


def firework(t, bt, x, y, col):
    if bt - 0.35 <= t < bt:
        u = (t - bt + 0.35) / 0.35
        py = 900 + (y - 900) * (1 - (1 - u) ** 2)
        return C(x, py, 7, "#fff3c4", "none") + P(f"M{x} {py:.0f} l0 56", "none", "#fff3c4", 4, 'opacity="0.6"')
    if not bt <= t < bt + 1.3:
        return ""
    dt = t - bt
    r = 330 * (1 - math.exp(-3.2 * dt))
    op = 1 - dt / 1.3
    s = ""
    if dt < 0.12:
        s += C(x, y, 110 * (1 - dt / 0.12) + 20, "#fffbe8", "none", extra='opacity="0.9"')
    for k in range(22):
        a = k * 2 * math.pi / 22
        drop = 90 * dt * dt
        ca, sa = math.cos(a), math.sin(a)
        s += P(f"M{x + 0.72 * r * ca:.0f} {y + 0.72 * r * sa + drop:.0f} L{x + r * ca:.0f} {y + r * sa + drop:.0f}",
               "none", col, 7, f'opacity="{op * 0.7:.2f}"')
        s += C(x + r * ca, y + r * sa + drop, 15 - 6 * dt, col, OUT, 2, f'opacity="{op:.2f}"')
        s += C(x + 0.6 * r * math.cos(a + 0.17), y + 0.6 * r * math.sin(a + 0.17) + drop, 6, "#fff6d6", "none",
               extra=f'opacity="{op * 0.8:.2f}"')
    return s


# Chunky golden digits drawn as shapes, so the movie needs no font.
GLYPHS = ('<path d="M -201 -34 L -173 -60 L -157 -60 L -157 60 L -181 60 L -181 -24 L -193 -14 Z"/>'
          '<path d="M 167 -60 L 195 -60 L 189 26 L 173 26 Z"/><circle cx="181" cy="47" r="13"/>')


def zeros(w, col):
    return "".join(f'<ellipse cx="{-98 + k * 102}" cy="0" rx="34" ry="48" fill="none" stroke="{col}" '
                   f'stroke-width="{w}"/>' for k in range(3))


def thousand(t):
    if t < SHOW:
        return ""
    u = (t - SHOW) / 0.5
    sc = back_out(u) * (1 + (0.05 * math.sin(2 * math.pi * 1.4 * (t - SHOW - 0.5)) if u > 1 else 0))
    rot = -6 * (1 - clamp(u))
    s = f'<g transform="translate(960 250)">'
    s += C(0, 0, 400 * clamp(u), "url(#glow)", "none")
    s += f'<g opacity="{0.16 * clamp(u):.2f}" transform="rotate({(t - SHOW) * 20:.1f})" fill="#ffe58a">'
    for k in range(14):
        a = k * 2 * math.pi / 14
        s += (f'<path d="M0 0 L{520 * math.cos(a - 0.09):.0f} {520 * math.sin(a - 0.09):.0f} '
              f'L{520 * math.cos(a + 0.09):.0f} {520 * math.sin(a + 0.09):.0f} Z"/>')
    s += f'</g><g transform="rotate({rot:.1f}) scale({sc * 2.0:.3f})">'
    s += f'<g transform="translate(7 8)" opacity="0.35" fill="#1a0d00">{GLYPHS}{zeros(30, "#1a0d00")}</g>'
    s += f'<g fill="#3a1d00" stroke="#3a1d00" stroke-width="14" stroke-linejoin="round">{GLYPHS}</g>'
    s += zeros(40, "#3a1d00") + f'<g fill="url(#gold)">{GLYPHS}</g>' + zeros(26, "url(#gold)")
    s += '<path d="M -196 -36 L -174 -54" stroke="#fffbe0" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
    return s + "</g></g>"


CONFETTI_COLS = ("#ff5a5a", "#ffd23a", "#5ad7ff", "#ff7ad9", "#7dff6a", "#ffffff", "#ff9a3a")
CONFETTI = [dict(x=rng.random() * W, y=-40 - rng.random() * 900, v=180 + rng.random() * 180,
                 w=2 + rng.random() * 3, p=rng.random() * 6.28, r=120 + rng.random() * 300,
                 c=rng.choice(CONFETTI_COLS)) for _ in range(110)]


def confetti(t):
    if t < SHOW:
        return ""
    dt, s = t - SHOW, ""
    for c in CONFETTI:
        y = c["y"] + c["v"] * dt
        if y > H + 20:
            continue
        x = c["x"] + 40 * math.sin(dt * c["w"] + c["p"])
        a = c["p"] * 57 + dt * c["r"]
        s += (f'<rect x="-12" y="-7" width="24" height="14" rx="3" fill="{c["c"]}" '
              f'transform="translate({x:.0f} {y:.0f}) rotate({a:.0f})"/>')
    return s


DEFS = ("<defs>" + BUN_DEFS + ROBO_CLIPS + wolf.DEFS
        + '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6b0"/>'
          '<stop offset="0.5" stop-color="#ffc61f"/><stop offset="1" stop-color="#f08400"/></linearGradient>'
          '<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0d1238" stop-opacity="0.82"/>'
          '<stop offset="0.6" stop-color="#2a1f5a" stop-opacity="0.55"/><stop offset="1" stop-color="#1a1030" stop-opacity="0.35"/></linearGradient>'
          '<radialGradient id="glow"><stop offset="0" stop-color="#fff2a8" stop-opacity="0.8"/>'
          '<stop offset="1" stop-color="#fff2a8" stop-opacity="0"/></radialGradient></defs>')


def frame(t):
    henhouse = smooth(SCENE, SCENE + 0.35, t)
    parts = []
    if henhouse < 1:
        parts.append(BG_FACTORY)
        parts.append(G(cage(t) + robot(t), extra=f'opacity="{1 - henhouse:.3f}"') if henhouse > 0
                     else cage(t) + robot(t))
    if henhouse > 0:
        dusk = R(0, 0, W, H, "url(#dusk)", "none")
        fw = "".join(firework(t, bt, *FW_PLACES[i % len(FW_PLACES)]) for i, bt in enumerate(BURSTS))
        parts.append(G(BG_GARDEN + dusk + fw, extra=f'opacity="{henhouse:.3f}"'))
    wsvg, paw = wolf_at(t)
    parts.append(wsvg)
    if THROW <= t < SPLAT:                         # the egg's flight
        u = (t - THROW) / (SPLAT - THROW)
        tx, ty = robo_xy(110, 134)
        x = paw[0] + (tx - paw[0]) * u
        y = paw[1] + (ty - paw[1]) * u - 180 * math.sin(math.pi * u)
        parts.append(egg(x, y, 720 * u, 1.6))
    parts.append(free_rabbit(t))
    parts.append(thousand(t))
    parts.append(confetti(t))
    black = 1 - smooth(0, 0.4, t) + smooth(END - 0.6, END, t)
    if black > 0.001:
        parts.append(R(0, 0, W, H, "#000000", "none", extra=f'opacity="{clamp(black):.3f}"'))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'{DEFS}<g stroke-linejoin="round" stroke-linecap="round">{"".join(parts)}</g></svg>\n')


def events():
    rows = [("throw", THROW), ("splat", SPLAT)] + [("zap", z) for z in ZAPS]
    rows += [("break", BREAK), ("snap", SNAP), ("land", LAND), ("lid", LID)]
    rows += [("clink", c) for c in cog_bounces()] + [("hop", h) for h in HOPS]
    rows += [("show", SHOW)] + [("burst", b) for b in BURSTS]
    return sorted(rows, key=lambda r: r[1])


def main(argv):
    if argv[1:] == ["--events"]:
        for name, at in events():
            print(name, f"{at:.2f}")
        return 0
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    out, fps, frames = argv[1], int(argv[2]), int(argv[3])
    for f in range(frames):
        with open(os.path.join(out, f"f{f:04d}.svg"), "w") as fh:
            fh.write(frame(f / fps))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
