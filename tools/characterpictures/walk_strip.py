#!/usr/bin/env python3
"""A strip of frames from a headless run of the game: the mother walks to a
tapped point and stops, the child following her. Runs the program with a
recorded tap and screenshots, then cuts the same window out of each picture
(the camera follows the mother) and lays the cuts side by side.

    tools/characterpictures/walk_strip.py build/app/quillfen docs/game-walk-strip.png
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

FRAMES = [15, 40, 55, 70, 85, 100, 130, 230]
WINDOW = (520, 300, 220, 180)  # x, y from the top, width, height around the mother


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6), "8-bit RGB or RGBA pictures only"
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    program, out = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        replay = os.path.join(tmp, "walk.replay")
        with open(replay, "w") as f:
            for frame, phase in ((20, "Began"), (21, "Ended")):
                f.write('{"frame": %d, "touches": [{"id": 0, "x": 330, "y": 230, "dx": 0, "dy": 0, "phase": "%s"}]}\n'
                        % (frame, phase))
        args = [program, "--headless", "--scene", "Game", "--frames", str(FRAMES[-1] + 2), "--dt", "0.0166667",
                "--replay", replay]
        for frame in FRAMES:
            args += ["--screenshot", "%d:%s" % (frame, os.path.join(tmp, "%d.png" % frame))]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", QUILLFEN_DATA_DIR=os.path.join(tmp, "data"))
        subprocess.run(args, check=True, env=env)
        x, y, w, h = WINDOW
        strip = [bytearray() for _ in range(h)]
        for frame in FRAMES:
            _, _, channels, rows = read_png(os.path.join(tmp, "%d.png" % frame))
            for r in range(h):
                line = rows[y + r]
                for px in range(x, x + w):
                    strip[r] += line[px * channels:px * channels + 3]
                strip[r] += b"\xf0\xe8\xdc" * 4  # a light gap between frames
        write_png(out, (w + 4) * len(FRAMES), h, [bytes(r) for r in strip])
    print("wrote", out)


if __name__ == "__main__":
    main()
