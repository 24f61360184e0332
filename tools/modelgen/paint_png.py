"""machine_paint.png: factory paint, white so the material colour tints it: a faint mottle, fine
grime streaks running down, and rare small chips of primer. Tiles seamlessly (periodic noise)."""
import math, os, random, struct, zlib

ROOT = os.environ.get(
    "GW_ROOT", os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")))

N = 256
random.seed(7)

def lattice(n, seed):
    r = random.Random(seed)
    return [[r.random() for _ in range(n)] for _ in range(n)]

def noise(g, n, x, y):  # periodic value noise, x, y in [0, 1)
    fx, fy = x * n, y * n
    x0, y0 = int(fx) % n, int(fy) % n
    x1, y1 = (x0 + 1) % n, (y0 + 1) % n
    tx, ty = fx - math.floor(fx), fy - math.floor(fy)
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a = g[y0][x0] + (g[y0][x1] - g[y0][x0]) * tx
    b = g[y1][x0] + (g[y1][x1] - g[y1][x0]) * tx
    return a + (b - a) * ty

g8, g32, g64, gs, gc = lattice(8, 1), lattice(32, 2), lattice(64, 3), lattice(64, 4), lattice(24, 5)
# chips: a few small round spots
chips = [(random.random(), random.random(), random.uniform(1.5, 4.5)) for _ in range(16)]
rows = []
for j in range(N):
    row = bytearray()
    for i in range(N):
        u, v = i / N, j / N
        m = 0.6 * noise(g8, 8, u, v) + 0.3 * noise(g32, 32, u, v) + 0.1 * noise(g64, 64, u, v)
        k = 0.9 + 0.1 * m
        # grime streaks: noise stretched along v
        s = noise(gs, 64, u, v * 0.06)
        k *= 1.0 - 0.06 * max(0.0, s - 0.55) / 0.45
        c = [k, k, k * 0.985]
        for cx, cy, r in chips:
            dx = min(abs(i - cx * N), N - abs(i - cx * N))
            dy = min(abs(j - cy * N), N - abs(j - cy * N))
            d = math.hypot(dx, dy * 1.3) + 1.2 * (noise(gc, 24, u, v) - 0.5) * r
            if d < r:
                t = min(1.0, (r - d) / 1.2)
                c = [c[0] * (1 - t) + 0.6 * t, c[1] * (1 - t) + 0.58 * t, c[2] * (1 - t) + 0.55 * t]
        row += bytes(max(0, min(255, int(x * 255 + 0.5))) for x in c)
    rows.append(bytes([0]) + bytes(row))

def chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
with open(os.path.join(ROOT, "assets/textures/machine_paint.png"), "wb") as f:
    f.write(png)
