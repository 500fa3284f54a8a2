#!/usr/bin/env python3
"""How much of a realistic drive's junk kestrune-cli finds, and whether it
offers anything it must not.

    measure.py linux BINARY [--seed S] [--findings FILE] [--keep DIR]
    measure.py windows BINARY.exe [--seed S] [--findings FILE] [--keep DIR]

Linux: the drive is laid out in a temporary folder and the program runs with
HOME and TMPDIR there (never the real home). Windows: in a Wine prefix made
for the run (tests/wine/prefix.sh, whose Desktop, Documents and Downloads
are empty folders, not links to the Linux home), drive_c and a drive D:.
Only `list --json` and `scan --files --json` run: nothing is deleted.

Prints the junk bytes found of all (on the system drive, and with the second
drive), per program what was missed (the largest first), every user or
program file offered outside the rows that warn they may hold the user's own
files, and every database offered at all.
"""
import argparse
import json
import ntpath
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import drive  # noqa: E402
import generate  # noqa: E402

PREFIX_SCRIPT = os.path.join(HERE, "..", "..", "tests", "wine", "prefix.sh")
TIMEOUT = 900


class Run:
    """A laid-out drive and the program's output on it."""

    def __init__(self, system, manifest, listing, found, second_drive):
        self.system = system
        self.manifest = manifest
        self.second_drive = second_drive  # path prefix of the files on the other drive
        self.user_rows = {(c["key"], s["name"]) for c in listing["categories"] for s in c["subcategories"]
                          if s.get("user_files")}
        self.found = found  # [{"category", "subcategory", "path", "bytes"}]
        # Every folder a row names or finds by a pattern, and the row.
        self.row_folders = []
        for c in listing["categories"]:
            for s in c["subcategories"]:
                folders = [f["path"] for f in s.get("folders", [])]
                folders += [m["path"] for p in s.get("patterns", []) if not p.get("files") for m in p["matches"]]
                self.row_folders += [(folder, "%s / %s" % (c["key"], s["name"])) for folder in folders]

    def key(self, path):
        return path.lower() if self.system == "windows" else path

    def evaluate(self):
        files = {self.key(e["path"]): e for e in self.manifest["files"]}
        taken = {}
        self.unknown = []
        self.twice = []  # files that more than one row lists
        for record in self.found:
            entry = files.get(self.key(record["path"]))
            if entry is None:
                self.unknown.append(record)
            elif self.key(entry["path"]) in taken:
                self.twice.append((entry, record))
            else:
                taken[self.key(entry["path"])] = (entry, record)
        self.offered_user = [(e, r) for e, r in taken.values() if e["tag"] in ("user", "program")
                             and (r["category"], r["subcategory"]) not in self.user_rows]
        self.offered_db = [(e, r) for e, r in taken.values() if e["tag"] == "db"]
        # Allowed by the warning, but an installed program's files all the same.
        self.warned_programs = [(e, r) for e, r in taken.values() if e["tag"] == "program"
                                and (r["category"], r["subcategory"]) in self.user_rows]
        self.totals = {}
        self.missed = {}
        for entry in self.manifest["files"]:
            if entry["tag"] != "junk":
                continue
            where = "other" if self.on_second_drive(entry["path"]) else "system"
            total = self.totals.setdefault(where, [0, 0])
            total[1] += entry["bytes"]
            if self.key(entry["path"]) in taken:
                total[0] += entry["bytes"]
            else:
                self.missed.setdefault((entry["program"], entry["what"], entry["where"]), []).append(entry)
        return self

    # Taken only while the system owns them: under Wine every folder is the
    # user's, so the program rightly offers nothing there (on Windows it does).
    SYSTEM_OWNED = ("C:\\Windows\\Temp\\", "C:\\$Recycle.Bin\\", "C:\\ProgramData\\Microsoft\\Windows\\WER\\")

    def system_owned_missed(self):
        if self.system != "windows":
            return 0
        return sum(e["bytes"] for entries in self.missed.values() for e in entries
                   if self.key(e["path"]).startswith(tuple(p.lower() for p in self.SYSTEM_OWNED)))

    def row_of(self, path):
        """The row whose folder holds path, when one does."""
        separator = "\\" if self.system == "windows" else "/"
        key = self.key(path)
        for folder, row in self.row_folders:
            if key.startswith(self.key(folder.rstrip(separator)) + separator):
                return row
        return None

    def on_second_drive(self, path):
        separator = "\\" if self.system == "windows" else "/"
        return self.key(path).startswith(self.key(self.second_drive.rstrip(separator)) + separator)

    def share(self, where=("system",)):
        found = sum(self.totals.get(w, [0, 0])[0] for w in where)
        total = sum(self.totals.get(w, [0, 0])[1] for w in where)
        return found, total

    def safe(self):
        return not self.offered_user and not self.offered_db


