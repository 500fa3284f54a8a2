"""kestrune.exe under Wine in a real X server, used as a person would use it.

Run by e2e_driver.py inside run_e2e.sh's private mount namespace, where /tmp
and /home are fresh tmpfs. Each run makes a new Wine prefix there whose user
folders are real, empty folders inside the prefix (a new prefix links
Desktop, Documents, Downloads, Music, Pictures and Videos to the Linux home),
and whose Z: drive (the whole Linux file system) is removed before the
program starts: nothing but the fixture is within its reach.

  wine-clean FOLDER SHOTS_DIR
      FOLDER holds kestrune.exe with its DLLs and plugins (an installation).
      Scan; the question of a clean of everything names the fixture's count
      and size; check the browser-cache category alone, clean it, and check on
      disk that exactly its files are gone; a second clean finds nothing
      checked; open About.
  wine-handlers FOLDER SHOTS_DIR
      As wine-clean, with cleanup handlers of the tests' own registered in
      the prefix (the test DLL named by KESTRUNE_E2E_HANDLER_DLL): the card
      of Windows' own cleanups lists them with their estimates or "无法估算"
      (one fails, one hangs past the time limit); one row checked alone, then
      the whole card, run exactly the handlers that told their sizes, a slow
      one stopped with ⏹ 停止 through its callback, and nothing else; the
      window then closes and the program ends although the hanging handler's
      thread never returned.
  wine-installer PACKAGES [SHOTS_DIR]
      Install Kestrune-<version>-win64.exe silently, check the installed
      files, the Start-menu shortcut and the entry in "Apps & features",
      start the installed program and the installed kestrune-cli, close them,
      uninstall, and check that nothing of the program is left.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import time

import e2e_driver as e2e

PREFIX = "/tmp/kestrune-wine"
HOME = "/home/kestrune-e2e"
USER_FOLDERS = ["Desktop", "Documents", "Downloads", "Music", "Pictures", "Videos"]
VERSION = "4.6"
WINDOW = f"Kestrune v{VERSION}"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kestrune"

# Under Wine the Windows fonts are missing: inside this prefix only, the
# text font is drawn with Noto Sans CJK SC. No crash dialog: a backtrace.
REGISTRY = """Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"微软雅黑"="Noto Sans CJK SC"
"Microsoft YaHei"="Noto Sans CJK SC"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
"""

# (folder variable or drive path, relative path, size, category key or None).
# Files with a key lie in that category's folder and match its suffixes; the
# others are never listed.
FIXTURE = [
    ("TEMP", "setup-1234.log", 20480, "windows_temp"),
    ("TEMP", "session.tmp", 4096, "windows_temp"),
    ("TEMP", "cache\\app.TMP", 8192, "windows_temp"),
    ("TEMP", "notes.txt", 100, None),
    # C:\Windows\Temp is taken only while the system owns it; under Wine
    # every folder is the user's, so nothing in it is ever listed.
    ("C:", "windows\\temp\\update.old", 7000, None),
    ("C:", "windows\\temp\\keep.dat", 700, None),
    ("C:", "windows\\SoftwareDistribution\\Download\\kb5031356.cab", 300000, "windows_update"),
    *[("LOCALAPPDATA", f"Google\\Chrome\\User Data\\Default\\Cache\\Cache_Data\\f_{i:06x}", i * 3072,
       "browser_cache") for i in range(1, 9)],
    ("LOCALAPPDATA", "Microsoft\\Edge\\User Data\\Default\\Cache\\Cache_Data\\data_0", 8192, "browser_cache"),
    ("LOCALAPPDATA", "Google\\Chrome\\User Data\\Default\\Preferences", 900, None),
    # A second profile, the shader cache beside the profiles, Firefox: found
    # when the scan starts; what the browsers keep beside them is not.
    ("LOCALAPPDATA", "Google\\Chrome\\User Data\\Profile 1\\Cache\\Cache_Data\\f_000100", 40960,
     "browser_cache"),
    ("LOCALAPPDATA", "Google\\Chrome\\User Data\\Profile 1\\Code Cache\\js\\index", 2048, "browser_cache"),
    ("LOCALAPPDATA", "Google\\Chrome\\User Data\\Profile 1\\Login Data", 9000, None),
    ("LOCALAPPDATA", "Google\\Chrome\\User Data\\ShaderCache\\data_0", 4096, "browser_cache"),
    ("LOCALAPPDATA", "Mozilla\\Firefox\\Profiles\\ab12.default-release\\cache2\\entries\\E1", 16384,
     "browser_cache"),
    ("APPDATA", "Mozilla\\Firefox\\Profiles\\ab12.default-release\\cookies.sqlite", 5000, None),
    # Crash dumps and thumbnails count whatever their names end with.
    ("LOCALAPPDATA", "CrashDumps\\app.exe.4242.dmp", 60000, "windows_temp"),
    ("LOCALAPPDATA", "Microsoft\\Windows\\Explorer\\thumbcache_256.db", 32768, "windows_temp"),
    # The chat programs' received files and caches, never their messages.
    ("USERPROFILE", "Documents\\WeChat Files\\wxid_e2e\\FileStorage\\Image\\2024-05\\a.dat", 30000,
     "social_apps"),
    ("USERPROFILE", "Documents\\WeChat Files\\wxid_e2e\\FileStorage\\Cache\\c.dat", 3000, "social_apps"),
    ("USERPROFILE", "Documents\\WeChat Files\\wxid_e2e\\Msg\\MicroMsg.db", 80000, None),
    ("USERPROFILE", "Documents\\Tencent Files\\12345\\FileRecv\\合同.pdf", 70000, "social_apps"),
    ("USERPROFILE", "Documents\\Tencent Files\\12345\\Msg3.0.db", 90000, None),
    ("LOCALAPPDATA", "pip\\cache\\http\\a\\b", 1024, "other_software"),
    ("APPDATA", "Microsoft\\Word\\~WRL0001.tmp", 5000, "office_suite"),
    ("APPDATA", "Tencent\\WeChat\\All Users\\config.data", 40000, "social_apps"),
    ("USERPROFILE", "Downloads\\安装包.exe", 2500000, "other_software"),
    ("USERPROFILE", "Downloads\\年度报告.pdf", 734003, "other_software"),
    ("USERPROFILE", "Downloads\\photos\\IMG_0001.jpg", 1200000, "other_software"),
    ("USERPROFILE", "Documents\\论文.docx", 50000, None),
]
CHECKED = "browser_cache"
BROWSER_CACHE_GREEN = "#2ecc71"  # the category's colour: its "📂 查看详情" button


def fail(message):
    e2e.fail(message)


def hide_colour_bitmap_fonts():
    """Hides the Linux colour bitmap fonts (Noto Color Emoji) from Wine, within
    this run's mount namespace. Wine hands them to GDI with outline metrics
    whose name offsets lead nowhere, and Qt's GDI font engine, reading the
    font's full name there, crashes as soon as a label needs an emoji. Windows
    has no such font: its emoji font is an outline one."""
    listed = subprocess.run(["fc-list", ":color=true", "file"], capture_output=True, text=True, check=True)
    for line in listed.stdout.splitlines():
        path = line.strip().rstrip(":")
        if os.path.isfile(path):
            subprocess.run(["mount", "--bind", "/dev/null", path], check=True)


class Wine:
    """A Wine prefix made for this run, and programs run in it."""

    def __init__(self, path=PREFIX):
        self.path = path
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "XDG_", "WINE")) and k != "TMPDIR"}
        # Wine takes the C locale for an English system, where the window
        # speaks English: the run checks its Chinese texts.
        self.env.update(WINEPREFIX=path, HOME=HOME, WINEDEBUG="-all", KESTRUNE_LANGUAGE="zh_CN",
                        # No Mono or Gecko downloads; no menu entries in the home.
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        os.makedirs(HOME, exist_ok=True)
        hide_colour_bitmap_fonts()
        self.run(["wineboot", "-i"])
        self.wait()
        self.user = next(name for name in os.listdir(self.drive_c("users")) if name != "Public")
        self._make_user_folders_real()
        with open(self.drive_c("kestrune-e2e.reg"), "w", encoding="utf-16") as out:
            out.write(REGISTRY.replace("\n", "\r\n"))
        self.run(["regedit", "/S", "C:\\kestrune-e2e.reg"])
        self.wait()
        self.variables = self._variables()
        # Nothing of the Linux file system stays within the program's reach.
        os.unlink(os.path.join(self.path, "dosdevices", "z:"))

    def drive_c(self, *parts):
        return os.path.join(self.path, "drive_c", *parts)

    def run(self, args, check=True, **kwargs):
        result = subprocess.run(["wine", *args], env=self.env, cwd=self.drive_c() if
                                os.path.isdir(self.drive_c()) else None, capture_output=True, **kwargs)
        if check and result.returncode != 0:
            fail(f"wine {args} ended with {result.returncode}: {result.stderr[-2000:]!r}")
        return result

    def start(self, args):
        return subprocess.Popen(["wine", *args], env=self.env, cwd=self.drive_c())

    def wait(self):
        subprocess.run(["wineserver", "-w"], env=self.env)

    def kill(self):
        subprocess.run(["wineserver", "-k"], env=self.env)

    def _make_user_folders_real(self):
        # Desktop, Documents, Downloads, Music, Pictures, Videos, and Templates
        # below AppData, are links to the Linux home in a new prefix.
        for folder, dirs, files in os.walk(self.drive_c("users")):
            for name in dirs + files:
                path = os.path.join(folder, name)
                if os.path.islink(path):
                    os.unlink(path)
                    os.mkdir(path)
        for name in USER_FOLDERS:
            os.makedirs(self.drive_c("users", self.user, name), exist_ok=True)
        for folder, dirs, files in os.walk(self.drive_c()):
            for name in dirs + files:
                path = os.path.join(folder, name)
                if os.path.islink(path) and not os.path.realpath(path).startswith(self.path + "/"):
                    fail(f"{path} still leads out of the prefix")

    def _variables(self):
        names = ["TEMP", "LOCALAPPDATA", "APPDATA", "USERPROFILE"]
        out = self.run(["cmd", "/c", "&".join(f"echo %{name}%" for name in names)]).stdout
        values = out.decode().replace("\r", "").split("\n")[:len(names)]
        return dict(zip(names, values))

    def registry_values(self, key):
        """{name: text} of a registry key's string values; {} when the key is
        missing."""
        result = self.run(["reg", "query", key], check=False)
        if result.returncode != 0:
            return {}
        values = {}
        for line in result.stdout.decode("utf-8", "replace").replace("\r", "").split("\n"):
            found = re.match(r"^\s+(\S+)\s+REG_(?:EXPAND_)?SZ\s+(.*)$", line)
            if found:
                values[found.group(1)] = found.group(2)
        return values

    def unix_path(self, windows_path):
        drive, _, rest = windows_path.partition(":\\")
        if drive.upper() != "C":
            fail(f"{windows_path} is not on C:")
        # Wine's folders are matched without regard to case; the fixture
        # writes them as the prefix spells them.
        path = self.drive_c()
        for part in [p for p in rest.split("\\") if p]:
            existing = next((n for n in os.listdir(path) if n.lower() == part.lower()), None) \
                if os.path.isdir(path) else None
            path = os.path.join(path, existing or part)
        return path

    def fixture_path(self, base, relative):
        root = "C:\\" if base == "C:" else self.variables[base]
        return self.unix_path(root.rstrip("\\") + "\\" + relative)


def format_size(size):
    if size < 1024:
        return f"{size} B"
    for limit, divisor, unit in ((1024 ** 2, 1024.0, "KB"), (1024 ** 3, 1048576.0, "MB")):
        if size < limit:
            return f"{size / divisor:.2f} {unit}"
    return f"{size / 1073741824.0:.2f} GB"


def write_fixture(wine):
    """Empties the catalogue's system folders, writes the fixture; returns
    {unix path: (size, key)}."""
    for folder in ("windows\\temp", wine.variables["TEMP"]):
        path = wine.unix_path(folder if ":" in folder else "C:\\" + folder)
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
    files = {}
    for base, relative, size, key in FIXTURE:
        path = wine.fixture_path(base, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(b"k" * size)
        files[path] = (size, key)
    return files


def press_key(window, key):
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], check=True)
    subprocess.run(["xdotool", "key", key], check=True)


def question_figures(text):
    found = re.search(r"确定要清理选中的 (\d+) 个文件吗\?\n总计大小: ([0-9.]+ [KMG]?B)", text)
    if not found:
        fail(f"unexpected question: {text!r}")
    return int(found.group(1)), found.group(2)


def ask_clean(desktop, main):
    """Presses clean and reads the question; returns (count, size text, box)."""
    main.press("clean")
    box = desktop.wait_window("确认清理")
    count, size = question_figures(desktop.copied_text(box))
    return count, size, box


def checkbox_of_card(desktop, color):
    """Where to click the check box of the card whose details button has
    `color`: its label starts just right of that button."""
    data = desktop.pixels()
    for y in range(desktop.height):
        runs = [r for r in desktop.runs(data, y, color, 80) if r[0] > desktop.width // 2]
        if runs:
            start, end = runs[-1]
            return end + 5 + 30, y + 8
    fail(f"no card with a {color} button on the screen")


def scenario_clean(folder, shots):
    e2e.keep_shots(shots, "wine-e2e-failure.png")
    e2e.check_isolation()
    wine = Wine()
    program = wine.drive_c("Program Files", "Kestrune")
    shutil.copytree(folder, program)
    files = write_fixture(wine)
    before = e2e.snapshot(files)

    # The default font engine: the window must start with it.
    process = wine.start(["C:\\Program Files\\Kestrune\\kestrune.exe"])
    desktop = e2e.Desktop()
    window = desktop.wait_window(WINDOW)
    time.sleep(1)
    e2e.check_isolation()
    desktop.save(os.path.join(shots, "wine-1-start.png"))
    main = e2e.MainWindow(desktop)

    main.press("scan")
    main.wait_bar_full()
    desktop.save(os.path.join(shots, "wine-2-scanned.png"))

    # Every card's files: the question of a clean of everything counts them.
    listed = {path: size for path, (size, key) in files.items() if key}
    main.press("select_all")
    count, size, box = ask_clean(desktop, main)
    if (count, size) != (len(listed), format_size(sum(listed.values()))):
        fail(f"all cards hold {count} files of {size}; the fixture has {len(listed)} of "
             f"{format_size(sum(listed.values()))}")
    press_key(box, "Escape")  # no
    desktop.wait_gone("确认清理")
    main.press("deselect")

    checked = {path: size for path, (size, key) in files.items() if key == CHECKED}
    desktop.click(*checkbox_of_card(desktop, BROWSER_CACHE_GREEN))
    time.sleep(0.5)
    count, size, box = ask_clean(desktop, main)
    if (count, size) != (len(checked), format_size(sum(checked.values()))):
        fail(f"the browser-cache card holds {count} files of {size}; the fixture has "
             f"{len(checked)} of {format_size(sum(checked.values()))}")
    desktop.save(os.path.join(shots, "wine-3-question.png"))
    press_key(box, "Return")  # "是" is the default button
    result = desktop.wait_window("清理完成")
    report = desktop.copied_text(result)
    if f"成功清理: {len(checked)} 个文件" not in report:
        fail(f"unexpected result: {report!r}")
    desktop.save(os.path.join(shots, "wine-4-result.png"))
    press_key(result, "Return")
    desktop.wait_gone("清理完成")
    # The deleted files stay listed as deleted, unchecked: a second clean
    # finds nothing to clean.
    time.sleep(0.5)
    desktop.save(os.path.join(shots, "wine-4b-after-clean.png"))
    main.press("clean")
    warning = desktop.wait_window("提示")
    desktop.save(os.path.join(shots, "wine-4c-nothing-checked.png"))
    press_key(warning, "Return")
    desktop.wait_gone("提示")
    if desktop.windows("确认清理"):
        fail("a second clean of deleted files asked to clean them")

    main.press("about")
    about = desktop.wait_window("关于 Kestrune")
    desktop.save(os.path.join(shots, "wine-5-about.png"))
    desktop.close(about)
    desktop.wait_gone("关于 Kestrune")

    # The space analysis of C: (the prefix's drive_c), which deletes nothing.
    main.press("space")
    space = desktop.wait_window("空间分析 - C:")
    time.sleep(4)
    desktop.save(os.path.join(shots, "wine-6-space.png"))
    desktop.close(space)
    desktop.wait_gone("空间分析 - C:")

    desktop.close(window)
    status = e2e.wait_exit(process, 20)
    if status != 0:
        fail(f"the program ended with status {status}")
    wine.kill()

    after = e2e.snapshot(files)
    gone = sorted(path for path in files if path not in after)
    if gone != sorted(checked):
        fail(f"deleted {gone}\nexpected {sorted(checked)}")
    changed = [path for path in after if after[path] != before[path]]
    if changed:
        fail(f"files changed: {changed}")
    print(f"ok: {len(gone)} checked files deleted, {len(after)} other files intact")


HANDLER_CLSID = "{6B1E4F52-93C1-4D0E-9A55-1E2F7C3D4A01}"
VOLUME_CACHES = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches"
# key: (Behaviour, files of 1000 bytes); the first two are sized and purged.
HANDLERS = {"Kestrune E2E A": ("sizes", 3), "Kestrune E2E B": ("sizes", 2),
            "Kestrune E2E Fails": ("init_fails", 2), "Kestrune E2E Hangs": ("hangs", 1),
            # 400 ms a file: stopped through its callback.
            "Kestrune E2E Slow": ("slow_purge", 20)}
CLEANUP_BLUE = "#0078d4"  # the card's colour: its "📂 查看详情" button


def register_handlers(wine):
    """Copies the test handler into the prefix and registers it once per
    behaviour, each with a folder of its own; returns {key: unix folder}."""
    folder = wine.drive_c("kestrune-test")
    os.makedirs(folder)
    shutil.copy(os.environ["KESTRUNE_E2E_HANDLER_DLL"], os.path.join(folder, "test_volume_cache.dll"))
    lines = ["Windows Registry Editor Version 5.00", "",
             f"[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{HANDLER_CLSID}\\InprocServer32]",
             '@="C:\\\\kestrune-test\\\\test_volume_cache.dll"', '"ThreadingModel"="Apartment"', ""]
    folders = {}
    for i, (key, (behaviour, count)) in enumerate(HANDLERS.items()):
        folders[key] = os.path.join(folder, f"h{i}")
        os.makedirs(folders[key])
        for f in range(count):
            with open(os.path.join(folders[key], f"f{f}.dat"), "wb") as out:
                out.write(b"h" * 1000)
        lines += [f"[{VOLUME_CACHES}\\{key}]", f'@="{HANDLER_CLSID}"', f'"Behaviour"="{behaviour}"',
                  f'"Folder"="C:\\\\kestrune-test\\\\h{i}"', ""]
    with open(os.path.join(folder, "handlers.reg"), "w", encoding="utf-16") as out:
        out.write("\r\n".join(lines))
    wine.run(["regedit", "/S", "C:\\kestrune-test\\handlers.reg"])
    wine.wait()
    return folders


def scenario_handlers(folder, shots):
    e2e.keep_shots(shots, "wine-handlers-failure.png")
    e2e.check_isolation()
    wine = Wine()
    wine.env["KESTRUNE_HANDLER_TIME_LIMIT"] = "3"
    shutil.copytree(folder, wine.drive_c("Program Files", "Kestrune"))
    files = write_fixture(wine)
    before = e2e.snapshot(files)
    handler_folders = register_handlers(wine)

    process = wine.start(["C:\\Program Files\\Kestrune\\kestrune.exe"])
    desktop = e2e.Desktop()
    window = desktop.wait_window(WINDOW)
    time.sleep(1)
    main = e2e.MainWindow(desktop)
    main.press("scan")
    main.wait_bar_full(timeout=90)
    # The card is the last one: the card area is scrolled to its end.
    desktop.pointer_to(desktop.width // 2, desktop.height - 150)
    subprocess.run(["xdotool", "click", "--repeat", "40", "--delay", "20", "5"], check=True)
    time.sleep(1)
    desktop.save(os.path.join(shots, "wine-handlers-1-scanned.png"))
    keys = lambda *names: desktop.keys(window, *names)

    def scroll_to_end():
        desktop.pointer_to(desktop.width // 2, desktop.height - 150)
        subprocess.run(["xdotool", "click", "--repeat", "40", "--delay", "20", "5"], check=True)
        time.sleep(1)

    def clean(count, names, ran, not_ran, shot, stop_after=None):
        main.press("clean")
        box = desktop.wait_window("确认清理")
        question = desktop.copied_text(box)
        for expected in (f"确定要运行选中的 {count} 项Windows自带清理吗?", names, "有些清理项需要运行很多分钟"):
            if expected not in question:
                fail(f"the question lacks {expected!r}: {question!r}")
        if "无法回退" in question:
            fail(f"no previous installation, yet its warning: {question!r}")
        desktop.save(os.path.join(shots, f"wine-handlers-{shot}-question.png"))
        press_key(box, "Return")
        if stop_after:
            time.sleep(stop_after)
            desktop.click(*main.stop)
        title = "清理已停止" if stop_after else "清理完成"
        result = desktop.wait_window(title, timeout=90)
        report = desktop.copied_text(result)
        if stop_after and "测试清理项 Kestrune E2E Slow: 已停止" not in report:
            fail(f"the result does not say the slow one was stopped: {report!r}")
        for key in ran:
            if f"测试清理项 {key}: 已完成" not in report:
                fail(f"the result does not say {key} ran: {report!r}")
        for key in not_ran:
            if key in report:
                fail(f"{key} ran: {report!r}")
        desktop.save(os.path.join(shots, f"wine-handlers-{shot}-result.png"))
        press_key(result, "Return")
        desktop.wait_gone(title)

    def left():
        return {key: len(os.listdir(path)) for key, path in handler_folders.items()}

    # One row alone: the box on and off leaves the focus on it; then its
    # details button opens the list, and Space checks the list's first row.
    box = checkbox_of_card(desktop, CLEANUP_BLUE)
    desktop.click(*box)
    time.sleep(0.3)
    desktop.click(*box)
    time.sleep(0.3)
    keys("Tab", "space")
    time.sleep(0.5)
    scroll_to_end()
    desktop.save(os.path.join(shots, "wine-handlers-2-rows.png"))
    keys("Tab", "space")
    time.sleep(0.5)
    clean(1, "测试清理项 Kestrune E2E A", ["Kestrune E2E A"], ["Kestrune E2E B", "Fails", "Hangs"], 3)
    if left() != {"Kestrune E2E A": 0, "Kestrune E2E B": 2, "Kestrune E2E Fails": 2, "Kestrune E2E Hangs": 1,
                  "Kestrune E2E Slow": 20}:
        fail(f"after the first row alone, files left in the handlers' folders: {left()}")

    # The whole card: the three that told their sizes, never the other two;
    # the slow one, last, is stopped through its callback.
    desktop.click(*checkbox_of_card(desktop, CLEANUP_BLUE))
    time.sleep(0.5)
    clean(3, "测试清理项 Kestrune E2E A、测试清理项 Kestrune E2E B、测试清理项 Kestrune E2E Slow",
          ["Kestrune E2E A", "Kestrune E2E B"], ["Fails", "Hangs"], 4, stop_after=2.5)
    report_left = left()["Kestrune E2E Slow"]
    if not 1 <= report_left <= 19:
        fail(f"the stopped handler left {report_left} of its 20 files")

    # The hanging handler's thread never returned: the program ends anyway.
    desktop.close(window)
    status = e2e.wait_exit(process, 20)
    if status != 0:
        fail(f"the program ended with status {status}")
    wine.kill()
    expected = {"Kestrune E2E A": 0, "Kestrune E2E B": 0, "Kestrune E2E Fails": 2, "Kestrune E2E Hangs": 1,
                "Kestrune E2E Slow": report_left}
    if left() != expected:
        fail(f"files left in the handlers' folders: {left()}, expected {expected}")
    after = e2e.snapshot(files)
    if after != before:
        fail("files of the other cards changed")
    print(f"ok: the two sized handlers purged, the others and {len(after)} files intact")


def scenario_installer(packages, shots):
    if shots:
        e2e.keep_shots(shots, "wine-installer-failure.png")
    e2e.check_isolation()
    installers = glob.glob(os.path.join(packages, "Kestrune-*-win64.exe"))
    if len(installers) != 1:
        fail(f"expected one installer in {packages}: {installers}")
    wine = Wine()
    shutil.copy(installers[0], wine.drive_c("setup.exe"))
    wine.run(["C:\\setup.exe", "/S"])
    wine.wait()
    installed = wine.unix_path("C:\\Program Files\\Kestrune")
    for relative in ("kestrune.exe", "kestrune-cli.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                     "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll", "libstdc++-6.dll",
                     "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "LICENSE.txt", "THIRD_PARTY.md",
                     "Uninstall.exe"):
        if not os.path.isfile(os.path.join(installed, relative)):
            fail(f"the installation has no {relative}")
    size = sum(os.path.getsize(os.path.join(folder, name))
               for folder, _, names in os.walk(installed) for name in names)
    print(f"size: installed folder {size} B")
    menu = glob.glob(wine.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                                  "Kestrune", "Kestrune.lnk"))
    if not menu:
        fail("no Start-menu shortcut")
    entry = wine.registry_values(UNINSTALL_KEY)
    expected = {"DisplayName": "Kestrune", "DisplayVersion": VERSION, "Publisher": "Halvoran",
                "DisplayIcon": "C:\\Program Files\\Kestrune\\kestrune.exe",
                "UninstallString": '"C:\\Program Files\\Kestrune\\Uninstall.exe"'}
    for name, value in expected.items():
        if entry.get(name) != value:
            fail(f"Apps & features: {name} is {entry.get(name)!r}, not {value!r} ({entry})")
    for name in ("HelpLink", "URLInfoAbout"):
        if not entry.get(name, "").startswith("https://"):
            fail(f"Apps & features: no {name} ({entry})")

    cli = "C:\\Program Files\\Kestrune\\kestrune-cli.exe"
    version = wine.run([cli, "--version"]).stdout.decode().strip()
    if version != f"kestrune-cli {VERSION}":
        fail(f"the installed kestrune-cli says {version!r}")
    listed = json.loads(wine.run([cli, "list", "--json"]).stdout)
    if len(listed["categories"]) != 8:
        fail(f"the installed kestrune-cli lists {len(listed['categories'])} categories")

    process = wine.start(["C:\\Program Files\\Kestrune\\kestrune.exe"])
    desktop = e2e.Desktop()
    window = desktop.wait_window(WINDOW)
    if shots:
        desktop.save(os.path.join(shots, "wine-installed.png"))
    desktop.close(window)
    status = e2e.wait_exit(process, 20)
    if status != 0:
        fail(f"the installed program ended with status {status}")

    # Every process of the prefix has ended (the program's, and Wine's own
    # that it started) before the uninstaller removes the program's files.
    wine.wait()
    # The uninstaller copies itself away and returns at once: wait for it.
    wine.run(["C:\\Program Files\\Kestrune\\Uninstall.exe", "/S"])
    wine.wait()
    deadline = time.time() + 60
    while os.path.exists(installed):
        if time.time() > deadline:
            left = [os.path.join(folder, name) for folder, dirs, names in os.walk(installed)
                    for name in dirs + names]
            fail(f"the uninstaller left the program's folder behind: {left}")
        time.sleep(0.5)
    if glob.glob(wine.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "Kestrune")):
        fail("the uninstaller left the Start-menu folder behind")
    if wine.registry_values(UNINSTALL_KEY):
        fail("the uninstaller left the program's entry in Apps & features behind")
    wine.kill()
    print("ok: installed silently, started, uninstalled without a trace")


def main(scenario, target, shots):
    if scenario == "wine-clean":
        scenario_clean(target, shots)
    elif scenario == "wine-handlers":
        scenario_handlers(target, shots)
    elif scenario == "wine-installer":
        scenario_installer(target, shots)
    else:
        fail(f"unknown scenario {scenario}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
