#!/usr/bin/env python3
"""Whole-run benchmark of PNG and SVG files as sources, against the I/O floor.

- 10,000 generated PNG files of 32 pixels (tilora-bench-gen ... png), one run
  with --sources png, against the floor (list the tree, read every file
  twice, write the sheet's bytes as a run must).
- 1,000 SVG files, copies of the symbolic icons Debian's adwaita-icon-theme
  installs (cycled through, outside the repository), drawn at
  --sizes 16,24,32,48 into PNG sheets, against the floor; and the same 1,000
  files drawn one by one at 32 pixels by rsvg-convert (librsvg2-bin), side by
  side with the time per drawing the run gives.

usage: bench/sources.py BUILD_DIR
"""

import glob
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import REPEATS, bench_case, timed  # noqa: E402

THEME = "/usr/share/icons/Adwaita/scalable"
SIZES = "16,24,32,48"


def svg_folder(work, count):
    folder = os.path.join(work, f"svg-{count}")
    if os.path.isdir(folder):
        return folder
    icons = sorted(glob.glob(os.path.join(THEME, "*", "*.svg")))
    if not icons:
        sys.exit(f"{THEME} holds no SVG icons: install adwaita-icon-theme")
    os.makedirs(folder)
    for n in range(count):
        source = icons[n % len(icons)]
        shutil.copyfile(source, os.path.join(folder, f"{n:05d}-{os.path.basename(source)}"))
    return folder


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    cli = os.path.join(build, "src", "cli", "tilora-cli")
    gen = os.path.join(build, "bench", "tilora-bench-gen")
    floor = os.path.join(build, "bench", "tilora-io-floor")
    work = os.environ.get("TILORA_BENCH_DIR", "/tmp/tilora-bench")
    os.makedirs(work, exist_ok=True)
    print("| files | tilora-cli median | I/O floor median | ratio | plain floor median | ratio to plain | "
          "tilora-cli peak RSS | floor peak RSS | sheet |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    png = os.path.join(work, "png-10000")
    if not os.path.isdir(png):
        subprocess.run([gen, png, "10000", "1", "png"], check=True)
    bench_case("10000 PNG files, -s 32", cli, floor, png, os.path.join(work, "sheet-png.bmp"),
               os.path.join(work, "floor-png.bin"), ["--sources", "png"])
    svg = svg_folder(work, 1000)
    # The floor writes one file of the sheets' bytes together.
    sheets = os.path.join(work, "sheet-svg.png")
    args = ["--sources", "svg", "--sizes", SIZES, "--format", "png"]
    timed([cli] + args + [svg, sheets])
    size = sum(os.path.getsize(p) for p in glob.glob(os.path.join(work, "sheet-svg-*.png")))
    runs, floors = [], []
    for _ in range(REPEATS):
        runs.append(timed([cli] + args + [svg, sheets]))
        floors.append(timed([floor, svg, os.path.join(work, "floor-svg.bin"), str(size)]))
    run_t = statistics.median(t for t, _ in runs)
    floor_t = statistics.median(t for t, _ in floors)
    print(f"| 1000 SVG files, --sizes {SIZES} --format png | {run_t * 1000:.0f} ms | {floor_t * 1000:.0f} ms | "
          f"{run_t / floor_t:.2f} | | | {max(r for _, r in runs) / 1024:.1f} MiB | "
          f"{max(r for _, r in floors) / 1024:.1f} MiB | {size / 1048576:.1f} MiB |")
    drawings = 1000 * len(SIZES.split(","))
    per_drawing = (run_t - floor_t) / drawings
    # rsvg-convert, one process per file as a script would call it, at 32 pixels.
    files = sorted(glob.glob(os.path.join(svg, "*.svg")))
    out = os.path.join(work, "rsvg.png")
    start = time.perf_counter()
    for f in files:
        subprocess.run(["rsvg-convert", "-w", "32", "-h", "32", "-o", out, f], check=True)
    rsvg_t = time.perf_counter() - start
    print()
    print("| drawing one SVG file | time |")
    print("|---|---:|")
    print(f"| Tilora, in a run of {drawings} drawings ((run - floor) / drawings, parse and draw on 2 threads) | "
          f"{per_drawing * 1e6:.0f} µs |")
    print(f"| rsvg-convert, one process per file at 32 px ({len(files)} files) | {rsvg_t / len(files) * 1e6:.0f} µs |")


if __name__ == "__main__":
    main()
