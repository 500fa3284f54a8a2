#!/usr/bin/env python3
"""Runs the real kestrune-cli on fixture trees in temporary folders.

    cli_test.py BINARY            the native program
    cli_test.py --wine BINARY.exe the Windows program, under Wine

The catalogue is built from the environment, so every run gets an environment
of its own whose user folders all lie inside the test's fixture folder (HOME
and TMPDIR on Linux; USERPROFILE, LOCALAPPDATA, APPDATA and TEMP under Wine,
in a Wine prefix made for this run). `clean` deletes only in categories whose
folders all lie in that environment or in that Wine prefix; without
--category it only ever runs as a dry run.
"""
import argparse
import json
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

BINARY = None
WINE = False
WINE_ENV = {}

# Categories with fixed system folders (such as /var/tmp or C:\Windows\Temp)
# besides those from the user's environment: never cleaned here. The recycle
# bin is the fixture's own: below XDG_DATA_HOME on Linux, and under Wine
# C:\$Recycle.Bin of this run's Wine prefix.
SYSTEM_CATEGORIES = {"windows_temp", "windows_update"}

# The categories in catalogue order, and those that may hold the user's own
# files, which a clean takes only when they are named.
ALL_CATEGORIES = ["windows_temp", "windows_update", "browser_cache", "office_suite", "media_apps", "social_apps",
                  "other_software", "recycle_bin"]
LINUX_USER_FILE_CATEGORIES = ["social_apps", "other_software", "recycle_bin"]
# On Windows Word's row also holds its AutoRecover files: the office card is left out too.
WINDOWS_USER_FILE_CATEGORIES = ["office_suite", "social_apps", "other_software", "recycle_bin"]
USER_FILE_CATEGORIES = LINUX_USER_FILE_CATEGORIES

# Where each category's first folders lie below a fixture root.
LINUX_FOLDERS = {
    "chrome": "home/.cache/google-chrome",
    "chrome_profiles": "home/.config/google-chrome",
    "edge": "home/.cache/microsoft-edge",
    "downloads": "home/Downloads",
    "wps_backup": "home/.local/share/Kingsoft/office6/data/backup",
    "user_temp": "tmp",
}
WINDOWS_FOLDERS = {
    "chrome": "local/Google/Chrome/User Data/Default/Cache",
    "chrome_profiles": "local/Google/Chrome/User Data",
    "edge": "local/Microsoft/Edge/User Data/Default/Cache",
    "downloads": "profile/Downloads",
    "wps_backup": "profile/AppData/Local/Kingsoft/wps/wps",
    "user_temp": "temp",
}
FOLDERS = LINUX_FOLDERS


def to_program_path(path):
    """A Linux path as the program names it."""
    return "Z:" + path.replace("/", "\\") if WINE else path


