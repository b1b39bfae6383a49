#!/usr/bin/env python3
"""Whole-run benchmark of tilora-cli against the I/O floor.

For each folder size it generates a folder of icons (once), then runs, in
turns, tilora-cli on it and the floor program (list the tree, read every
icon twice, write a file of the sheet's size). It prints the median wall
time of each, their ratio, and the peak resident memory of each process.

usage: bench/run.py BUILD_DIR [COUNT ...]   (default counts: 20 700 1000 10000)

Small folders (under 1,000 icons) are timed 21 times each, as their runs
last a few milliseconds. The PNG sheet is also compared with ImageMagick
converting the finished 32-bit BMP sheet of the same folder (time and file
size), on the modern folder and on a folder of real icons
(TILORA_BENCH_REAL_ICONS, default ../shared/real-icons beside the
repository). TILORA_BENCH_PNG_COUNTS (default "10000 100000") gives the
counts whose PNG run's peak memory is printed beside the BMP runs'.
"""

import os
import statistics
import subprocess
import sys
import time

REPEATS = 7


def timed(cmd):
    """Wall time of cmd, and its peak resident memory in KiB as GNU time
    reports it (the rusage of a child forked from Python would count
    Python's own memory too)."""
    rss_file = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tilora-bench-rss-{os.getpid()}")
    start = time.perf_counter()
    proc = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss_file] + cmd,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    # What this program left for the disk to write (the plain floor flushes
    # nothing) is written now, untimed, so that it does not slow the next.
    os.sync()
    if proc.returncode != 0:
        sys.exit(f"{cmd[0]} exited with {proc.returncode}")
    with open(rss_file) as f:
        return elapsed, int(f.read().split()[-1])


def bench_case(label, cli, floor, folder, sheet, floor_out, cli_args, repeats=REPEATS):
    timed([cli] + cli_args + [folder, sheet])  # warm the page cache and learn the sheet's size
    size = os.path.getsize(sheet)
    runs, floors, plain = [], [], []
    for _ in range(repeats):
        runs.append(timed([cli] + cli_args + [folder, sheet]))
        floors.append(timed([floor, folder, floor_out, str(size)]))
        plain.append(timed([floor, folder, floor_out, str(size), "--no-flush"]))
    run_t = statistics.median(t for t, _ in runs)
    floor_t = statistics.median(t for t, _ in floors)
    plain_t = statistics.median(t for t, _ in plain)
    run_rss = max(r for _, r in runs)
    floor_rss = max(r for _, r in floors)
    print(f"| {label} | {run_t * 1000:.0f} ms | {floor_t * 1000:.0f} ms | {run_t / floor_t:.2f} | "
          f"{plain_t * 1000:.0f} ms | {run_t / plain_t:.2f} | "
          f"{run_rss / 1024:.1f} MiB | {floor_rss / 1024:.1f} MiB | {size / 1048576:.1f} MiB |")


def bench_sizes(cli, folder, work, sizes):
    """A run of several sizes (one sheet each, cells aligned) against a run of
    one, in turns: each file is read and surveyed once per pass for all the
    sizes, so the ratio stays well below the number of sizes."""
    one = [cli, "-s", "32", folder, os.path.join(work, "sizes-one.bmp")]
    several = [cli, "--sizes", sizes, folder, os.path.join(work, "sizes-{size}.bmp")]
    timed(one)
    timed(several)
    ones, severals = [], []
    for _ in range(REPEATS):
        ones.append(timed(one))
        severals.append(timed(several))
    one_t = statistics.median(t for t, _ in ones)
    several_t = statistics.median(t for t, _ in severals)
    print(f"| {os.path.basename(folder)}, --sizes {sizes} | {one_t * 1000:.0f} ms | {several_t * 1000:.0f} ms | "
          f"{several_t / one_t:.2f} | {max(r for _, r in ones) / 1024:.1f} MiB | "
          f"{max(r for _, r in severals) / 1024:.1f} MiB |")


MAGICK_REPEATS = 3
magick_header_printed = False


