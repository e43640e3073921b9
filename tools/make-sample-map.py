#!/usr/bin/env python3
# Draws the sample mission's map, a 255 x 255 24-bit BMP: a river valley with a bridge, roads, a
# village, an outpost and woods. The objectives of samples/Sample.brf point at these places.
#
#     tools/make-sample-map.py [output.bmp]      (default: samples/Sample.bmp)
#
# The drawing is fixed (a seeded generator), so running it again gives the same bytes.
import math
import os
import random
import struct
import sys

SIZE = 255

# Places the briefing's objectives refer to (map pixels, y downwards).
ROAD_Y = 118                 # the east-west road; the bridge lies where it meets the river
VILLAGE = (58, 48)           # north-west, at the end of the side road
OUTPOST = (205, 192)         # south-east, at the end of the east road


def river_x(y):
    return 138 + 18 * math.sin(y / 38.0) + 6 * math.sin(y / 13.0)


def road_y(x):
    return ROAD_Y + 4 * math.sin(x / 30.0)


def noise_field(rng, cell):
    # Value noise: random corners of a coarse grid, bilinearly blended.
    n = SIZE // cell + 2
    grid = [[rng.random() for _ in range(n)] for _ in range(n)]

    def at(x, y):
        gx, gy = x / cell, y / cell
        ix, iy = int(gx), int(gy)
        fx, fy = gx - ix, gy - iy
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = grid[iy][ix] * (1 - fx) + grid[iy][ix + 1] * fx
        b = grid[iy + 1][ix] * (1 - fx) + grid[iy + 1][ix + 1] * fx
        return a * (1 - fy) + b * fy

    return at


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def draw():
    rng = random.Random(1947)
    coarse = noise_field(rng, 40)
    fine = noise_field(rng, 9)
    woods = noise_field(rng, 22)
    bridge_x = river_x(ROAD_Y)

    # Side road to the village; east road from the bridge to the outpost.
    side_road = [(60, road_y(60)), (62, 80), (VILLAGE[0], VILLAGE[1] + 8)]
    east_road = [(bridge_x + 14, road_y(bridge_x + 14)), (175, 150), (OUTPOST[0], OUTPOST[1] - 18)]

    def on_path(x, y, points, width):
        return any(distance_to_segment(x, y, *points[i], *points[i + 1]) <= width
                   for i in range(len(points) - 1))

    houses = [(-14, -6, 8, 6), (-3, -10, 7, 7), (7, -5, 9, 6), (-12, 5, 7, 7), (2, 4, 8, 6), (12, 6, 6, 7)]

    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            h = 0.65 * coarse(x, y) + 0.35 * fine(x, y)
            # Meadow, lighter on the hills, with some dry patches.
            r, g, b = 70 + 50 * h, 105 + 55 * h, 45 + 25 * h
            if h > 0.68:
                r, g, b = r + 25, g + 10, b + 5
            if woods(x, y) > 0.62 and abs(x - river_x(y)) > 16:
                shade = fine(x * 3 % SIZE, y * 3 % SIZE)
                r, g, b = 25 + 20 * shade, 60 + 30 * shade, 25 + 15 * shade

            # River with sandy banks.
            d = abs(x - river_x(y))
            half = 7 + 2 * math.sin(y / 21.0)
            if d <= half + 2.5:
                r, g, b = 170, 155, 110
            if d <= half:
                depth = 1 - d / half
                r, g, b = 40 - 15 * depth, 80 - 10 * depth, 150 + 40 * depth

            # Roads: the main road, the side road and the east road.
            near_main = abs(y - road_y(x)) <= 2.2
            if (near_main or on_path(x, y, side_road, 1.8) or on_path(x, y, east_road, 1.8)) and d > half + 2.5:
                r, g, b = 150, 130, 95

            # The bridge: planks across the river with dark rails.
            if abs(x - bridge_x) <= half + 4 and abs(y - road_y(x)) <= 3.5:
                r, g, b = (60, 45, 30) if abs(y - road_y(x)) > 2.5 else (125, 95, 60)

            # The village: a square of trodden ground and small roofs.
            vx, vy = x - VILLAGE[0], y - VILLAGE[1]
            if abs(vx) <= 20 and abs(vy) <= 16:
                r, g, b = (r + 150) / 2, (g + 130) / 2, (b + 95) / 2
            for hx, hy, hw, hh in houses:
                if hx <= vx < hx + hw and hy <= vy < hy + hh:
                    r, g, b = (150, 60, 40) if vy < hy + hh // 2 else (120, 45, 30)

            # The outpost: a grey wall with towers around a dark yard.
            ox, oy = abs(x - OUTPOST[0]), abs(y - OUTPOST[1])
            if max(ox, oy) <= 16:
                r, g, b = (95, 90, 80) if max(ox, oy) < 13 else (150, 150, 145)
                if ox >= 12 and oy >= 12:
                    r, g, b = 60, 60, 60

            row.append((int(r), int(g), int(b)))
        pixels.append(row)
    return pixels


def bmp_bytes(pixels):
    row_size = (SIZE * 3 + 3) // 4 * 4
    image_size = row_size * SIZE
    out = bytearray(b"BM")
    out += struct.pack("<IHHI", 14 + 40 + image_size, 0, 0, 14 + 40)
    out += struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, image_size, 2835, 2835, 0, 0)
    for row in reversed(pixels):  # bottom-up rows, blue-green-red
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        out += line + bytes(row_size - len(line))
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "samples", "Sample.bmp")
    with open(target, "wb") as f:
        f.write(bmp_bytes(draw()))
    bridge_x = river_x(ROAD_Y)
    print("bridge at x %d, y %d" % (round(bridge_x), round(road_y(bridge_x))))


if __name__ == "__main__":
    main()
