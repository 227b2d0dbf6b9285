#!/usr/bin/env python3
"""The application's extractor beside unzip on one content-sized archive, in one run.

Builds (once, in the work folder) an archive like a content pack: 2,000 files, about 51 MB, most
of them pictures that do not compress, the rest JSON documents that do. Then, round after round,
unpacks it into a fresh folder with `unzip -q` and with bench_extract (which also syncs the file
system once and moves the files into place), alternately, and prints the medians, the throughput
and the ratio. `unzip` followed by `sync -f` is timed too, since only the extractor makes its
files durable.

  bench/extract_vs_unzip.py [--rounds N] [--work DIR] [path/to/bench_extract]
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import time
import zipfile


def make_archive(path, files=2000, seed=7):
    rng = random.Random(seed)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for i in range(files):
            if i % 10 == 0:
                words = [{"id": k, "name": f"word{i}_{k}", "transcription": "wɜːd",
                          "image": f"/images/dict/w{i}_{k}.png", "bg": "#FFE0B2",
                          "translates": [{"lang": "ru-RU", "name": "слово"}]} for k in range(300)]
                z.writestr(f"dicts/d{i:04}.json", repr(words).replace("'", '"'))
            else:
                size = rng.randint(18_000, 36_000)
                z.writestr(f"images/dict/p{i // 100:02}/w{i:04}.png", rng.randbytes(size))


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--work", default="build/bench-extract")
    parser.add_argument("extractor", nargs="?", default="build/bench/bench_extract")
    args = parser.parse_args()

    os.makedirs(args.work, exist_ok=True)
    archive = os.path.join(args.work, "content.zip")
    if not os.path.exists(archive):
        make_archive(archive)
    with zipfile.ZipFile(archive) as z:
        entries = len(z.infolist())
        unpacked = sum(info.file_size for info in z.infolist())
    size = os.path.getsize(archive)

    runs = {"unzip": [], "unzip + sync": [], "extractor": []}
    for _ in range(args.rounds):
        for name in runs:
            target = os.path.join(args.work, "out")
            shutil.rmtree(target, ignore_errors=True)
            subprocess.run(["sync"], check=True)
            if name == "extractor":
                runs[name].append(timed([args.extractor, archive, target]))
            elif name == "unzip":
                runs[name].append(timed(["unzip", "-q", "-o", archive, "-d", target]))
            else:
                runs[name].append(timed(["sh", "-c", f'unzip -q -o "{archive}" -d "{target}" && sync -f "{target}"']))
    shutil.rmtree(os.path.join(args.work, "out"), ignore_errors=True)

    print(f"archive: {entries} files, {size / 1e6:.1f} MB packed, {unpacked / 1e6:.1f} MB unpacked; "
          f"{args.rounds} rounds, medians (whole processes)")
    base = statistics.median(runs["unzip"])
    for name, times in runs.items():
        median = statistics.median(times)
        print(f"  {name:13} {median * 1000:7.0f} ms  {size / 1e6 / median:6.1f} MB/s packed  "
              f"throughput {base / median:4.2f} x unzip's")


if __name__ == "__main__":
    main()