class Fixture:
    """A fixture root with the user's folders below it, and files in them."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="kestrune-cli-test-")
        for base in ("home", "tmp", "profile", "local", "roaming", "temp"):
            os.makedirs(os.path.join(self.root, base))
        self.immutable = []

    def close(self):
        for path in self.immutable:  # only ever made where chattr exists
            subprocess.run(["chattr", "-i", path], check=False)
        for folder, _, _ in os.walk(self.root):
            os.chmod(folder, 0o755)
        shutil.rmtree(self.root)

    def folder(self, where, relative=""):
        path = os.path.join(self.root, FOLDERS[where], relative)
        os.makedirs(path, exist_ok=True)
        return path

    def file(self, where, relative, size=1, age_days=None):
        path = os.path.join(self.root, FOLDERS[where], relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"x" * size)
        if age_days is not None:
            when = time.time() - age_days * 86400
            os.utime(path, (when, when))
        return path

    def other_file(self, relative, size=1):
        """A file outside every catalogue folder."""
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"y" * size)
        return path

    def snapshot(self):
        """Every file below the root, with its size."""
        files = {}
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.join(folder, name)
                files[path] = os.lstat(path).st_size
        return files

    def env(self):
        if WINE:
            return {name: to_program_path(os.path.join(self.root, base))
                    for name, base in (("USERPROFILE", "profile"), ("LOCALAPPDATA", "local"),
                                       ("APPDATA", "roaming"), ("TEMP", "temp"), ("TMP", "temp"))}
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
                "HOME": os.path.join(self.root, "home"), "TMPDIR": os.path.join(self.root, "tmp")}


def command(args, env):
    """The command line and the environment of a run."""
    if not WINE:
        return [BINARY] + args, env
    # Wine sets USERPROFILE, APPDATA, LOCALAPPDATA and TEMP from its prefix,
    # whatever the Linux environment says: they are set inside the Windows
    # process tree instead, by cmd, just before the program starts.
    settings = "".join("set %s=%s&& " % item for item in env.items())
    quoted = ['"%s"' % a if " " in a or not a else a for a in [to_program_path(BINARY)] + args]
    return ["wine", "cmd", "/c", settings + " ".join(quoted)], dict(WINE_ENV)


def check_fixture_only(args):
    """A clean that may delete names categories of the fixture only."""
    if args and args[0] == "clean" and "--help" not in args and "--dry-run" not in args:
        chosen = {args[i + 1] for i, a in enumerate(args[:-1]) if a == "--category"}
        assert chosen and not chosen & SYSTEM_CATEGORIES, "clean outside the fixture: " + str(args)


def run(fixture, args, stdin=subprocess.DEVNULL, extra_env=None):
    check_fixture_only(args)
    env = fixture.env()
    if extra_env:
        env.update(extra_env)
    argv, env = command(args, env)
    result = subprocess.run(argv, stdin=stdin, capture_output=True, env=env, timeout=120)
    result.out = result.stdout.decode("utf-8")
    result.err = result.stderr.decode("utf-8")
    return result


class CliTestCase(unittest.TestCase):
    def setUp(self):
        self.fixture = Fixture()
        self.addCleanup(self.fixture.close)

    def standard_tree(self):
        """Known files in three categories, and one outside the catalogue."""
        f = self.fixture
        self.chrome = [f.file("chrome", "a/f1", 10), f.file("chrome", "a/b/f2", 20), f.file("chrome", "文件3", 30)]
        self.downloads = [f.file("downloads", "setup.exe", 1000), f.file("downloads", "sub/doc.pdf", 2048)]
        self.wps_kept = f.file("wps_backup", "draft.tmp", 5)
        self.wps_other = f.file("wps_backup", "draft.docx", 7)  # not one of the suffixes
        f.folder("edge")
        self.outside = f.other_file("home/Documents/keep.txt", 3)


class ListTest(CliTestCase):
    def test_lists_every_category_with_its_folders_and_whether_each_exists(self):
        self.standard_tree()
        result = run(self.fixture, ["list", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        catalogue = json.loads(result.out)["categories"]
        self.assertEqual([c["key"] for c in catalogue],
                         ["windows_temp", "windows_update", "browser_cache", "office_suite", "media_apps",
                          "social_apps", "other_software", "recycle_bin"])
        by_key = {c["key"]: c for c in catalogue}
        self.assertEqual(by_key["windows_temp"]["extensions"], [".tmp", ".temp", ".log", ".bak", ".old"])
        self.assertEqual(by_key["browser_cache"]["extensions"], [])
        folders = {folder["path"]: folder["exists"]
                   for sub in by_key["browser_cache"]["subcategories"] for folder in sub["folders"]}
        chrome = to_program_path(os.path.join(self.fixture.root, FOLDERS["chrome"]))
        edge = to_program_path(os.path.join(self.fixture.root, FOLDERS["edge"]))
        self.assertIs(folders[chrome], True)
        self.assertIs(folders[edge], True)
        self.assertEqual(sum(folders.values()), 2, folders)
        for category in catalogue:
            for sub in category["subcategories"]:
                self.assertTrue(sub["name"])
        # The rows that may hold the user's own files say so; the caches do not.
        user_rows = {c["key"] for c in catalogue for sub in c["subcategories"] if sub["user_files"]}
        self.assertEqual(user_rows, set(USER_FILE_CATEGORIES))
        self.assertFalse(any(sub["user_files"] for sub in by_key["browser_cache"]["subcategories"]))

        text = run(self.fixture, ["list"]).out
        self.assertIn("浏览器缓存 [browser_cache]", text)
        self.assertIn("[存在]   " + chrome + "\n", text)
        english = run(self.fixture, ["list", "--lang", "en"]).out
        self.assertIn("[exists]  " + chrome + "\n", english)
        self.assertIn("suffixes: every file", english)
        # The old temporary files: the other files of the temporary folders, by age.
        old = next(sub for sub in by_key["windows_temp"]["subcategories"] if sub["name"] == "7天前的临时文件")
        self.assertEqual(old["rest_older_than_days"], 7)
        self.assertNotIn("rest_older_than_days", by_key["windows_temp"]["subcategories"][0])
        self.assertIn("  7天前的临时文件 (其余文件, 7天未修改)\n", text)
        self.assertIn("  7天前的临时文件 (the other files, 7 days unmodified)\n", english)
        if WINE:
            # The song cache inside 网易云音乐's folder: the rest of the card's suffixes, at every age.
            songs = next(sub for sub in by_key["media_apps"]["subcategories"] if sub["name"] == "网易云音乐歌曲缓存")
            self.assertEqual(songs["rest_older_than_days"], 0)
            self.assertIn("  网易云音乐歌曲缓存 (其余文件)\n", text)
            self.assertIn("  网易云音乐歌曲缓存 (the other files)\n", english)
        # Caches of programs built on Chromium: searched below each application-data folder.
        engine = next(sub for sub in by_key["browser_cache"]["subcategories"] if sub["name"] == "内置浏览器缓存")
        self.assertTrue(engine["patterns"])
        self.assertTrue(all(p["pattern"].endswith(("\\**", "/**")) for p in engine["patterns"]), engine)


    def test_lists_each_pattern_with_what_it_finds_now(self):
        f = self.fixture
        for profile in ("Profile 2", "Profile 1"):
            f.file("chrome_profiles", profile + "/GPUCache/data_0", 100)
        f.file("chrome_profiles", "Profile 1/Login Data", 7)

        def chrome_gpu_pattern():
            chrome = next(sub for category in json.loads(run(f, ["list", "--json"]).out)["categories"]
                          for sub in category["subcategories"] if sub["name"] == "Chrome缓存")
            return next(p for p in chrome["patterns"] if p["pattern"].endswith("GPUCache"))

        pattern = chrome_gpu_pattern()
        base = to_program_path(os.path.join(f.root, FOLDERS["chrome_profiles"]))
        separator = "\\" if WINE else "/"
        self.assertEqual(pattern["pattern"], base + separator + "Profile *" + separator + "GPUCache")
        self.assertIs(pattern["files"], False)
        self.assertEqual([m["path"] for m in pattern["matches"]],
                         [base + separator + p + separator + "GPUCache" for p in ("Profile 1", "Profile 2")])
        # A profile made since is found by the next run, and scanned.
        f.file("chrome_profiles", "Profile 3/GPUCache/data_0", 100)
        self.assertEqual(len(chrome_gpu_pattern()["matches"]), 3)
        scan = json.loads(run(f, ["scan", "--category", "browser_cache", "--json"]).out)
        chrome = next(sub for sub in scan["categories"][0]["subcategories"] if sub["name"] == "Chrome缓存")
        self.assertEqual((chrome["files"], chrome["bytes"]), (3, 300))

        text = run(f, ["list"]).out
        self.assertIn("[模式]   " + pattern["pattern"] + "\n", text)
        self.assertIn("      " + pattern["matches"][0]["path"] + "\n", text)


class ScanTest(CliTestCase):
    def test_counts_files_and_sizes_per_category_and_subcategory(self):
        self.standard_tree()
        result = run(self.fixture, ["scan", "--category", "other_software", "--category", "browser_cache",
                                    "--category", "office_suite", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        report = json.loads(result.out)
        # Catalogue order, whatever the order asked in.
        self.assertEqual([c["key"] for c in report["categories"]],
                         ["browser_cache", "office_suite", "other_software"])
        browser, office, other = report["categories"]
        self.assertEqual((browser["files"], browser["bytes"], browser["size"]), (3, 60, "60 B"))
        self.assertEqual(browser["subcategories"][0], {"name": browser["subcategories"][0]["name"],
                                                       "files": 3, "bytes": 60, "size": "60 B"})
        self.assertEqual([s["files"] for s in browser["subcategories"][1:]], [0] * (len(browser["subcategories"]) - 1))
        self.assertEqual((office["files"], office["bytes"]), (1, 5))
        self.assertEqual((other["files"], other["bytes"], other["size"]), (2, 3048, "2.98 KB"))
        self.assertEqual(other["subcategories"][0]["files"], 2)
        self.assertEqual(report["total"], {"files": 6, "bytes": 3113, "size": "3.04 KB"})
        self.assertIs(report["stopped"], False)

        text = run(self.fixture, ["scan", "--category", "browser_cache"]).out
        self.assertIn("浏览器缓存 [browser_cache]: 3 个文件, 60 B (60 字节)\n", text)
        self.assertIn("合计: 3 个文件, 60 B (60 字节)", text)
        english = run(self.fixture, ["scan", "--category", "other_software", "--lang", "en"]).out
        self.assertIn("[other_software]: 2 files, 2.98 KB (3048 bytes)\n", english)

    def test_files_stream_as_json_lines(self):
        self.standard_tree()
        result = run(self.fixture, ["scan", "--category", "browser_cache", "--category", "other_software",
                                    "--files", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        lines = [json.loads(line) for line in result.out.splitlines()]
        self.assertEqual([line["type"] for line in lines],
                         ["file"] * 3 + ["category"] + ["file"] * 2 + ["category", "total"])
        files = {line["path"]: line["bytes"] for line in lines if line["type"] == "file"}
        expected = {to_program_path(p): os.path.getsize(p) for p in self.chrome + self.downloads}
        self.assertEqual(files, expected)
        self.assertEqual({line["category"] for line in lines[:3]}, {"browser_cache"})
        self.assertEqual(lines[3]["key"], "browser_cache")
        self.assertEqual(lines[3]["files"], 3)
        self.assertEqual(lines[-1], {"type": "total", "stopped": False, "files": 5, "bytes": 3108, "size": "3.04 KB"})

        text = run(self.fixture, ["scan", "--category", "browser_cache", "--files"]).out
        for path in self.chrome:
            self.assertIn(to_program_path(path) + "  (", text)

    def test_nothing_to_scan_when_no_chosen_category_exists(self):
        result = run(self.fixture, ["scan", "--category", "social_apps", "--json"])
        self.assertEqual(result.returncode, 3)
        self.assertEqual(json.loads(result.out)["total"]["files"], 0)
        self.assertTrue(result.err.strip())

    def test_no_progress_bar_when_redirected(self):
        self.standard_tree()
        result = run(self.fixture, ["scan", "--category", "browser_cache"])
        self.assertNotIn("\r", result.err)
        self.assertNotIn("\x1b", result.err + result.out)


class CleanTest(CliTestCase):
    CATEGORIES = ["--category", "browser_cache", "--category", "office_suite", "--category", "other_software"]

    def test_dry_run_deletes_nothing_and_says_what_it_would(self):
        self.standard_tree()
        before = self.fixture.snapshot()
        result = run(self.fixture, ["clean", *self.CATEGORIES, "--dry-run", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        self.assertEqual(self.fixture.snapshot(), before)
        report = json.loads(result.out)
        self.assertIs(report["dry_run"], True)
        would = {f["path"]: f["bytes"] for f in report["files"]}
        expected = {to_program_path(p): before[p] for p in self.chrome + [self.wps_kept] + self.downloads}
        self.assertEqual(would, expected)
        self.assertEqual(report["to_delete"]["files"], 6)

        text = run(self.fixture, ["clean", *self.CATEGORIES, "--dry-run"])
        self.assertEqual(self.fixture.snapshot(), before)
        self.assertIn("将删除: 6 个文件", text.out)
        self.assertIn(to_program_path(self.wps_kept), text.out)

    def test_yes_deletes_exactly_the_scanned_files(self):
        self.standard_tree()
        before = self.fixture.snapshot()
        result = run(self.fixture, ["clean", *self.CATEGORIES, "--yes", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        deleted = set(self.chrome + [self.wps_kept] + self.downloads)
        self.assertEqual(self.fixture.snapshot(), {p: s for p, s in before.items() if p not in deleted})
        self.assertTrue(os.path.isdir(os.path.join(self.fixture.root, FOLDERS["chrome"], "a/b")), "folders stay")
        report = json.loads(result.out)
        self.assertEqual(report["cleaned"], {"files": 6, "bytes": 3113, "size": "3.04 KB"})
        self.assertEqual((report["failed_files"], report["failures"], report["stopped"]), (0, [], False))
        self.assertIsInstance(report["free_before"], int)
        self.assertIsInstance(report["free_after"], int)
        self.assertEqual([c["cleaned"]["files"] for c in report["categories"]], [3, 1, 2])

    def test_text_report_in_both_languages(self):
        self.standard_tree()
        result = run(self.fixture, ["clean", "--category", "browser_cache", "--yes"])
        self.assertEqual(result.returncode, 0, result.err)
        for line in ("已删除: 3 个文件, 60 B (60 字节)", "删除失败: 0 个文件", "清理前可用空间: ", "清理后可用空间: "):
            self.assertIn(line, result.out)
        self.fixture.file("downloads", "x.bin", 4)
        english = run(self.fixture, ["clean", "--category", "other_software", "--yes", "--lang", "en"])
        self.assertIn("Deleted: 3 files, 2.98 KB (3052 bytes)", english.out)
        self.assertIn("Free space after: ", english.out)

    def test_older_than_keeps_recently_modified_files(self):
        f = self.fixture
        old = [f.file("chrome", "old1", 1, age_days=10), f.file("downloads", "old2", 2, age_days=8)]
        recent = [f.file("chrome", "new1", 4, age_days=0.1), f.file("downloads", "new2", 8, age_days=6.5),
                  f.file("downloads", "future", 16, age_days=-1)]
        result = run(f, ["clean", "--category", "browser_cache", "--category", "other_software",
                         "--older-than", "7d", "--yes", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        self.assertEqual(set(f.snapshot()), set(recent))
        report = json.loads(result.out)
        self.assertEqual(report["older_than_seconds"], 7 * 86400)
        self.assertEqual(report["cleaned"]["files"], 2)
        self.assertEqual(report["kept_recent"], {"files": 3, "bytes": 28, "size": "28 B"})
        # Counted in hours the week-old files are old too.
        result = run(f, ["clean", "--category", "other_software", "--older-than", "150h", "--yes"])
        self.assertEqual(set(f.snapshot()), {recent[0], recent[2]})

    def test_a_file_dated_past_2262_is_recent_and_the_longest_age_is_100_years(self):
        f = self.fixture
        # 2300-01-01: beyond what 64-bit nanoseconds since 1970 can hold.
        far = f.file("chrome", "far-future", 4)
        os.utime(far, (10413792000, 10413792000))
        if int(os.stat(far).st_mtime) != 10413792000:
            self.skipTest("this file system cannot hold the year 2300")
        week_old = f.file("chrome", "week-old", 2, age_days=8)
        ancient = f.file("chrome", "ancient", 1)
        os.utime(ancient, (-2145916800, -2145916800))  # 1902-01-01
        if int(os.stat(ancient).st_mtime) != -2145916800:
            self.skipTest("this file system cannot hold the year 1902")
        result = run(f, ["clean", "--category", "browser_cache", "--older-than", "36525d", "--dry-run", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        self.assertEqual([x["path"] for x in json.loads(result.out)["files"]], [to_program_path(ancient)])
        result = run(f, ["clean", "--category", "browser_cache", "--older-than", "7d", "--yes", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        self.assertEqual(set(f.snapshot()), {far})
        self.assertEqual(json.loads(result.out)["kept_recent"]["files"], 1)
        self.assertFalse(os.path.exists(week_old))

    def test_a_file_that_cannot_be_deleted_is_reported_with_its_reason(self):
        f = self.fixture
        stuck = f.file("chrome", "stuck/held.bin", 9)
        free = f.file("chrome", "free.bin", 3)
        if os.geteuid() == 0:
            # Root may delete anything a mode forbids, but not an immutable file.
            if not shutil.which("chattr") or subprocess.run(["chattr", "+i", stuck], capture_output=True).returncode:
                self.skipTest("cannot make an undeletable file here")
            f.immutable.append(stuck)
        else:
            os.chmod(os.path.dirname(stuck), 0o555)
        result = run(f, ["clean", "--category", "browser_cache", "--yes", "--json"])
        self.assertEqual(result.returncode, 1, result.err)
        self.assertTrue(os.path.exists(stuck))
        self.assertFalse(os.path.exists(free))
        report = json.loads(result.out)
        self.assertEqual((report["cleaned"]["files"], report["failed_files"]), (1, 1))
        failure, = report["failures"]
        self.assertEqual((failure["path"], failure["bytes"]), (to_program_path(stuck), 9))
        self.assertIn(failure["reason"], {"in_use", "access_denied", "read_only", "link_in_place",
                                          "path_too_long", "other"})
        self.assertTrue(failure["text"])
        group, = report["failure_groups"]
        self.assertEqual((group["reason"], group["files"]), (failure["reason"], 1))
        self.assertTrue(group["hint"])
        self.assertEqual(group["text"], failure["text"].split(" (")[0])
        # The reasons in Chinese whatever the system's language, one line
        # each with its count and hint; the files only with --verbose.
        text = run(f, ["clean", "--category", "browser_cache", "--yes"])
        self.assertEqual(text.returncode, 1)
        self.assertIn("删除失败的原因:\n  " + group["text"] + ": 1 个文件 (提示: " + group["hint"] + ")\n", text.out)
        self.assertNotIn(to_program_path(stuck), text.out)
        self.assertIn("--verbose", text.out)
        verbose = run(f, ["clean", "--category", "browser_cache", "--yes", "--verbose"])
        self.assertEqual(verbose.returncode, 1)
        self.assertIn(": 1 个文件 (提示: " + group["hint"] + ")\n    " + to_program_path(stuck) + "\n", verbose.out)

    def test_refuses_without_yes_and_without_a_terminal(self):
        self.standard_tree()
        before = self.fixture.snapshot()
        for lang, word in (([], "--yes"), (["--lang", "en"], "--yes")):
            result = run(self.fixture, ["clean", "--category", "browser_cache", *lang])
            self.assertEqual(result.returncode, 2)
            self.assertIn(word, result.err.splitlines()[0])
            self.assertEqual(result.out, "")
        self.assertEqual(self.fixture.snapshot(), before)

    def test_nothing_can_be_done_when_no_chosen_category_exists(self):
        self.fixture.file("chrome", "f", 1)
        result = run(self.fixture, ["clean", "--category", "social_apps", "--category", "media_apps", "--yes"])
        self.assertEqual(result.returncode, 3)
        self.assertTrue(result.err.strip())

    def test_an_interrupted_clean_stops_before_its_next_file_and_reports(self):
        f = self.fixture
        files = [f.file("chrome", "f%d" % i, 1) for i in range(5)]
        result = run(f, ["clean", "--category", "browser_cache", "--yes"],
                     extra_env={"KESTRUNE_CLI_INTERRUPT_AFTER": "2"})
        self.assertEqual(result.returncode, 130, result.err)
        self.assertEqual(sum(not os.path.exists(p) for p in files), 2)
        self.assertIn("已删除: 2 个文件", result.out)
        self.assertIn("已中断", result.err)


def peak_memory(fixture, args):
    """The largest resident set, in bytes, of one run (native only), and its standard output's size."""
    # A build with AddressSanitizer would keep freed memory resident in its
    # quarantine: measured without it.
    argv, env = command(args, dict(fixture.env(), ASAN_OPTIONS="quarantine_size_mb=0"))
    with open(os.devnull, "wb") as sink:
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=sink, env=env)
        size = 0
        for chunk in iter(lambda: process.stdout.read(1 << 16), b""):
            size += len(chunk)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss * 1024, size, process.returncode


