#!/usr/bin/python3
# Writes the colouring pictures into content/pictures/. Run it again after changing a drawing:
#   /usr/bin/python3 scripts/pictures/make_pictures.py
# Shapes are listed bottom first; each one covers what was laid before it.

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from picturekit import (Picture, arc, band, below, circle, ellipse, mirror, mirror_points,
                        rounded, rrect, star, wave)
from shapely import affinity
from shapely.geometry import Polygon
from shapely.ops import unary_union


def eye(p, rid, x, y, r, look=(0, 0)):
    p.add(rid, "white", circle(x, y, r))
    p.dot(circle(x + look[0], y + look[1], r * 0.4))


def fish():
    p = Picture("fish", "water", "sky blue")
    p.add("sand", "tan", below(wave(0, 1024, 880, 14, 2.5)))
    p.add("weed_left", "green", band([(150 + 26 * math.sin(t / 18), 900 - t)
                                      for t in range(0, 330, 10)], 58))
    p.add("weed_right", "green", band([(860 + 26 * math.sin(t / 20 + 1), 900 - t)
                                       for t in range(0, 260, 10)], 58))
    p.add("tail", "yellow", rounded([(690, 470), (900, 300), (930, 330), (860, 470), (930, 610),
                                     (900, 640)], 30))
    p.add("fin_top", "yellow", rounded([(380, 330), (470, 190), (610, 250), (600, 340)], 30))
    p.add("fin_bottom", "yellow", rounded([(420, 600), (470, 700), (560, 690), (560, 600)], 24))
    body = p.add("body", "orange", ellipse(470, 470, 270, 170))
    p.add("stripe_front", "white", ellipse(480, 470, 42, 220).intersection(body))
    p.add("stripe_back", "white", ellipse(610, 470, 38, 220).intersection(body))
    eye(p, "eye", 318, 428, 50, (-14, 0))
    p.line(arc(250, 470, 60, 70, 130))
    p.add("bubble_big", "white", circle(230, 230, 52))
    p.add("bubble_small", "white", circle(150, 120, 36))
    p.add("bubble_top", "white", circle(780, 150, 44))
    return p


def house():
    p = Picture("house", "sky", "sky blue")
    p.add("sun", "yellow", circle(140, 140, 80))
    p.add("cloud", "white", unary_union([circle(620, 150, 60), circle(690, 120, 72),
                                         circle(770, 160, 56), rrect(560, 150, 830, 215, 32)]))
    p.add("grass", "light green", below(wave(0, 1024, 760, 12, 1.5)))
    p.add("path", "yellow", Polygon([(430, 1024), (480, 790), (560, 790), (650, 1024)]))
    p.add("chimney", "red", rrect(560, 230, 640, 400, 10))
    p.add("roof", "red", rounded([(230, 450), (470, 250), (710, 450)], 24))
    p.add("wall", "peach", rrect(270, 440, 670, 800, 8))
    p.add("door", "brown", rrect(425, 600, 515, 800, 40).difference(
        rrect(300, 790, 700, 900, 0)))
    p.add("window_left", "yellow", rrect(305, 510, 395, 600, 14))
    p.add("window_right", "yellow", rrect(545, 510, 635, 600, 14))
    p.line([(350, 515), (350, 595)])
    p.line([(590, 515), (590, 595)])
    p.dot(circle(498, 705, 9))
    p.add("trunk", "brown", rrect(815, 600, 875, 830, 14))
    p.add("crown", "green", unary_union([circle(845, 480, 100), circle(780, 560, 70),
                                         circle(910, 560, 70)]))
    return p