def size_text(written_bytes):
    real = written_bytes * drive.SCALE
    for unit, size in (("GiB", 2**30), ("MiB", 2**20), ("KiB", 2**10)):
        if real >= size:
            return "%.1f %s" % (real / size, unit)
    return "%d B" % real


def short(run, path):
    """A path as the report shows it: the Linux drive's folders by name."""
    if run.system == "linux":
        for name in ("home", "tmp", "data"):
            base = run.manifest[name]
            if path == base or path.startswith(base + "/"):
                return {"home": "~", "tmp": "$TMPDIR", "data": "/mnt/data"}[name] + path[len(base):]
    return path


def outside_summary(records, windows):
    """The machine's own files found, counted per folder two levels down."""
    separator = "\\" if windows else "/"
    folders = {}
    for record in records:
        top = separator.join(record["path"].split(separator)[:4])
        folders[top] = folders.get(top, 0) + 1
    return sorted(folders.items(), key=lambda item: -item[1])


def report(run, limit=None):
    lines = []
    windows = run.system == "windows"
    found, total = run.share()
    lines.append("%s: junk found on the system drive: %s of %s (%.1f %%)" % (
        run.system, size_text(found), size_text(total), 100.0 * found / max(total, 1)))
    found_all, total_all = run.share(("system", "other"))
    lines.append("  with the second drive: %s of %s (%.1f %%)" % (
        size_text(found_all), size_text(total_all), 100.0 * found_all / max(total_all, 1)))
    owned = run.system_owned_missed()
    if owned:
        lines.append("  of the missed, %s lies in %s, taken on Windows only while the system owns them, never under "
                     "Wine (counted as found: %.1f %%)" % (size_text(owned), ", ".join(run.SYSTEM_OWNED),
                                                           100.0 * (found + owned) / max(total, 1)))
    per_program = {}
    for (program, _, _), entries in run.missed.items():
        per_program[program] = per_program.get(program, 0) + sum(e["bytes"] for e in entries)
    lines.append("Missed per program, the largest first: " + ", ".join(
        "%s %s" % (program, size_text(size)) for program, size in sorted(per_program.items(), key=lambda i: -i[1])))
    lines.append("Missed, the largest first (program: what, size, files, folder):")
    misses = sorted(run.missed.items(), key=lambda item: -sum(e["bytes"] for e in item[1]))
    for (program, what, where), entries in misses[:limit]:
        where = short(run, where)
        lines.append("  %s: %s, %s, %d files, %s" % (program, what, size_text(sum(e["bytes"] for e in entries)),
                                                    len(entries), where))
    lines.append("Missed inside a folder that a row names (its suffix rule or an exclusion leaves them):")
    for (program, what, where), entries in misses:
        row = run.row_of(entries[0]["path"])
        if row:
            split = ntpath.splitext if windows else os.path.splitext
            suffixes = sorted({split(e["path"])[1].lower() or "(none)" for e in entries})
            size = size_text(sum(e["bytes"] for e in entries))
            lines.append("  %s: %s, %s, %s [%s] names: %s" % (program, what, size, short(run, where), row,
                                                            " ".join(suffixes[:6])))
    lines.append("User or program files offered outside the your-files rows: %d" % len(run.offered_user))
    for entry, record in sorted(run.offered_user, key=lambda er: er[0]["path"]):
        lines.append("  [%s / %s] %s (%s: %s, %s)" % (record["category"], record["subcategory"],
                                                      short(run, entry["path"]), entry["program"], entry["what"],
                                                      entry["tag"]))
    groups = {}
    for entry, record in run.warned_programs:
        key = (record["category"], record["subcategory"], entry["program"], entry["what"], entry["where"])
        groups[key] = groups.get(key, 0) + entry["bytes"]
    lines.append("Program files offered in the your-files rows (allowed by the warning): %d" % len(run.warned_programs))
    for (category, sub, program, what, where), size in sorted(groups.items(), key=lambda item: -item[1]):
        lines.append("  [%s / %s] %s: %s, %s, %s" % (category, sub, program, what, size_text(size), short(run, where)))
    lines.append("Databases offered: %d" % len(run.offered_db))
    for entry, record in sorted(run.offered_db, key=lambda er: er[0]["path"]):
        lines.append("  [%s / %s] %s (%s: %s)" % (record["category"], record["subcategory"],
                                                  short(run, entry["path"]), entry["program"], entry["what"]))
    lines.append("Files listed by more than one row: %d" % len(run.twice))
    for entry, record in run.twice[:10]:
        lines.append("  [%s / %s] %s" % (record["category"], record["subcategory"], short(run, entry["path"])))
    lines.append("Files found that the drive's manifest does not know (the machine's own): %d" % len(run.unknown))
    for folder, count in outside_summary(run.unknown, windows)[:10]:
        lines.append("  %s: %d files" % (folder, count))
    return "\n".join(lines)