def bench_magick(cli, folder_work, folder, label, cli_args):
    """Tilora's PNG sheet of a folder against ImageMagick's plain
    `convert sheet.bmp sheet.png` of Tilora's 32-bit BMP sheet of the same
    folder (the same picture), in turns: time and size. 64 icons a row keeps
    the picture inside ImageMagick's default limits."""
    global magick_header_printed
    if not magick_header_printed:
        print()
        print("| folder (64 a row) | tilora-cli png median | convert bmp to png median | time ratio | "
              "tilora png | ImageMagick png | size ratio | pixels differing (compare -metric AE) |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|")
        magick_header_printed = True
    args = cli_args + ["-r", "64"]
    bmp = os.path.join(folder_work, "magick-sheet.bmp")
    ours = os.path.join(folder_work, "magick-ours.png")
    theirs = os.path.join(folder_work, "magick-theirs.png")
    timed([cli, "--format", "bmp32"] + args + [folder, bmp])
    png_cmd = [cli, "--format", "png"] + args + [folder, ours]
    magick_cmd = ["convert", bmp, theirs]
    timed(png_cmd)
    runs, magicks = [], []
    for _ in range(MAGICK_REPEATS):
        runs.append(timed(png_cmd)[0])
        magicks.append(timed(magick_cmd)[0])
    run_t = statistics.median(runs)
    magick_t = statistics.median(magicks)
    ours_size = os.path.getsize(ours)
    theirs_size = os.path.getsize(theirs)
    # The two files' pixels, alpha included, as ImageMagick reads them.
    ae = subprocess.run(["compare", "-metric", "AE", ours, theirs, "null:"], capture_output=True, text=True).stderr
    print(f"| {label} | {run_t * 1000:.0f} ms | {magick_t * 1000:.0f} ms | {run_t / magick_t:.2f} | "
          f"{ours_size:,} B | {theirs_size:,} B | {ours_size / theirs_size:.3f} | {ae.strip()} |")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    counts = [int(n) for n in sys.argv[2:]] or [20, 700, 1000, 10000]
    cli = os.path.join(build, "src", "cli", "tilora-cli")
    gen = os.path.join(build, "bench", "tilora-bench-gen")
    floor = os.path.join(build, "bench", "tilora-io-floor")
    work = os.environ.get("TILORA_BENCH_DIR", "/tmp/tilora-bench")
    # The floor writes its file as a run must (flushed, then renamed); the
    # plain floor only writes and closes it, as the floor did before.
    print("| icons | tilora-cli median | I/O floor median | ratio | plain floor median | ratio to plain | "
          "tilora-cli peak RSS | floor peak RSS | sheet |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for count in counts:
        folder = os.path.join(work, f"icons-{count}")
        if not os.path.isdir(folder):
            subprocess.run([gen, folder, str(count)], check=True)
        bench_case(str(count), cli, floor, folder, os.path.join(work, f"sheet-{count}.bmp"),
                   os.path.join(work, f"floor-{count}.bin"), [], 21 if count < 1000 else REPEATS)
    # Modern icons: every 32-px image 32-bit, half of them PNG, taken with --any-depth.
    count = max(counts)
    folder = os.path.join(work, f"icons-modern-{count}")
    if not os.path.isdir(folder):
        subprocess.run([gen, folder, str(count), "1", "modern"], check=True)
    bench_case(f"{count} modern, --any-depth", cli, floor, folder, os.path.join(work, f"sheet-modern-{count}.bmp"),
               os.path.join(work, f"floor-modern-{count}.bin"), ["--any-depth"])
    # The full-colour formats on the same folder; the floor writes a file of each sheet's size.
    for fmt, ext in (("bmp32", "bmp"), ("png", "png")):
        bench_case(f"{count} modern, --format {fmt}", cli, floor, folder,
                   os.path.join(work, f"sheet-modern-{fmt}-{count}.{ext}"),
                   os.path.join(work, f"floor-modern-{fmt}-{count}.bin"), ["--format", fmt])
    # A PNG sheet holds one cell row of pixels: its peak memory should not
    # grow with the icons beyond what every format holds per file (the
    # catalogue), which the 16-colour and 32-bit runs beside it show
    # (TILORA_BENCH_PNG_COUNTS, e.g. "10000 100000").
    png_counts = [int(n) for n in os.environ.get("TILORA_BENCH_PNG_COUNTS", "10000 100000").split()]
    if png_counts:
        print()
        print("| modern icons | format | wall time | peak RSS | sheet |")
        print("|---:|---|---:|---:|---:|")
    for n in png_counts:
        folder = os.path.join(work, f"icons-modern-{n}")
        if not os.path.isdir(folder):
            subprocess.run([gen, folder, str(n), "1", "modern"], check=True)
        for label, args, ext in (("png", ["--format", "png"], "png"), ("bmp32", ["--format", "bmp32"], "bmp"),
                                 ("bmp4 --any-depth", ["--any-depth"], "bmp")):
            sheet = os.path.join(work, f"sheet-modern-{args[-1]}-{n}.{ext}")
            t, rss = timed([cli] + args + [folder, sheet])
            print(f"| {n} | {label} | {t * 1000:.0f} ms | {rss / 1024:.1f} MiB | "
                  f"{os.path.getsize(sheet) / 1048576:.1f} MiB |")
    # The PNG sheet against ImageMagick converting the same picture.
    bench_magick(cli, work, os.path.join(work, f"icons-modern-{count}"), f"{count} modern", [])
    real = os.environ.get("TILORA_BENCH_REAL_ICONS",
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "real-icons"))
    if os.path.isdir(real):
        bench_magick(cli, work, real, "real icons, --scale-down", ["--scale-down"])
    # Several sizes in one run against one size, on the default folder.
    print()
    print("| folder, sizes | one size (-s 32) median | several sizes median | ratio | one size peak RSS | "
          "several sizes peak RSS |")
    print("|---|---:|---:|---:|---:|---:|")
    for sizes in ("16,20,24,32", "16,24,32,48"):
        bench_sizes(cli, os.path.join(work, f"icons-{count}"), work, sizes)


if __name__ == "__main__":
    main()