def butterfly():
    p = Picture("butterfly", "sky", "sky blue")
    p.add("flower_stem", "green", band([(160, 1024), (170, 820)], 44))
    p.add("flower", "red", circle(170, 790, 60))
    upper = rounded([(500, 420), (380, 170), (200, 160), (140, 260), (200, 430), (490, 500)], 60)
    lower = rounded([(500, 520), (260, 560), (200, 700), (270, 800), (400, 780), (495, 600)], 50)
    p.add("wing_upper_left", "purple", upper)
    p.add("wing_upper_right", "purple", mirror(upper))
    p.add("wing_lower_left", "pink", lower)
    p.add("wing_lower_right", "pink", mirror(lower))
    p.add("spot_upper_left", "yellow", circle(290, 300, 62))
    p.add("spot_upper_right", "yellow", circle(734, 300, 62))
    p.add("spot_lower_left", "orange", circle(320, 680, 50))
    p.add("spot_lower_right", "orange", circle(704, 680, 50))
    p.add("body", "deep brown", rrect(472, 330, 552, 800, 40))
    p.add("head", "deep brown", circle(512, 290, 60))
    feeler = [(490, 250), (460, 190), (420, 140)]
    p.line(feeler)
    p.line(mirror_points(feeler))
    p.add("knob_left", "deep brown", circle(410, 125, 28))
    p.add("knob_right", "deep brown", circle(614, 125, 28))
    return p


def rocket():
    p = Picture("rocket", "space", "blue")
    p.add("ring", "pink", ellipse(790, 810, 200, 60, -20))
    p.add("planet", "purple", circle(790, 810, 110))
    for i, (x, y, r) in enumerate([(160, 170, 62), (840, 200, 54), (200, 620, 50),
                                   (780, 470, 46)]):
        p.add(f"star_{i + 1}", "yellow", star(x, y, r, r * 0.62, r=12))
    rocket_parts = []
    flame_out = rounded([(425, 700), (512, 960), (599, 700)], 40)
    flame_in = rounded([(474, 700), (512, 830), (550, 700)], 14)
    fin_l = rounded([(430, 560), (340, 700), (350, 760), (440, 700)], 24)
    body = ellipse(512, 470, 110, 290).intersection(rrect(0, 200, 1024, 720, 0))
    nose = ellipse(512, 470, 110, 290).difference(rrect(0, 270, 1024, 1024, 0))
    rocket_parts = [("flame_outer", "orange", flame_out), ("flame_inner", "yellow", flame_in),
                    ("fin_left", "red", fin_l), ("fin_right", "red", mirror(fin_l)),
                    ("body", "white", body), ("nose", "red", nose),
                    ("window", "sky blue", circle(512, 430, 62)),
                    ("base", "red", rrect(430, 660, 594, 725, 20))]
    for rid, colour, geom in rocket_parts:
        p.add(rid, colour, affinity.translate(affinity.rotate(geom, 18, origin=(512, 512)), -10, -50))
    return p


def flower():
    p = Picture("flower", "sky", "sky blue")
    p.add("ground", "light green", below(wave(0, 1024, 900, 10, 2)))
    p.add("stem", "green", band([(512, 880), (512, 420)], 52))
    leaf = ellipse(400, 640, 110, 48, -30)
    p.add("leaf_left", "light green", leaf)
    p.add("leaf_right", "light green", mirror(affinity.translate(leaf, 0, -60)))
    p.add("pot", "orange", rounded([(370, 770), (654, 770), (620, 990), (404, 990)], 18))
    p.add("pot_rim", "red", rrect(340, 740, 684, 820, 22))
    for i in range(6):
        a = math.radians(90 + i * 60)
        x, y = 512 + 150 * math.cos(a), 320 + 150 * math.sin(a)
        p.add(f"petal_{i + 1}", "pink" if i % 2 == 0 else "purple",
              ellipse(x, y, 105, 72, math.degrees(a)))
    p.add("centre", "yellow", circle(512, 320, 95))
    p.dot(circle(480, 300, 12))
    p.dot(circle(544, 300, 12))
    p.line(arc(512, 320, 48, 30, 150))
    p.add("sun", "yellow", circle(900, 130, 70))
    return p