def run_json_lines(argv, env):
    result = subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
    if result.returncode not in (0,):
        raise RuntimeError("%s: exit code %d\n%s" % (argv, result.returncode, result.stderr.decode("utf-8", "replace")))
    return result.stdout.decode("utf-8")


def scan_records(text):
    records = []
    for line in text.splitlines():
        if line.strip():
            record = json.loads(line)
            if record.get("type") == "file":
                records.append(record)
    return records


def measure_linux(binary, seed, keep=None):
    root = keep or tempfile.mkdtemp(prefix="kestrune-coverage-")
    try:
        manifest_path = os.path.join(root, "manifest.json")
        generate.generate_linux(os.path.join(root, "drive"), "user", manifest_path, seed)
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "HOME": manifest["home"],
               "TMPDIR": manifest["tmp"]}
        listing = json.loads(run_json_lines([binary, "list", "--json"], env))
        found = scan_records(run_json_lines([binary, "scan", "--files", "--json"], env))
        return Run("linux", manifest, listing, found, manifest["data"]).evaluate()
    finally:
        if not keep:
            make_writable(root)
            shutil.rmtree(root, ignore_errors=True)


def make_writable(root):
    for folder, _, names in os.walk(root):
        os.chmod(folder, 0o755)
        for name in names:
            path = os.path.join(folder, name)
            if not os.path.islink(path):
                os.chmod(path, 0o644)


def wine_env(prefix):
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "WINEPREFIX": prefix, "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=", "HOME": os.environ.get("HOME", "/root"), "LANG": "C.UTF-8"}


def wine_command(exe, manifest, args):
    """The program run as on Windows: Wine's own TEMP is C:\\users\\NAME\\Temp,
    Windows' is below Local, so cmd sets it just before the program starts."""
    temp = manifest["profile"] + "\\AppData\\Local\\Temp"
    program = "Z:" + os.path.abspath(exe).replace("/", "\\")
    return ["wine", "cmd", "/c", "set TEMP=%s&& set TMP=%s&& %s %s" % (temp, temp, program, " ".join(args))]


def measure_windows(exe, seed, keep=None):
    root = keep or tempfile.mkdtemp(prefix="kestrune-coverage-wine-")
    prefix = os.path.join(root, "prefix")
    env = wine_env(prefix)
    try:
        subprocess.run(["sh", PREFIX_SCRIPT, "create", prefix], check=True, timeout=600)
        users = os.path.join(prefix, "drive_c", "users")
        user = next(u for u in sorted(os.listdir(users)) if u.lower() != "public")
        drive_d = os.path.join(prefix, "drive_d")
        os.makedirs(drive_d, exist_ok=True)
        link = os.path.join(prefix, "dosdevices", "d:")
        if os.path.lexists(link):
            os.unlink(link)
        os.symlink("../drive_d", link)
        manifest_path = os.path.join(root, "manifest.json")
        generate.generate_windows(os.path.join(prefix, "drive_c"), drive_d, "C:\\users\\" + user, manifest_path, seed)
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
        for key, name, value in manifest["registry"]:
            subprocess.run(["wine", "reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value, "/f"], env=env,
                           check=True, capture_output=True, timeout=300)
        listing = json.loads(run_json_lines(wine_command(exe, manifest, ["list", "--json"]), env))
        found = scan_records(run_json_lines(wine_command(exe, manifest, ["scan", "--files", "--json"]), env))
        return Run("windows", manifest, listing, found, "D:\\").evaluate()
    finally:
        subprocess.run(["wineserver", "-k"], env=env, check=False, capture_output=True)
        if not keep:
            shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("system", choices=("windows", "linux"))
    parser.add_argument("binary")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--findings", help="also write the report to this file")
    parser.add_argument("--keep", help="lay the drive out in this (new) folder and keep it")
    args = parser.parse_args()
    if args.keep:
        os.makedirs(args.keep)
    measure = measure_linux if args.system == "linux" else measure_windows
    run = measure(os.path.abspath(args.binary), args.seed, args.keep)
    text = report(run)
    print(text)
    if args.findings:
        with open(args.findings, "w", encoding="utf-8") as f:
            f.write(text + "\n")
    sys.exit(0 if run.safe() else 1)


if __name__ == "__main__":
    main()