class DryRunMemoryTest(CliTestCase):
    def test_a_dry_runs_file_list_costs_what_the_clean_holds(self):
        if WINE:
            self.skipTest("Wine's own processes would be measured too")
        files = 40000
        folder = self.fixture.folder("downloads")
        for i in range(files // 100):
            sub = os.path.join(folder, "folder-%03d" % i)
            os.mkdir(sub)
            for j in range(100):
                open(os.path.join(sub, "a-downloaded-file-with-a-long-name-%05d.bin" % j), "wb").close()
        peaks = {}
        for name, args in (("scan", ["scan", "--json"]), ("dry run", ["clean", "--dry-run", "--json"]),
                           ("clean", ["clean", "--yes", "--json"])):
            peak, size, code = peak_memory(self.fixture, args + ["--category", "other_software"])
            self.assertEqual(code, 0, name)
            peaks[name] = peak
            if name == "dry run":
                self.assertGreater(size, files * 100, "every file is listed")
        self.assertEqual(self.fixture.snapshot(), {})
        # Beyond the scan's own memory, the dry run holds the plan's list as
        # the clean does, a few dozen bytes a file; a JSON document built
        # whole took over 600 a file, and its text as many again.
        dry_run, clean = peaks["dry run"] - peaks["scan"], peaks["clean"] - peaks["scan"]
        self.assertLess(dry_run, 1.5 * clean + (1 << 20), peaks)


class UsageTest(CliTestCase):
    def test_help_and_version(self):
        for args, expected in ((["--help"], "用法: kestrune-cli"), (["--help", "--lang", "en"], "Usage: kestrune-cli"),
                               (["clean", "--help"], "--older-than"), (["--version"], "kestrune-cli ")):
            result = run(self.fixture, args)
            self.assertEqual(result.returncode, 0, args)
            self.assertTrue(result.out.startswith(expected) or expected in result.out, result.out)
            self.assertEqual(result.err, "")

    def test_a_bad_argument_is_named_and_nothing_is_done(self):
        self.standard_tree()
        before = self.fixture.snapshot()
        cases = [
            (["clean", "--category", "browser_cache", "--yes", "--bogus"], "--bogus"),
            (["clean", "--category", "browser_cache", "--category", "nope", "--yes"], "nope"),
            (["clean", "--category", "browser_cache", "--older-than", "7w", "--yes"], "7w"),
            # Ages beyond 100 years are no file's: refused, not wrapped round to "every file".
            (["clean", "--category", "browser_cache", "--older-than", "36526d", "--yes"], "36526d"),
            (["clean", "--category", "browser_cache", "--older-than", "200000d", "--yes"], "200000d"),
            (["clean", "--category", "browser_cache", "--older-than", "3153600000000s", "--yes"], "3153600000000s"),
            (["clean", "--category", "browser_cache", "--yes", "--lang", "xx"], "xx"),
            (["scan", "--files", "stray"], "stray"),
            ([], "list"),
        ]
        for args, named in cases:
            result = run(self.fixture, args)
            self.assertEqual(result.returncode, 2, args)
            self.assertEqual(result.out, "", args)
            lines = result.err.splitlines()
            self.assertIn(named, lines[0], args)
            self.assertTrue(any("kestrune-cli clean" in line for line in lines[1:]), result.err)
        self.assertEqual(self.fixture.snapshot(), before)


class SpaceUsageTest(CliTestCase):
    """kestrune-cli usage on a folder of the fixture: the figures against
    os.walk's, in JSON and in text; it deletes nothing."""

    def tree(self):
        f = self.fixture
        self.top = os.path.join(f.root, "data")
        for relative, size in (("视频/旅行/海边.mp4", 9000), ("视频/山.mp4", 7001), ("安装包/setup.exe", 5000),
                               ("安装包/old/tool.EXE", 4000), ("文档/报告.docx", 1200), ("readme", 10)):
            f.other_file(os.path.join("data", relative), size)
        os.makedirs(os.path.join(self.top, "空"))
        return self.top

    def expected(self, top):
        folders, files = {}, []
        for folder, subfolders, names in os.walk(top):
            for name in names:
                path = os.path.join(folder, name)
                size = os.lstat(path).st_size
                files.append((size, path))
                at = folder
                while True:
                    total = folders.setdefault(at, [0, 0])
                    total[0] += size
                    total[1] += 1
                    if at == top:
                        break
                    at = os.path.dirname(at)
            for sub in subfolders:
                folders.setdefault(os.path.join(folder, sub), [0, 0])
        return folders, sorted(files, key=lambda f: (-f[0], f[1]))

    def test_json_gives_the_folders_two_levels_down_and_the_largest_files(self):
        top = self.tree()
        before = self.fixture.snapshot()
        result = run(self.fixture, ["usage", to_program_path(top), "--json", "--top", "3"])
        self.assertEqual(result.returncode, 0, result.err)
        doc = json.loads(result.out)
        folders, files = self.expected(top)
        self.assertEqual(doc["path"], to_program_path(top))
        self.assertTrue(doc["complete"])
        self.assertEqual((doc["bytes"], doc["files"]), tuple(folders[top]))
        self.assertEqual(doc["size"], "25.60 KB")
        self.assertEqual(doc["folders"], len(folders))
        self.assertEqual(doc["unreadable_folders"], 0)
        below = sorted(((total[0], path) for path, total in folders.items()
                        if path != top and os.path.relpath(path, top).count(os.sep) < 2),
                       key=lambda f: (-f[0], to_program_path(f[1])))[:3]
        self.assertEqual([(f["bytes"], f["path"]) for f in doc["largest_folders"]],
                         [(size, to_program_path(path)) for size, path in below])
        for entry in doc["largest_folders"]:
            path = next(p for p in folders if to_program_path(p) == entry["path"])
            self.assertEqual(entry["files"], folders[path][1])
            self.assertEqual(entry["depth"], os.path.relpath(path, top).count(os.sep) + 1)
        self.assertEqual([(f["bytes"], f["path"]) for f in doc["largest_files"]],
                         [(size, to_program_path(path)) for size, path in files[:3]])
        self.assertRegex(doc["largest_files"][0]["modified"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
        types = {t["suffix"]: (t["files"], t["bytes"]) for t in doc["types"]}
        self.assertEqual(types["mp4"], (2, 16001))
        self.assertEqual(types["exe"], (2, 9000))
        self.assertEqual(self.fixture.snapshot(), before)

    def test_text_in_both_languages(self):
        top = self.tree()
        for lang, words in ((None, ["空间分析: ", "最大的文件夹 (两层以内):", "最大的文件:", "文件类型:", "个文件"]),
                            ("en", ["Space usage: ", "Largest folders (two levels down):", "Largest files:",
                                    "File types:", " files"])):
            args = ["usage", to_program_path(top)] + (["--lang", lang] if lang else [])
            result = run(self.fixture, args)
            self.assertEqual(result.returncode, 0, result.err)
            for word in words:
                self.assertIn(word, result.out, lang)
            self.assertIn("8.79 KB  " + to_program_path(os.path.join(top, "视频", "旅行", "海边.mp4")), result.out)

    def test_a_name_that_is_not_utf8_is_kept_whole(self):
        if WINE:
            self.skipTest("Windows names are UTF-16")
        top = os.path.join(self.fixture.root, "data").encode()
        os.makedirs(top + b"/d\xff")
        with open(top + b"/d\xff/f\xfe.bin", "wb") as out:
            out.write(b"z" * 500)
        result = run(self.fixture, ["usage", top.decode(), "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        doc = json.loads(result.out)
        self.assertEqual(bytes.fromhex(doc["largest_files"][0]["path_bytes"]), top + b"/d\xff/f\xfe.bin")
        self.assertEqual(bytes.fromhex(doc["largest_folders"][0]["path_bytes"]), top + b"/d\xff")
        text = run(self.fixture, ["usage", top.decode()]).out
        self.assertIn("/d\\xff/f\\xfe.bin", text)

    def test_a_folder_that_cannot_be_read_and_bad_arguments(self):
        missing = os.path.join(self.fixture.root, "missing")
        result = run(self.fixture, ["usage", to_program_path(missing)])
        self.assertEqual(result.returncode, 3)
        self.assertEqual(result.out, "")
        self.assertIn("无法读取文件夹", result.err)
        for args, named in ((["usage", "--top", "0"], "--top"), (["usage", "a", "b"], "b")):
            result = run(self.fixture, args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(named, result.err.splitlines()[0], args)


class DefaultCategoriesTest(CliTestCase):
    def test_a_clean_without_category_leaves_out_the_users_own_files(self):
        self.standard_tree()
        before = self.fixture.snapshot()
        result = run(self.fixture, ["clean", "--dry-run", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        self.assertEqual(self.fixture.snapshot(), before)
        report = json.loads(result.out)
        self.assertEqual(report["user_file_categories_left_out"], USER_FILE_CATEGORIES)
        self.assertEqual([c["key"] for c in report["categories"]],
                         [key for key in ALL_CATEGORIES if key not in USER_FILE_CATEGORIES])
        would = {f["path"] for f in report["files"]}
        # The office card is left out where Word's row may hold the only copy
        # of an unsaved document (Windows), and with it WPS's temporary files.
        office_left_out = "office_suite" in USER_FILE_CATEGORIES
        for path in self.chrome + ([] if office_left_out else [self.wps_kept]):
            self.assertIn(to_program_path(path), would)
        for path in self.downloads + ([self.wps_kept] if office_left_out else []):
            self.assertNotIn(to_program_path(path), would)
        self.assertEqual(report["user_files"]["files"], 0)
        # Said on stderr, with the way to have them.
        self.assertIn("--category", result.err)
        for key in USER_FILE_CATEGORIES:
            self.assertIn("[%s]" % key, result.err)
        english = run(self.fixture, ["clean", "--dry-run", "--lang", "en"])
        self.assertIn("No --category given", english.err)

        named = run(self.fixture, ["clean", "--category", "other_software", "--category", "browser_cache",
                                   "--dry-run", "--json"])
        self.assertEqual(named.returncode, 0, named.err)
        self.assertEqual(named.err, "")
        report = json.loads(named.out)
        self.assertEqual(report["user_file_categories_left_out"], [])
        self.assertEqual(report["user_files"], {"files": 2, "bytes": 3048, "size": "2.98 KB"})
        self.assertEqual({f["path"] for f in report["files"]},
                         {to_program_path(p) for p in self.chrome + self.downloads})
        self.assertEqual(self.fixture.snapshot(), before)


class RecycleBinTest(CliTestCase):
    def test_a_clean_of_the_trash_leaves_no_emptied_folder_behind(self):
        if WINE:
            trash = os.path.join(WINE_ENV["WINEPREFIX"], "drive_c", "$Recycle.Bin")
            self.addCleanup(shutil.rmtree, trash, True)
            trash = os.path.join(trash, "S-1-5-21-1")
            items = ["$Rdir1/a.txt", "$Rdir1/sub/b.txt", "$Idir1"]
            left = set()
        else:
            trash = os.path.join(self.fixture.root, "home/.local/share/Trash")
            items = ["files/dir1/a.txt", "files/dir1/sub/b.txt", "info/dir1.trashinfo"]
            left = {"files", "info"}
        for item in items:
            path = os.path.join(trash, item)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(b"t")
        result = run(self.fixture, ["clean", "--category", "recycle_bin", "--yes", "--json"])
        remaining = set()
        for folder, subfolders, names in os.walk(trash):
            remaining.update(os.path.relpath(os.path.join(folder, n), trash) for n in subfolders + names)
        if WINE:
            # C:\$Recycle.Bin is the system's only while the system owns it:
            # under Wine every folder is the user's, as one a user made in
            # its place would be, and nothing in it is offered or deleted.
            self.assertEqual(result.returncode, 0, result.err)
            self.assertEqual(json.loads(result.out)["cleaned"]["files"], 0)
            self.assertIn("$Rdir1/sub/b.txt", remaining)
            self.assertIn("$Idir1", remaining)
            return
        self.assertEqual(result.returncode, 0, result.err)
        self.assertEqual(json.loads(result.out)["cleaned"]["files"], 3)
        self.assertEqual(remaining, left)


@unittest.skipIf(WINE, "names that are not text, and signals, are tested natively")
class NamesTest(CliTestCase):
    # Byte 0xFF beside a real U+FFFD, a title and a bell, a line that could
    # pass for the program's own, a carriage return, a C1 control, DEL.
    NAMES = [b"bad\xff.bin", "bad\ufffd.bin".encode(), b"esc\x1b]0;owned\x07.bin", b"line\nDeleted: 0 files",
             b"cr\r.bin", "c1\u0085.bin".encode(), b"del\x7f.bin", "普通.bin".encode()]

    def make_files(self):
        folder = os.fsencode(self.fixture.folder("chrome"))
        paths = []
        for size, name in enumerate(self.NAMES, 1):
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(b"n" * size)
            paths.append(path)
        return paths

    def check_reaches_every_file(self, records, paths):
        reached = []
        for record in records:
            raw = bytes.fromhex(record["path_bytes"]) if "path_bytes" in record else record["path"].encode()
            self.assertEqual("path_bytes" in record, b"\xff" in raw, record)
            self.assertEqual(os.path.getsize(raw), record["bytes"], record)
            reached.append(raw)
        self.assertEqual(sorted(reached), sorted(paths))

    def test_json_keeps_every_name_whole(self):
        paths = self.make_files()
        result = run(self.fixture, ["scan", "--category", "browser_cache", "--files", "--json"])
        self.assertEqual(result.returncode, 0, result.err)
        # JSON Lines are split at line feeds only: a name may hold U+0085.
        lines = [json.loads(line) for line in result.out.split("\n") if line]
        self.check_reaches_every_file([line for line in lines if line["type"] == "file"], paths)
        dry = run(self.fixture, ["clean", "--category", "browser_cache", "--dry-run", "--json"])
        self.check_reaches_every_file(json.loads(dry.out)["files"], paths)
        clean = run(self.fixture, ["clean", "--category", "browser_cache", "--yes", "--json"])
        self.assertEqual(json.loads(clean.out)["cleaned"]["files"], len(paths), clean.err)
        self.assertFalse(any(os.path.lexists(p) for p in paths))

    def test_text_shows_control_characters_escaped(self):
        self.make_files()
        for args in (["scan", "--category", "browser_cache", "--files", "--lang", "en"],
                     ["clean", "--category", "browser_cache", "--dry-run", "--lang", "en"]):
            result = run(self.fixture, args)  # decoded as strict UTF-8
            self.assertEqual(result.returncode, 0, result.err)
            for control in ("\x1b", "\x07", "\r", "\x7f", "\x85"):
                self.assertNotIn(control, result.out, args)
            for shown in ("bad\\xff.bin", "bad\ufffd.bin", "esc\\x1b]0;owned\\x07.bin",
                          "line\\x0aDeleted: 0 files", "cr\\x0d.bin", "c1\\xc2\\x85.bin", "del\\x7f.bin",
                          "普通.bin"):
                self.assertIn(shown, result.out, args)
            self.assertFalse([line for line in result.out.splitlines() if line.startswith("Deleted")], args)


@unittest.skipIf(WINE, "signals are tested natively")
class LostOutputTest(CliTestCase):
    def run_into(self, args, stdout):
        """Runs with SIGPIPE ignored, as a service manager runs programs."""
        check_fixture_only(args)
        argv, env = command(args, self.fixture.env())
        return subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE, env=env,
                              timeout=120, restore_signals=False)

    def closed_pipe(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        self.addCleanup(os.close, write_end)
        return write_end

    def test_a_clean_whose_output_is_gone_says_what_it_did(self):
        self.standard_tree()
        for lang, text in (([], "标准输出"), (["--lang", "en"], "standard output")):
            self.fixture.file("chrome", "again", 4)
            result = self.run_into(["clean", "--category", "browser_cache", "--yes", *lang], self.closed_pipe())
            self.assertEqual(result.returncode, 4, result.stderr)
            self.assertIn(text, result.stderr.decode())
            self.assertFalse(os.listdir(self.fixture.folder("chrome", "a/b")), "every file deleted")
        # Files that stay matter more than the lost report.
        stuck = self.fixture.file("chrome", "stuck/held.bin", 9)
        if os.geteuid() == 0:
            if not shutil.which("chattr") or subprocess.run(["chattr", "+i", stuck], capture_output=True).returncode:
                self.skipTest("cannot make an undeletable file here")
            self.fixture.immutable.append(stuck)
        else:
            os.chmod(os.path.dirname(stuck), 0o555)
        result = self.run_into(["clean", "--category", "browser_cache", "--yes", "--json"], self.closed_pipe())
        self.assertEqual(result.returncode, 1, result.stderr)

    def test_output_to_a_full_device(self):
        self.standard_tree()
        with open("/dev/full", "wb") as full:
            for args in (["scan", "--category", "browser_cache"], ["list", "--json"], ["--help"]):
                result = self.run_into(args, full)
                self.assertEqual(result.returncode, 4, args)
            result = self.run_into(["scan", "--category", "social_apps"], full)
            self.assertEqual(result.returncode, 3, "nothing to scan stays nothing to scan")


@unittest.skipIf(WINE, "a terminal is tested natively")
class TerminalTest(CliTestCase):
    def run_on_terminal(self, args, answer, when_asked=None):
        """Runs with standard input, output and error on a terminal; types `answer` when asked,
        after calling `when_asked`."""
        check_fixture_only(args)
        pid, fd = pty.fork()
        if pid == 0:
            env = self.fixture.env()
            os.execve(BINARY, [BINARY] + args, env)
        output = b""
        answered = False
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
            if not answered and b"[y/N]" in output:
                if when_asked:
                    when_asked()
                os.write(fd, answer)
                answered = True
        _, status = os.waitpid(pid, 0)
        return os.waitstatus_to_exitcode(status), output.decode("utf-8")

    def test_asks_once_and_deletes_only_after_yes(self):
        self.standard_tree()
        before = self.fixture.snapshot()
        code, output = self.run_on_terminal(["clean", "--category", "browser_cache"], b"n\n")
        self.assertEqual(code, 0)
        self.assertEqual(output.count("确定要清理 3 个文件吗? 总计大小: 60 B [y/N]"), 1, output)
        self.assertEqual(self.fixture.snapshot(), before)

        code, output = self.run_on_terminal(["clean", "--category", "browser_cache"], b"y\n")
        self.assertEqual(code, 0, output)
        self.assertTrue(all(not os.path.exists(p) for p in self.chrome))
        self.assertTrue(os.path.exists(self.downloads[0]))
        self.assertIn("已删除: 3 个文件", output)

    def test_a_folder_swapped_for_a_link_while_asking_is_not_cleaned_through(self):
        f = self.fixture
        f.file("chrome_profiles", "Profile 1/Code Cache/js/index", 10)
        f.file("chrome_profiles", "Profile 1/Code Cache/wasm", 20)
        canaries = [f.other_file("Documents/js/index", 30), f.other_file("Documents/wasm", 40)]
        profile = os.path.join(f.root, FOLDERS["chrome_profiles"], "Profile 1")

        def swap():
            os.rename(os.path.join(profile, "Code Cache"), os.path.join(f.root, "moved-away"))
            os.symlink(os.path.join(f.root, "Documents"), os.path.join(profile, "Code Cache"))

        code, output = self.run_on_terminal(["clean", "--category", "browser_cache"], b"y\n", swap)
        self.assertIn("确定要清理 2 个文件吗? 总计大小: 30 B [y/N]", output)
        self.assertTrue(all(os.path.exists(p) for p in canaries), output)
        self.assertTrue(os.path.exists(os.path.join(f.root, "moved-away/wasm")))
        self.assertIn("已删除: 0 个文件", output)
        self.assertIn("路径上出现了链接, 为安全起见未删除", output)
        self.assertNotEqual(code, 0, output)

    def test_the_question_says_how_many_files_are_the_users_own(self):
        self.standard_tree()
        before = self.fixture.snapshot()
        code, output = self.run_on_terminal(["clean", "--category", "browser_cache", "--category", "other_software"],
                                            b"n\n")
        self.assertEqual(code, 0)
        note = "注意: 其中 2 个文件 (2.98 KB) 来自下载文件夹、聊天软件或回收站，删除后无法恢复。"
        question = "确定要清理 5 个文件吗? 总计大小: 3.04 KB [y/N]"
        self.assertIn(note, output)
        self.assertLess(output.index(note), output.index(question))
        self.assertEqual(self.fixture.snapshot(), before)

        code, output = self.run_on_terminal(["clean", "--category", "other_software", "--lang", "en"], b"n\n")
        self.assertIn("Note: 2 of them (2.98 KB) come from download folders, chat programs or the recycle bin",
                      output)
        code, output = self.run_on_terminal(["clean", "--category", "browser_cache"], b"n\n")
        self.assertIn("确定要清理 3 个文件吗? 总计大小: 60 B [y/N]", output)
        self.assertNotIn("注意", output)
        # In English the question states the size too, and categories have
        # English names.
        code, output = self.run_on_terminal(["clean", "--category", "browser_cache", "--lang", "en"], b"n\n")
        self.assertIn("Delete 3 files (60 B)? [y/N]", output)
        result = run(self.fixture, ["scan", "--category", "browser_cache", "--lang", "en"])
        self.assertIn("Browser caches [browser_cache]: 3 files", result.out)
        self.assertNotIn("浏览器缓存 [browser_cache]", result.out)
        self.assertEqual(self.fixture.snapshot(), before)

    def test_shows_a_progress_bar(self):
        self.standard_tree()
        code, output = self.run_on_terminal(["scan", "--category", "browser_cache"], b"")
        self.assertEqual(code, 0)
        self.assertIn("\x1b[K[", output)
        self.assertIn("% 正在扫描: 浏览器缓存 (1/1)", output)


class DescriptorLimitTest(CliTestCase):
    """A tree deeper than the process may hold descriptors: 3,000 levels, each
    with an empty folder beside the way down, which is listed first, and 4
    files. Every command finds the same 4 files at a limit of 1024 or 64, and
    a clean deletes them all."""

    DEPTH = 3000
    FILES = ["f1.tmp", "f1000.tmp", "f2000.tmp", "f3000.tmp"]

    def setUp(self):
        super().setUp()
        if WINE:
            self.skipTest("a limit of Linux processes")
        self.top = self.fixture.folder("chrome")
        # Listing order follows the names (or the order of creation), the same at every level.
        probe = os.path.join(self.fixture.root, "probe")
        for name in ("a", "b"):
            os.makedirs(os.path.join(probe, name))
        self.down, side = os.listdir(probe)
        shutil.rmtree(probe)
        fd = os.open(self.top, os.O_RDONLY | os.O_DIRECTORY)
        try:
            for level in range(1, self.DEPTH + 1):
                os.mkdir(self.down, dir_fd=fd)
                os.mkdir(side, dir_fd=fd)
                below = os.open(self.down, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
                os.close(fd)
                fd = below
                if "f%d.tmp" % level in self.FILES:
                    os.close(os.open("f%d.tmp" % level, os.O_WRONLY | os.O_CREAT, 0o600, dir_fd=fd))
        finally:
            os.close(fd)
        self.addCleanup(self.flatten)

    def flatten(self):
        """Moves every level up into the top folder: removing the tree then needs no long path."""
        top = os.open(self.top, os.O_RDONLY | os.O_DIRECTORY)
        level, fd = 0, os.open(self.down, os.O_RDONLY | os.O_DIRECTORY, dir_fd=top)
        while True:
            try:
                below = os.open(self.down, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
            except FileNotFoundError:
                break
            os.rename(self.down, "level%d" % level, src_dir_fd=fd, dst_dir_fd=top)
            os.close(fd)
            level, fd = level + 1, below
        os.close(fd)
        os.close(top)

    def run_limited(self, limit, args):
        import resource

        def lower():
            resource.setrlimit(resource.RLIMIT_NOFILE, (limit, limit))

        argv, env = command(args, self.fixture.env())
        result = subprocess.run(argv, capture_output=True, env=env, timeout=300, preexec_fn=lower)
        self.assertIn(result.returncode, (0, 1), result.stderr.decode())
        return result.stdout.decode("utf-8")

    def test_every_command_finds_the_same_files_at_any_limit(self):
        category = ["--category", "browser_cache"]
        for limit in (1024, 64):
            with self.subTest(limit=limit):
                scan = json.loads(self.run_limited(limit, ["scan", *category, "--json"]))
                self.assertEqual(scan["total"]["files"], 4)
                lines = [json.loads(line) for line in self.run_limited(
                    limit, ["scan", *category, "--files", "--json"]).splitlines()]
                streamed = [os.path.basename(line["path"]) for line in lines if line["type"] == "file"]
                self.assertEqual(streamed, self.FILES)
                dry_run = json.loads(self.run_limited(limit, ["clean", *category, "--dry-run", "--json"]))
                self.assertEqual([os.path.basename(f["path"]) for f in dry_run["files"]], self.FILES)

    def test_a_clean_deletes_every_file_at_a_limit_of_64(self):
        report = json.loads(self.run_limited(64, ["clean", "--category", "browser_cache", "--yes", "--json"]))
        self.assertEqual((report["cleaned"]["files"], report["failed_files"]), (4, 0))
        after = json.loads(self.run_limited(64, ["scan", "--category", "browser_cache", "--json"]))
        self.assertEqual(after["total"]["files"], 0)


def start_wine_prefix():
    """A Wine prefix for this run, without the links to the Linux home."""
    prefix = tempfile.mkdtemp(prefix="kestrune-cli-wine-")
    WINE_ENV.update({"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "WINEPREFIX": prefix, "WINEDEBUG": "-all",
                     "WINEDLLOVERRIDES": "mscoree,mshtml=", "HOME": os.environ.get("HOME", "/root"),
                     "LANG": "C.UTF-8"})
    subprocess.run(["wineboot", "-i"], env=WINE_ENV, check=True, capture_output=True, timeout=300)
    users = os.path.join(prefix, "drive_c", "users")
    for user in os.listdir(users):
        for folder in os.listdir(os.path.join(users, user)):
            path = os.path.join(users, user, folder)
            if os.path.islink(path):
                os.unlink(path)
                os.mkdir(path)
    # One server for every run of the program: much faster than one each.
    # Its background processes start now, with no pipe of a later run open
    # (they would keep it open, and the run would never seem to end).
    subprocess.run(["wineserver", "-p"], env=WINE_ENV, check=False)
    subprocess.run(["wine", "cmd", "/c", "exit"], env=WINE_ENV, check=False, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    return prefix


def main():
    global BINARY, WINE, FOLDERS, USER_FILE_CATEGORIES
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("binary")
    args, rest = parser.parse_known_args()
    BINARY = os.path.abspath(args.binary)
    WINE = args.wine
    FOLDERS = WINDOWS_FOLDERS if WINE else LINUX_FOLDERS
    USER_FILE_CATEGORIES = WINDOWS_USER_FILE_CATEGORIES if WINE else LINUX_USER_FILE_CATEGORIES
    prefix = start_wine_prefix() if WINE else None
    try:
        for native_only in (TerminalTest, NamesTest, LostOutputTest):
            native_only.__unittest_skip__ = WINE
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        if prefix:
            subprocess.run(["wineserver", "-k"], env=WINE_ENV, check=False)
            shutil.rmtree(prefix, ignore_errors=True)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
