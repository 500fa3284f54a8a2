#!/usr/bin/env python3
"""kestrune-cli.exe under Wine with cleanup handlers of the tests' own.

    cleanup_handlers_test.py KESTRUNE-CLI.EXE TEST_VOLUME_CACHE.DLL

Makes a Wine prefix (tests/wine/prefix.sh: its user folders are empty
folders inside it, never links to the Linux home), copies the test handler
DLL into it and registers it, as the system registers its own, under
HKLM\\...\\Explorer\\VolumeCaches with its class under HKLM\\Software\\Classes,
once per behaviour (tests/wine/test_volume_cache.cpp), each with a fixture
folder inside the prefix. Then the real program lists, scans and cleans the
category windows_cleanup, and the folders on disk show which handlers purged.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CLSID = "{6B1E4F52-93C1-4D0E-9A55-1E2F7C3D4A01}"
VOLUME_CACHES = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches"

# key: (CLSID or None, Behaviour, files of 1000 bytes, Display)
HANDLERS = {
    "Kestrune Test Sizes": (CLSID, "sizes", 3, "测试: 正常"),
    "Kestrune Test Nothing": (CLSID, "nothing", 2, None),
    "Kestrune Test Init Fails": (CLSID, "init_fails", 2, None),
    "Kestrune Test Hangs": (CLSID, "hangs", 1, None),
    "Kestrune Test Slow Purge": (CLSID, "slow_purge", 4, None),
    "Kestrune Test Purge Fails": (CLSID, "purge_fails", 2, None),
    "Kestrune Test Bad Texts": (CLSID, "bad_texts", 1, None),
    "Kestrune Test Missing Class": ("{0BADC0DE-0000-4000-8000-000000000001}", "sizes", 1, None),
    "Kestrune Test No CLSID": (None, "sizes", 1, None),
    # Counted by the catalogue's own rows: never listed, never run.
    "Thumbnail Cache": (CLSID, "sizes", 2, None),
}
PURGED = {"Kestrune Test Sizes", "Kestrune Test Nothing", "Kestrune Test Slow Purge", "Kestrune Test Bad Texts"}
RUN = PURGED | {"Kestrune Test Purge Fails"}  # sized, but its Purge fails

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def reg_text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    cli, dll = sys.argv[1], sys.argv[2]
    root = tempfile.mkdtemp(prefix="kestrune-handlers-")
    prefix = os.path.join(root, "prefix")
    env = dict(os.environ, KESTRUNE_WINE_PREFIX=prefix, KESTRUNE_HANDLER_TIME_LIMIT="2")
    try:
        subprocess.run([os.path.join(HERE, "prefix.sh"), "create", prefix], check=True, timeout=300)
        test_dir = os.path.join(prefix, "drive_c", "kestrune-test")
        os.makedirs(test_dir)
        shutil.copy(dll, os.path.join(test_dir, "test_volume_cache.dll"))
        lines = ["Windows Registry Editor Version 5.00", "",
                 f"[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{CLSID}\\InprocServer32]",
                 "@=" + reg_text("C:\\kestrune-test\\test_volume_cache.dll"),
                 '"ThreadingModel"="Apartment"', ""]
        for key, (clsid, behaviour, files, display) in HANDLERS.items():
            folder = os.path.join(test_dir, behaviour + "-" + str(abs(hash(key)) % 10000))
            os.makedirs(folder)
            for i in range(files):
                with open(os.path.join(folder, f"f{i}.dat"), "wb") as f:
                    f.write(b"x" * 1000)
            HANDLERS[key] = (clsid, behaviour, files, display, folder)
            lines.append(f"[{VOLUME_CACHES}\\{key}]")
            if clsid:
                lines.append("@=" + reg_text(clsid))
            lines.append('"Behaviour"=' + reg_text(behaviour))
            lines.append('"Folder"=' + reg_text("C:\\kestrune-test\\" + os.path.basename(folder)))
            if display:
                lines.append('"Display"=' + reg_text(display))
            lines.append("")
        reg_file = os.path.join(test_dir, "handlers.reg")
        with open(reg_file, "w", encoding="utf-16") as f:
            f.write("\r\n".join(lines))
        subprocess.run([os.path.join(HERE, "run.sh"), "regedit", "/S", "C:\\kestrune-test\\handlers.reg"],
                       env=env, check=True, timeout=120)
        shutil.copy(cli, os.path.join(test_dir, "kestrune-cli.exe"))

        def run(*args):
            result = subprocess.run([os.path.join(HERE, "run.sh"), "C:\\kestrune-test\\kestrune-cli.exe", *args],
                                    env=env, capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
            return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode(
                "utf-8", "replace")

        def left(key):
            return len(os.listdir(HANDLERS[key][4]))

        code, out, err = run("list", "--json")
        check(code == 0, f"list exits 0 ({code}: {err.strip()})")
        categories = json.loads(out)["categories"]
        check(categories[-1]["key"] == "windows_cleanup", "windows_cleanup is the last category")
        subs = {s["handler"]["key"]: s for s in categories[-1]["subcategories"]}
        check(set(subs) == set(HANDLERS) - {"Thumbnail Cache"}, "list: every handler but the one counted elsewhere")
        check(subs["Kestrune Test Sizes"]["name"] == "测试: 正常", "list: the Display value names a handler")
        check(subs["Kestrune Test No CLSID"]["handler"]["clsid"] is None, "list: a key without a CLSID")
        code, out, err = run("list")
        check("[清理处理程序] " + VOLUME_CACHES + "\\Kestrune Test Sizes " + CLSID in out, "list: text names the key")

        code, out, err = run("scan", "--json", "--category", "windows_cleanup")
        check(code == 0, f"scan exits 0 ({code}: {err.strip()})")
        category = json.loads(out)["categories"][0]
        rows = {r["key"]: r for r in category["handlers"]}
        expected = {
            "Kestrune Test Sizes": ("sized", 3000), "Kestrune Test Nothing": ("nothing", 0),
            "Kestrune Test Init Fails": ("failed", None), "Kestrune Test Hangs": ("timed_out", None),
            "Kestrune Test Slow Purge": ("sized", 4000), "Kestrune Test Bad Texts": ("sized", 1000),
            "Kestrune Test Missing Class": ("failed", None), "Kestrune Test No CLSID": ("failed", None),
            "Kestrune Test Purge Fails": ("sized", 2000),
        }
        for key, (state, size) in expected.items():
            check(rows[key]["state"] == state and rows[key]["bytes"] == size,
                  f"scan: {key} is {state} {size} ({rows[key]['state']} {rows[key]['bytes']})")
        check(rows["Kestrune Test Hangs"]["size"] == "无法估算", "scan: 无法估算 for the one that hangs")
        check(rows["Kestrune Test Sizes"]["name"] == "测试清理项 Kestrune Test Sizes", "scan: the handler's own name")
        check(category["bytes"] == 10000, f"scan: the category's bytes ({category['bytes']})")
        check(all(left(k) == HANDLERS[k][2] for k in HANDLERS), "scan: nothing deleted")

        code, out, err = run("scan", "--category", "windows_cleanup")
        check("  测试清理项 Kestrune Test Sizes: 2.93 KB (3000 字节)" in out, "scan text: a handler's estimate")
        check("  Kestrune Test Hangs: 无法估算 (超过时间限制)" in out, f"scan text: why there is none ({out!r})")
        check("  Kestrune Test Init Fails: 无法估算 (处理程序失败或拒绝, 0x80004005)" in out,
              "scan text: the failed call's code")
        code, out, err = run("clean", "--yes", "--json")
        report = json.loads(out)
        check(report["windows_cleanup_left_out"] is True, "clean without --category: windows_cleanup left out")
        check("windows_cleanup" in err, "clean without --category says so")
        check(all(left(k) == HANDLERS[k][2] for k in HANDLERS), "clean without --category: no handler run")

        code, out, err = run("clean", "--dry-run", "--json", "--category", "windows_cleanup")
        report = json.loads(out)
        check(sorted(report["categories"][0]["handlers_to_run"]) == sorted(RUN), "dry run: the sized handlers")
        check(all(left(k) == HANDLERS[k][2] for k in HANDLERS), "dry run: nothing deleted")

        code, out, err = run("clean", "--yes", "--json", "--category", "windows_cleanup")
        check(code == 1, f"clean exits 1, a handler having failed ({code}: {err.strip()})")
        report = json.loads(out)
        purges = {p["key"]: p for p in report["categories"][0]["handlers_run"]}
        check(set(purges) == RUN, f"clean: ran exactly the sized handlers ({sorted(purges)})")
        check(all(purges[k]["state"] == "purged" for k in PURGED), "clean: each one purged")
        check(purges["Kestrune Test Purge Fails"]["state"] == "failed" and
              purges["Kestrune Test Purge Fails"]["error"] == "0x80004005", "clean: the failed Purge and its code")
        check(purges["Kestrune Test Sizes"]["freed_reported"] == 3000, "clean: the freed bytes reported")
        for key in HANDLERS:
            want = 0 if key in PURGED else HANDLERS[key][2]
            check(left(key) == want, f"clean: {key} has {want} files left ({left(key)})")
        code, out, err = run("clean", "--yes", "--category", "windows_cleanup")
        check("  测试清理项 Kestrune Test Slow Purge: 已完成" in out, f"clean text: each handler's outcome ({out!r})")
        check("Kestrune Test Hangs: " not in out, "clean text: no line for a handler not run")
        check("  测试清理项 Kestrune Test Purge Fails: 失败 (0x80004005)" in out, "clean text: the failed one")
    finally:
        subprocess.run([os.path.join(HERE, "prefix.sh"), "remove", prefix], check=False)
        shutil.rmtree(root, ignore_errors=True)
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
