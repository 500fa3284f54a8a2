#!/usr/bin/env python3
"""kestrune-cli on a drive laid out as a real one is (bench/coverage): it
offers no file of the user's or of an installed program outside the rows
that say they may hold the user's own files, no database at all, and no
file in two rows.

    coverage_test.py BINARY            the native program, HOME in a temporary folder
    coverage_test.py --wine BINARY.exe the Windows program, in a Wine prefix made for the run

How much of the junk it finds is a figure for bench/README.md, not checked here.
"""
import argparse
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "coverage"))
import measure  # noqa: E402

BINARY = None
WINE = False


def offered(pairs):
    return sorted("[%s / %s] %s" % (record["category"], record["subcategory"], entry["path"])
                  for entry, record in pairs)


class RealisticDriveTest(unittest.TestCase):
    maxDiff = None

    def test_offers_nothing_of_the_users_outside_the_warned_rows_and_no_database(self):
        seeds = (1,) if WINE else (1, 2)
        for seed in seeds:
            with self.subTest(seed=seed):
                run = (measure.measure_windows if WINE else measure.measure_linux)(BINARY, seed)
                found, _ = run.share(("system", "other"))
                self.assertGreater(found, 0, "the scan found no junk at all")
                self.assertTrue(run.user_rows, "no subcategory says it may hold the user's files")
                self.assertEqual(offered(run.offered_user), [])
                self.assertEqual(offered(run.offered_db), [])
                self.assertEqual(offered(run.twice), [], "files listed by more than one row")


class EvaluationTest(unittest.TestCase):
    """The measurement itself, on a manifest of a few files."""

    ROWS = {"categories": [{"key": "other_software", "subcategories": [
        {"name": "下载", "user_files": True}, {"name": "缓存", "user_files": False}]}]}

    def evaluate(self, system, files, found):
        separator = "\\" if system == "windows" else "/"
        manifest = {"files": [{"path": p, "bytes": b, "tag": t, "program": "P", "what": w,
                               "where": p.rsplit(separator, 1)[0]} for p, b, t, w in files]}
        records = [{"category": "other_software", "subcategory": row, "path": path, "bytes": 1} for row, path in found]
        second = "D:\\" if system == "windows" else "/data"
        return measure.Run(system, manifest, self.ROWS, records, second).evaluate()

    def test_sorts_what_was_found(self):
        cases = [
            # (files: path, bytes, tag, what), (found: row, path), junk found on the system drive,
            # junk there, junk on the second drive, files offered outside the warned rows, databases offered
            ("linux", [("/h/c/a", 10, "junk", "cache"), ("/h/c/b", 5, "junk", "cache"),
                       ("/data/s", 7, "junk", "shaders")],
             [("缓存", "/h/c/a")], 10, 15, 7, [], []),
            ("linux", [("/h/d/x.pdf", 3, "user", "downloads"), ("/h/c/app.so", 4, "program", "app")],
             [("下载", "/h/d/x.pdf"), ("缓存", "/h/c/app.so")], 0, 0, 0, ["/h/c/app.so"], []),
            ("linux", [("/h/c/Cookies", 3, "db", "cookies"), ("/h/c/x.pdf", 3, "user", "received")],
             [("下载", "/h/c/Cookies"), ("缓存", "/h/c/x.pdf")], 0, 0, 0, ["/h/c/x.pdf"], ["/h/c/Cookies"]),
            # Windows names in any letter case are the same file.
            ("windows", [("C:\\Users\\u\\Cache\\f_1", 8, "junk", "cache"), ("D:\\Lib\\s", 2, "junk", "shaders")],
             [("缓存", "c:\\users\\U\\cache\\F_1")], 8, 8, 2, [], []),
        ]
        for system, files, found, found_bytes, system_bytes, other_bytes, users, databases in cases:
            with self.subTest(files=files):
                run = self.evaluate(system, files, found)
                self.assertEqual(run.share(), (found_bytes, system_bytes))
                self.assertEqual(run.totals.get("other", [0, 0])[1], other_bytes)
                self.assertEqual(sorted(e["path"] for e, _ in run.offered_user), users)
                self.assertEqual(sorted(e["path"] for e, _ in run.offered_db), databases)
                self.assertEqual(run.safe(), not users and not databases)

    def test_lists_the_misses_the_largest_first_and_what_it_does_not_know(self):
        run = self.evaluate("linux", [("/h/a/1", 1, "junk", "small"), ("/h/b/1", 9, "junk", "large"),
                                      ("/h/b/2", 9, "junk", "large")], [("缓存", "/h/a/1"), ("缓存", "/var/x")])
        self.assertEqual(list(run.missed), [("P", "large", "/h/b")])
        self.assertEqual([r["path"] for r in run.unknown], ["/var/x"])
        twice = self.evaluate("linux", [("/h/a/1", 1, "junk", "small")], [("缓存", "/h/a/1"), ("下载", "/h/a/1")])
        self.assertEqual([(e["path"], r["subcategory"]) for e, r in twice.twice], [("/h/a/1", "下载")])
        run.manifest.update({"home": "/h", "tmp": "/t", "data": "/data"})
        text = measure.report(run)
        self.assertIn("P: large, 18.0 KiB, 2 files, ~/b", text)
        self.assertIn("(5.3 %)", text)


def main():
    global BINARY, WINE
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", action="store_true")
    parser.add_argument("binary")
    args, rest = parser.parse_known_args()
    BINARY, WINE = os.path.abspath(args.binary), args.wine
    result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