def cat():
    p = Picture("cat", "wall", "sky blue")
    p.add("floor", "tan", below([(0, 820), (1024, 820)]))
    p.add("rug", "purple", ellipse(470, 880, 330, 70))
    p.add("tail", "orange", band([(660, 850), (780, 800), (820, 700), (790, 600)], 66))
    p.add("body", "orange", ellipse(480, 700, 200, 180))
    p.add("belly", "white", ellipse(480, 740, 110, 120))
    ear = rounded([(285, 345), (290, 95), (490, 250)], 26)
    p.add("ear_left", "orange", ear)
    p.add("ear_right", "orange", affinity.translate(mirror(ear), -64, 0))
    p.add("ear_inside_left", "pink", rounded([(335, 280), (338, 175), (420, 245)], 10))
    p.add("ear_inside_right", "pink",
          affinity.translate(mirror(rounded([(335, 280), (338, 175), (420, 245)], 10)), -64, 0))
    p.add("head", "orange", ellipse(448, 400, 190, 150))
    eye(p, "eye_left", 380, 380, 42, (6, 4))
    eye(p, "eye_right", 516, 380, 42, (6, 4))
    p.add("nose", "pink", rounded([(404, 428), (492, 428), (448, 484)], 12))
    p.line([(448, 470), (448, 490)])
    p.line(arc(424, 490, 24, 0, 140))
    p.line(arc(472, 490, 24, 40, 180))
    for side in (-1, 1):
        x0 = 448 + side * 70
        p.line([(x0, 460), (x0 + side * 120, 440)])
        p.line([(x0, 480), (x0 + side * 120, 490)])
    p.add("yarn", "blue", circle(820, 900, 70))
    p.line(arc(800, 880, 60, -20, 60))
    p.line(arc(850, 930, 60, 170, 250))
    return p


def car():
    p = Picture("car", "sky", "sky blue")
    p.add("cloud", "white", unary_union([circle(220, 170, 60), circle(300, 140, 74),
                                         circle(380, 180, 56), rrect(160, 170, 440, 236, 32)]))
    p.add("sun", "yellow", circle(860, 160, 80))
    p.add("hill", "green", ellipse(700, 700, 520, 260))
    p.add("road", "grey", below([(0, 800), (1024, 800)]))
    p.add("body", "red", rounded([(120, 740), (120, 560), (300, 540), (380, 400), (660, 400),
                                  (760, 540), (900, 570), (910, 740)], 40))
    p.add("window_back", "white", rounded([(320, 540), (400, 440), (505, 440), (505, 540)], 20))
    p.add("window_front", "white", rounded([(545, 540), (545, 440), (640, 440), (715, 540)], 20))
    p.add("headlight", "yellow", rrect(850, 590, 912, 640, 20).intersection(
        rounded([(120, 740), (120, 560), (300, 540), (380, 400), (660, 400), (760, 540),
                 (900, 570), (910, 740)], 40)))
    for name, x in (("back", 290), ("front", 730)):
        p.add(f"wheel_{name}", "black", circle(x, 750, 95))
        p.add(f"hub_{name}", "grey", circle(x, 750, 42))
    p.line([(525, 560), (525, 700)])
    p.line([(580, 590), (620, 590)])
    return p


def sun():
    p = Picture("sun", "sky", "sky blue")
    p.add("hill_back", "light green", ellipse(820, 1000, 460, 230))
    p.add("hill_front", "green", ellipse(230, 1050, 520, 240))
    cx, cy, r = 512, 450, 160
    for i in range(8):
        a = 360 * i / 8 - 90
        ray = rounded([(0, -44), (110, 0), (0, 44)], 16)
        ray = affinity.translate(ray, r + 12, 0)
        p.add(f"ray_{i + 1}", "orange", affinity.translate(affinity.rotate(ray, a, origin=(0, 0)),
                                                          cx, cy))
    p.add("sun", "yellow", circle(cx, cy, r))
    p.dot(circle(455, 410, 16))
    p.dot(circle(569, 410, 16))
    p.line(arc(512, 460, 80, 25, 155))
    p.add("cloud_left", "white", unary_union([circle(150, 230, 58), circle(220, 195, 72),
                                              circle(290, 235, 52), rrect(95, 230, 340, 290, 30)]))
    p.add("cloud_right", "white", unary_union([circle(760, 640, 62), circle(840, 600, 78),
                                               circle(920, 650, 52),
                                               rrect(700, 640, 970, 705, 32)]))
    return p


