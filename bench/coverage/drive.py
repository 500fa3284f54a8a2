"""A drive being laid out: folders made as a real program makes them, files
written at a scaled-down size, and every file noted in a manifest with what
it is.

Sizes are given as on a real drive (MiB) and written at 1/1024 of that
(a real MiB becomes a KiB), so the bytes keep their proportions. A file
keeps at least its format's first bytes. The same seed always gives the
same drive.
"""
import json
import os
import random
import time

SCALE = 1024  # real bytes per byte written

# Ages in days: files long left behind, and files of the last few days.
OLD = (30, 400)
NEW = (0.1, 3)

# What a file is. Junk can be made again by the program that made it (a
# cache, a log, a dump, an installer it downloaded, a temporary file, what
# the user threw away). A user file is the user's own (documents, received
# chat files, downloads, saves, settings, site data). A database is a store
# a program keeps its records in. A program file belongs to something
# installed (binaries, games, extensions, the system's own files).
TAGS = ("junk", "user", "db", "program")


class Drive:
    def __init__(self, seed, windows, now=None):
        self.rng = random.Random(seed)
        self.windows = windows
        self.now = time.time() if now is None else now
        self.entries = []
        self.roots = {}  # "C:" -> folder on disk, or "" -> "/" on Linux
        self._made = {}  # lower-case path -> the path as it exists on disk
        self._paths = set()
        self.registry = []  # (key, value name, text) that Windows' registry holds for the programs
        self.all_junk = False  # set while laying out a folder the program itself treats as a cache

    # Paths -------------------------------------------------------------

    def map_root(self, prefix, folder):
        """Where the paths beginning with prefix ("C:", "D:" or "/") lie."""
        self.roots[prefix] = folder

    def _disk_path(self, path):
        """The folder on disk for a program path; on Windows an existing
        name in any letter case is reused, as Windows would."""
        if not self.windows:
            for prefix, folder in self.roots.items():
                if path == prefix or path.startswith(prefix.rstrip("/") + "/"):
                    return os.path.join(folder, os.path.relpath(path, prefix))
            raise ValueError("no root for " + path)
        drive, rest = path[:2].upper(), path[2:].replace("\\", "/").strip("/")
        current = self.roots[drive]
        for name in [n for n in rest.split("/") if n]:
            key = (current + "/" + name).lower()
            found = self._made.get(key)
            if found is None:
                found = os.path.join(current, name)
                if not os.path.lexists(found) and os.path.isdir(current):
                    for existing in os.listdir(current):
                        if existing.lower() == name.lower():
                            found = os.path.join(current, existing)
                            break
                self._made[key] = found
            current = found
        return current

    def normal(self, path):
        if not self.windows:
            return os.path.normpath(path)
        names = [n for n in path.replace("/", "\\").split("\\") if n and n != "."]
        return "\\".join(names)

    def join(self, *parts):
        separator = "\\" if self.windows else "/"
        return separator.join(p.rstrip("\\/") if i == 0 else p.strip("\\/") for i, p in enumerate(parts) if p)

    # Files -------------------------------------------------------------

    def file(self, program, tag, what, path, real_bytes, head=b"", age_days=None, where=None):
        """One file. real_bytes is its size on a real drive; where, the
        folder the report names for it (its own by default)."""
        assert tag in TAGS, tag
        if self.all_junk and tag != "db":
            tag = "junk"
        path = self.normal(path)
        if path.lower() in self._paths:  # a name drawn twice
            stem, dot, ext = path.rpartition(".")
            path = "%s_%d.%s" % (stem, len(self.entries), ext) if dot and "\\" not in ext and "/" not in ext \
                else "%s_%d" % (path, len(self.entries))
        self._paths.add(path.lower())
        size = max(len(head), (int(real_bytes) + SCALE - 1) // SCALE, 1)
        disk = self._disk_path(path)
        os.makedirs(os.path.dirname(disk), exist_ok=True)
        with open(disk, "wb") as f:
            f.write(head)
            if size > len(head):
                f.write(bytes(self.rng.getrandbits(8) for _ in range(min(64, size - len(head)))))
                f.truncate(size)
        if age_days is None:
            age_days = self.rng.uniform(0.2, 40)
        when = self.now - age_days * 86400
        os.utime(disk, (when, when))
        where = self.normal(where) if where else path.rsplit("\\" if self.windows else "/", 1)[0]
        self.entries.append({"path": path, "bytes": size, "tag": tag, "program": program, "what": what,
                             "where": where})
        return path

    def files(self, program, tag, what, folder, count, mib, names="{h8}{ext}", exts=("",), age=(0.2, 40),
              subfolders=None, head=b""):
        """count files of mib real MiB in all below folder. names is a
        template: {i} the file's number, {h8}/{h16} random hex, {ext} one of
        exts. subfolders, a list of templates, spreads the files below them."""
        weights = [self.rng.lognormvariate(0, 1.0) for _ in range(count)]
        total = sum(weights)
        made = []
        folder = self.name(folder, 0)
        for i, w in enumerate(weights):
            name = self.name(names, i, exts)
            where = folder
            if subfolders:
                where = self.join(folder, self.name(self.rng.choice(subfolders), i, exts))
            made.append(self.file(program, tag, what, self.join(where, name), mib * 1048576 * w / total, head=head,
                                  age_days=self.rng.uniform(*age), where=folder))
        return made

    def name(self, template, i, exts=("",)):
        return template.format(i=i, i2=i % 7, h8="%08x" % self.rng.getrandbits(32),
                               h16="%016x" % self.rng.getrandbits(64), H8="%08X" % self.rng.getrandbits(32),
                               ext=self.rng.choice(exts), d=self.date(), n=self.rng.randint(1000, 99999),
                               guid=self.guid())

    def date(self):
        return "2024-%02d" % self.rng.randint(1, 12)

    def guid(self):
        h = "%032X" % self.rng.getrandbits(128)
        return "{%s-%s-%s-%s-%s}" % (h[:8], h[8:12], h[12:16], h[16:20], h[20:])

    def make_read_only(self, path):
        os.chmod(self._disk_path(path), 0o444)

    def link(self, path, target):
        """A symbolic link (Linux), as programs such as Steam make them."""
        disk = self._disk_path(path)
        os.makedirs(os.path.dirname(disk), exist_ok=True)
        os.symlink(target, disk)

    # Manifest ----------------------------------------------------------

    def write_manifest(self, path, extra):
        document = dict(extra)
        document["files"] = self.entries
        with open(path, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False, indent=0)
