#!/usr/bin/env python3
"""Lays out a realistic drive and writes its manifest (what every file is).

    generate.py windows DRIVE_C --profile 'C:\\users\\NAME' [--drive-d DIR] --manifest FILE [--seed S]
    generate.py linux ROOT --manifest FILE [--user NAME] [--seed S]

Windows: DRIVE_C is the folder that is drive C: (a Wine prefix's drive_c, or
a plain folder), --drive-d the one that is D: (default: DRIVE_C/../drive_d).
Names already there are reused in any letter case, as on Windows. Linux:
ROOT gets home/NAME, tmp (the temporary folder) and mnt/data (a second
disk). The manifest names each file as the program under test reports it
(C:\\... or an absolute path), its size, its tag (junk, user, db, program),
its program and what it is; on Windows also the registry values the
programs set (applied by measure.py with `wine reg add`).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drive  # noqa: E402
import linux_drive  # noqa: E402
import windows_drive  # noqa: E402


def generate_windows(drive_c, drive_d, profile, manifest, seed):
    d = drive.Drive(seed, windows=True)
    d.map_root("C:", os.path.abspath(drive_c))
    d.map_root("D:", os.path.abspath(drive_d))
    os.makedirs(drive_d, exist_ok=True)
    windows_drive.lay_out(d, profile)
    d.write_manifest(manifest, {"system": "windows", "profile": profile, "seed": seed, "registry": d.registry})
    return d


def generate_linux(root, user, manifest, seed):
    root = os.path.abspath(root)
    d = drive.Drive(seed, windows=False)
    d.map_root(root, root)
    home, tmp, data = (os.path.join(root, *part) for part in (("home", user), ("tmp",), ("mnt", "data")))
    for folder in (home, tmp, data):
        os.makedirs(folder, exist_ok=True)
    linux_drive.lay_out(d, home, tmp, data)
    d.write_manifest(manifest, {"system": "linux", "home": home, "tmp": tmp, "data": data, "seed": seed})
    return d


def summary(d):
    totals = {}
    for entry in d.entries:
        totals.setdefault(entry["tag"], [0, 0])
        totals[entry["tag"]][0] += 1
        totals[entry["tag"]][1] += entry["bytes"]
    programs = len({e["program"] for e in d.entries})
    parts = ", ".join("%s %d files %.1f GiB" % (tag, n, b * drive.SCALE / 2**30)
                      for tag, (n, b) in sorted(totals.items()))
    return "%d programs; %s (as on a real drive)" % (programs, parts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("system", choices=("windows", "linux"))
    parser.add_argument("folder")
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--profile", default="C:\\users\\user")
    parser.add_argument("--drive-d")
    parser.add_argument("--user", default="user")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.system == "windows":
        drive_d = args.drive_d or os.path.join(os.path.dirname(os.path.abspath(args.folder)), "drive_d")
        d = generate_windows(args.folder, drive_d, args.profile, args.manifest, args.seed)
    else:
        d = generate_linux(args.folder, args.user, args.manifest, args.seed)
    print(summary(d))


if __name__ == "__main__":
    main()