def owl():
    p = Picture("owl", "night", "blue")
    p.add("moon", "yellow", circle(180, 180, 100).difference(circle(230, 150, 90)))
    for i, (x, y, rr) in enumerate([(880, 160, 48), (700, 110, 40), (120, 480, 42)]):
        p.add(f"star_{i + 1}", "yellow", star(x, y, rr, rr * 0.62, r=10))
    p.add("branch", "deep brown", rounded([(40, 800), (990, 760), (990, 850), (40, 880)], 30))
    p.add("leaf_left", "green", ellipse(130, 770, 74, 38, -25))
    p.add("leaf_right", "green", ellipse(890, 740, 74, 38, 25))
    body = unary_union([ellipse(512, 560, 210, 260), rounded([(330, 400), (340, 220),
                                                              (440, 320)], 20),
                        rounded([(694, 400), (684, 220), (584, 320)], 20)])
    p.add("body", "brown", body)
    p.add("belly", "tan", ellipse(512, 660, 160, 190).intersection(body))
    wing = ellipse(320, 615, 74, 158, 12)
    p.add("wing_left", "deep brown", wing)
    p.add("wing_right", "deep brown", mirror(wing))
    p.add("eye_left", "white", circle(438, 420, 78))
    p.add("eye_right", "white", circle(586, 420, 78))
    # Big irises with the pupils glancing at the beak, so each iris keeps room for a number.
    p.add("iris_left", "orange", circle(445, 425, 42))
    p.add("iris_right", "orange", circle(579, 425, 42))
    p.dot(circle(457, 430, 12))
    p.dot(circle(567, 430, 12))
    p.add("beak", "orange", rounded([(468, 478), (556, 478), (512, 558)], 16))
    for i in range(3):
        x = 470 + 42 * i
        p.line(arc(x, 640, 22, 20, 160))
        p.line(arc(x + 21, 700, 22, 20, 160))
    for x in (440, 512, 584):
        p.line([(x, 795), (x, 825)])
    return p


def boat():
    p = Picture("boat", "sky", "sky blue")
    p.add("sun", "yellow", circle(860, 170, 80))
    p.add("cloud", "white", unary_union([circle(210, 170, 56), circle(285, 140, 70),
                                         circle(360, 180, 52), rrect(150, 170, 420, 232, 30)]))
    p.add("sea_back", "blue", below(wave(0, 1024, 720, 16, 3)))
    p.add("mast", "brown", rrect(490, 250, 534, 740, 12))
    p.add("sail_big", "white", rounded([(470, 280), (470, 680), (230, 680)], 20))
    p.add("sail_small", "red", rounded([(554, 330), (554, 680), (760, 680)], 20))
    p.add("flag", "yellow", rounded([(534, 200), (640, 235), (534, 270)], 12))
    hull = rounded([(190, 690), (850, 690), (770, 900), (280, 900)], 30)
    p.add("hull", "orange", hull)
    p.add("stripe", "white", band([(150, 765), (890, 765)], 44).intersection(hull))
    p.add("sea_front", "sky blue", below(wave(0, 1024, 872, 14, 2.5)))
    for i, x in enumerate((120, 900)):
        p.add(f"fish_{i + 1}", "green" if i == 0 else "red",
              unary_union([ellipse(x, 945, 60, 34),
                           rounded([(x + 40, 945), (x + 96, 905), (x + 96, 985)], 10)]))
    p.line(arc(520, 130, 30, 200, 340))
    p.line(arc(580, 130, 30, 200, 340))
    return p


PICTURES = [fish, house, butterfly, rocket, flower, cat, car, sun, owl, boat]


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "pictures")
    os.makedirs(root, exist_ok=True)
    for make in PICTURES:
        p = make()
        text, regions = p.svg()
        with open(os.path.join(root, p.name + ".svg"), "w") as f:
            f.write(text)
        print(f"{p.name}: {len(regions)} regions, {len({r[1] for r in regions})} colours, "
              f"{len(text) // 1024} KB")


if __name__ == "__main__":
    main()
