#!/usr/bin/python3
"""The whole program in a real X server, used as a person would use it.

Run inside a private mount namespace (run_e2e.sh) in which every system folder
of the Linux catalogue is a fresh tmpfs holding fixture files, and HOME is a
fixture home on a tmpfs over /home: nothing outside the fixtures can be touched.

  e2e_driver.py clean KESTRUNE SHOTS_DIR
      scan, select all, clean, confirm, dismiss the result, then check on disk
      that exactly the listed files are gone and every other file is intact.
  e2e_driver.py close-during-scan KESTRUNE [SHOTS_DIR]
      close the window while a scan of a large tree runs: the process must end
      at once, without a crash.
  e2e_driver.py programs-and-failures KESTRUNE SHOTS_DIR
      with a program named "chrome" running and a folder turned into a link
      after the scan: the warning comes, and "no" changes nothing; the
      question defaults to "no" (the user's own files are checked); once
      chrome has ended there is no warning, and the result's details list the
      two files that could not be deleted, each with its reason.
  e2e_driver.py stop KESTRUNE SHOTS_DIR
      stop a scan before it is through a large download folder (a clean then
      deletes exactly the files of the categories it finished), then stop a
      clean part-way through that folder (the result says it stopped; the
      files after it in the list stay).
  e2e_driver.py keyboard KESTRUNE SHOTS_DIR
      the whole job with the keyboard alone: Tab to the scan button (its
      focus ring seen on the screen) and scan with Space, open the first
      card's list, check its current row with Space, go back to the clean
      button, clean, answer the question and the result, open About and
      close it; then exactly that one file is gone.
  e2e_driver.py make-fixture HOME TMP
      only write the fixture home (for the screenshot script).
  e2e_driver.py wine-clean|wine-installer ...
      kestrune.exe under Wine (e2e_wine.py).

Buttons are found on the screen by their colours, not by fixed coordinates.
"""
import os
import re
import shutil
import stat
import subprocess
import sys
import time

from Xlib import X, display, protocol
from Xlib.ext import xtest

HOME = "/home/kestrune-e2e"
SYSTEM_FOLDERS = ["/tmp", "/var/tmp", "/var/cache/apt/archives", "/var/cache/lastore/archives",
                  "/var/cache/dnf"]
MARKER = ".kestrune-e2e-fixture"

# (path, size, listed): `listed` files lie in a catalogue folder and match its
# suffixes; the others must survive a clean of everything.
H = "{home}/"
FIXTURE = [
    *[(H + f".cache/google-chrome/Default/Cache/Cache_Data/f_{i:06x}", i * 3072, True) for i in range(1, 41)],
    (H + ".cache/google-chrome/Default/Cache/Cache_Data/index", 24576, True),
    (H + ".cache/chromium/Default/Cache/Cache_Data/data_0", 8192, True),
    *[(H + f".cache/mozilla/firefox/abcd.default-release/cache2/entries/E{i}{i}{i}", i * 10000, True)
      for i in range(1, 7)],
    *[(H + f".cache/thumbnails/large/thumb{i}.png", i * 20000, True) for i in range(1, 6)],
    (H + ".cache/vlc/art/artistalbum/cover.jpg", 65536, True),
    (H + ".config/QQ/Cache/Cache_Data/qq_0", 40000, True),
    (H + ".config/QQ/GPUCache/data_1", 8192, True),
    (H + ".cache/LarkShell/cache/lark.bin", 300000, True),
    (H + ".config/DingTalk/log/dingtalk.log", 12345, True),
    (H + ".local/share/Kingsoft/office6/data/backup/报告.docx.bak", 45000, True),
    (H + ".config/libreoffice/4/user/backup/draft_autosave.tmp", 3000, True),
    (H + ".config/libreoffice/4/user/backup/keep.odt", 3000, False),
    (H + "Downloads/安装包.deb", 2500000, True),
    (H + "Downloads/年度报告.pdf", 734003, True),
    (H + "Downloads/photos/IMG_0001.jpg", 1200000, True),
    (H + "Downloads/photos/IMG_0002.jpg", 1100000, True),
    (H + "Downloads/readonly-notes.txt", 2048, True),
    (H + "baidunetdiskdownload/电影.mkv", 5242880, True),
    (H + ".local/share/Trash/files/old-draft.txt", 5000, True),
    (H + ".local/share/Trash/info/old-draft.txt.trashinfo", 80, True),
    (H + "Documents/论文.docx", 50000, False),
    (H + ".config/app/settings.log", 300, False),
    # The rest of the cache folder: made again by its program.
    (H + ".cache/other-app/data.bin", 4096, True),
    (H + ".config/user-dirs.dirs", 0, False),
    ("{tmp}/build-1234.log", 20480, True),
    ("{tmp}/session.tmp", 4096, True),
    ("{tmp}/cache/app.TMP", 8192, True),
    ("{tmp}/not-junk.txt", 100, False),
    ("/var/tmp/old-report.old", 7000, True),
    ("/var/tmp/keep.dat", 700, False),
    ("/var/cache/apt/archives/tool_1.0_amd64.deb", 90000, True),
    ("/var/cache/apt/archives/lock", 0, False),
]
READ_ONLY = H + "Downloads/readonly-notes.txt"
USER_DIRS = 'XDG_DOWNLOAD_DIR="$HOME/Downloads"\n'


def write_fixture(home, tmp, system=True):
    """Writes the fixture files; returns {path: listed}."""
    files = {}
    for template, size, listed in FIXTURE:
        path = template.format(home=home, tmp=tmp)
        if not system and path.startswith("/var/"):
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(USER_DIRS.encode() if path.endswith("user-dirs.dirs") else b"k" * size)
        files[path] = listed
    os.chmod(READ_ONLY.format(home=home), 0o444)
    return files


def category_of(path):
    """The catalogue position of the category that lists a fixture file."""
    rules = [("/tmp/", 0), ("/var/tmp/", 0), ("/var/cache/apt/", 1), ("/.cache/google-chrome/", 2),
             ("/.cache/chromium/", 2), ("/.cache/mozilla/", 2), ("/Kingsoft/", 3), ("/libreoffice/", 3),
             ("/.cache/thumbnails/", 4), ("/.cache/vlc/", 4), ("/.config/QQ/", 5), ("/LarkShell/", 5),
             ("/DingTalk/", 5), ("/Downloads/", 6), ("/baidunetdiskdownload/", 6), ("/.cache/other-app/", 6),
             ("/Trash/", 7)]
    for part, category in rules:
        if part in path:
            return category
    fail(f"no category for {path}")


def big_download_tree(files, per_folder=10):
    """A large tree in the download folder, to give a scan and a clean time."""
    paths = []
    for d in range(files // per_folder):
        folder = f"{HOME}/Downloads/big/{d % 100}/{d}"
        os.makedirs(folder)
        for i in range(per_folder):
            path = f"{folder}/f{i}.bin"
            os.close(os.open(path, os.O_CREAT | os.O_WRONLY, 0o644))
            paths.append(path)
    return paths


def start_fake_program(name):
    """A process whose executable is called `name`: a copy of sleep."""
    folder = "/home/fake-programs"
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    shutil.copy("/bin/sleep", path)
    return subprocess.Popen([path, "600"])


def snapshot(paths):
    """Size, mode and contents of each path that exists."""
    state = {}
    for path in paths:
        try:
            st = os.lstat(path)
        except FileNotFoundError:
            continue
        with open(path, "rb") as f:
            state[path] = (st.st_size, stat.S_IMODE(st.st_mode), hash(f.read()))
    return state


# Where a failure leaves a picture of the screen, when set.
failure_shot = None


def fail(message):
    print("FAIL:", message, flush=True)
    if failure_shot:
        subprocess.run(["import", "-window", "root", failure_shot])
        print("screen saved to", failure_shot)
    sys.exit(1)


def check_isolation(process=None):
    """Every system folder of the catalogue is our own tmpfs in a private mount
    namespace, or does not exist at all; HOME lies on our /tmp; the program
    runs in this namespace."""
    ours = os.readlink("/proc/self/ns/mnt")
    if ours == os.environ.get("KESTRUNE_E2E_OUTER_NS", ours):
        fail("not in a private mount namespace")
    if process and os.readlink(f"/proc/{process.pid}/ns/mnt") != ours:
        fail("the program runs outside the private mount namespace")
    mounts = {}
    with open("/proc/self/mountinfo") as info:
        for line in info:
            fields = line.split()
            mounts[fields[4]] = fields[fields.index("-") + 1]
    for folder in SYSTEM_FOLDERS:
        if not os.path.exists(folder):
            continue
        if mounts.get(folder) != "tmpfs" or not os.path.exists(os.path.join(folder, MARKER)):
            fail(f"{folder} is not a fixture tmpfs")
    if mounts.get("/home") != "tmpfs" or not os.path.exists(os.path.join("/home", MARKER)):
        fail("the fixture home is not on a fixture tmpfs")


class Desktop:
    """The X screen: pixels, windows, and input through xdotool."""

    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        geometry = self.root.get_geometry()
        self.width, self.height = geometry.width, geometry.height

    def pixels(self):
        image = self.root.get_image(0, 0, self.width, self.height, X.ZPixmap, 0xFFFFFFFF)
        return image.data

    def rgb(self, data, x, y):
        i = (y * self.width + x) * 4
        return "#%02x%02x%02x" % (data[i + 2], data[i + 1], data[i])

    def runs(self, data, y, color, min_length):
        """The [start, end) ranges of `color` on row y."""
        found, start = [], None
        for x in range(self.width + 1):
            inside = x < self.width and self.rgb(data, x, y) == color
            if inside and start is None:
                start = x
            elif not inside and start is not None:
                if x - start >= min_length:
                    found.append((start, x))
                start = None
        return found

    def first_row(self, data, color, min_length):
        """The first row with a run of at least `min_length` pixels of `color`,
        or None. A search of the whole screen at once: pixel by pixel in
        Python, it took minutes on a busy machine."""
        r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
        run = re.compile(b"(?:" + re.escape(bytes([b, g, r])) + b".){%d}" % min_length, re.DOTALL)
        stride = 4 * self.width
        for match in run.finditer(data):
            if match.start() % 4 == 0 and match.start() % stride + 4 * min_length <= stride:
                return match.start() // stride
        return None

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)

    def windows(self, name):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                capture_output=True, text=True)
        return [int(w) for w in result.stdout.split()]

    def wait_window(self, name, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.windows(name)
            if found:
                time.sleep(0.5)  # let it paint
                return found[0]
            time.sleep(0.1)
        fail(f"no window {name!r}")

    def wait_gone(self, name, timeout=30):
        deadline = time.time() + timeout
        while self.windows(name):
            if time.time() > deadline:
                fail(f"window {name!r} did not close")
            time.sleep(0.1)

    def press_return(self, window):
        self.keys(window, "Return")

    def keys(self, window, *keys):
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], check=True)
        for key in keys:
            subprocess.run(["xdotool", "key", key], check=True)
            time.sleep(0.2)

    @staticmethod
    def clipboard_text(what):
        """What the clipboard holds as text once something is there (within
        10 s), or a failure naming `what`."""
        deadline = time.time() + 10
        while time.time() < deadline:
            result = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"],
                                    capture_output=True)
            text = result.stdout.decode("utf-8", "replace").replace("\r", "")
            if result.returncode == 0 and text.strip():
                return text
            time.sleep(0.2)
        fail(what)

    def copied_text(self, window):
        """The text of a message box, through its copy shortcut (Ctrl+C, which
        Qt gives message boxes on Windows only) and the clipboard."""
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True)
        self.keys(window, "ctrl+c")
        return self.clipboard_text("the message box's text never reached the clipboard")

    def failure_window_text(self, window):
        """The failure window opened from a result box (its "查看失败详情..."
        button is one Tab from the default button), and what its "复制全部",
        which has the focus, puts on the clipboard: (window, text)."""
        self.keys(window, "Tab", "space")
        failures = self.wait_window("无法删除的文件")
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True)
        self.keys(failures, "space")
        return failures, self.clipboard_text("复制全部 put nothing on the clipboard")

    def details_text(self, window):
        """The details of a result box: its "显示详细信息..." button (one Tab
        from the default button), then the text selected with the mouse in the
        details field at the box's foot, read from the X selection."""
        self.keys(window, "Tab", "space")
        time.sleep(0.5)
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                             capture_output=True, text=True, check=True).stdout
        geometry = dict(line.split("=") for line in out.split())
        x, y = int(geometry["X"]), int(geometry["Y"])
        width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        # The field is 100 px high, a margin above the box's lower edge.
        top = y + height - 11 - 100
        subprocess.run(["xdotool", "mousemove", str(x + 16), str(top + 10), "mousedown", "1",
                        "mousemove", str(x + width // 2), str(top + 50),
                        "mousemove", str(x + width - 30), str(y + height - 14), "mouseup", "1"], check=True)
        time.sleep(0.3)
        return subprocess.run(["xclip", "-o", "-selection", "primary"], capture_output=True, text=True).stdout

    def answer_yes(self, window):
        """A question whose default button is "no": the other of its two
        buttons, whichever side it is on, is one Tab away."""
        self.keys(window, "Tab", "space")

    def pointer_to(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)

    def click_here(self):
        """A click where the pointer is, without starting a process."""
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def close(self, window):
        """What a window manager sends when the user closes a window."""
        target = self.display.create_resource_object("window", window)
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=target, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        target.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()

    def save(self, path):
        subprocess.run(["import", "-window", "root", path], check=True)


def washed(color):
    """A disabled button's colour: its own, 60% of the way to white."""
    channels = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(c + (255 - c) * 0.6 + 0.5):02x}" for c in channels)


class MainWindow:
    """The main window's buttons and progress bar, found by their colours,
    enabled or washed out as disabled."""

    BUTTONS = ["#3498db", "#27ae60", "#95a5a6", "#95a5a6", "#95a5a6", "#34495e", "#34495e"]

    def __init__(self, desktop, timeout=120):
        self.desktop = desktop
        # On a busy machine the window may take a while to be drawn.
        deadline = time.time() + timeout
        while True:
            data = desktop.pixels()
            segments = self.button_row(data)
            if segments and [color for _, _, color in segments] == self.BUTTONS:
                break
            if time.time() > deadline:
                fail(f"unexpected button row: {segments}" if segments else "no button row on the screen")
            time.sleep(0.3)
        names = ["scan", "clean", "select_all", "deselect", "refresh", "about", "space"]
        self.buttons = {name: ((s + e) // 2, self.row_y + 12) for name, (s, e, _) in zip(names, segments)}
        self.edges = {name: s for name, (s, _, _) in zip(names, segments)}
        # The progress bar's trough: a long run of its colour framed by white.
        for y in range(self.row_y, desktop.height):
            for start, end in desktop.runs(data, y, "#e8f4f8", 400):
                if desktop.rgb(data, start - 1, y) == "#ffffff":
                    self.bar = (start, end, y + 3)
                    self.stop = self.find_stop(data, end, y + 10)
                    return
        fail("no progress bar on the screen")

    def find_stop(self, data, bar_end, y):
        """Where the stop button shows: its text ends 12 px inside the white
        of the progress row, which ends at the row's light-blue frame."""
        for x in range(bar_end, self.desktop.width):
            if self.desktop.rgb(data, x, y) == "#f0f8ff":
                return (x - 12 - 10, y)
        fail("no end of the progress row")

    def button_row(self, data):
        """The coloured runs of the button row, or None when there is none."""
        desktop = self.desktop
        # The clean button's green is used nowhere else: it gives the button row.
        rows = [desktop.first_row(data, color, 60) for color in ("#27ae60", washed("#27ae60"))]
        top = min((row for row in rows if row is not None), default=None)
        if top is None:
            return None
        self.row_y = top + 6  # above the text of every button
        segments = []
        for color in set(self.BUTTONS):
            for shade in (color, washed(color)):
                segments += [(start, end, color) for start, end in desktop.runs(data, self.row_y, shade, 30)]
        return sorted(segments)

    def press(self, name):
        self.desktop.click(*self.buttons[name])

    def focused(self):
        """The button with the keyboard's focus ring (black, then white,
        2 px each, over its own edge), or None."""
        data = self.desktop.pixels()
        for name, left in self.edges.items():
            y = self.row_y + 6
            if (self.desktop.rgb(data, left, y) == "#000000" and self.desktop.rgb(data, left + 1, y) == "#000000"
                    and self.desktop.rgb(data, left + 2, y) == "#ffffff"):
                return name
        return None

    def tab_to(self, window, name, backwards=False, presses=60):
        """Tab (or Shift+Tab) until the ring is on the button `name`."""
        for _ in range(presses):
            time.sleep(0.2)
            if self.focused() == name:
                return
            self.desktop.keys(window, "shift+Tab" if backwards else "Tab")
        fail(f"the keyboard's focus never reached {name!r} (last on {self.focused()!r})")

    def bar_full(self):
        # The bar's width follows the label beside it: full means no trough
        # colour between its start and the white after it.
        start, _, y = self.bar
        data = self.desktop.pixels()
        x = start
        while x < self.desktop.width and self.desktop.rgb(data, x, y) == "#87ceeb":
            x += 1
        return x - start > 100 and self.desktop.rgb(data, x, y) == "#ffffff"

    def wait_bar_full(self, timeout=60):
        deadline = time.time() + timeout
        while not self.bar_full():
            if time.time() > deadline:
                fail("the progress bar never reached 100")
            time.sleep(0.2)
        time.sleep(0.3)


def start(kestrune, cores=None):
    """Starts the program on the fixture home; with `cores`, on that many
    processors only (the walk then takes as many threads)."""
    env = dict(os.environ, HOME=HOME)
    for name in ("TMPDIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        env.pop(name, None)
    command = [kestrune] if cores is None else ["taskset", "-c", "0-%d" % (cores - 1), kestrune]
    process = subprocess.Popen(command, env=env)
    desktop = Desktop()
    window = desktop.wait_window("Kestrune v4.6")
    time.sleep(1)
    return process, desktop, window


def threads(process):
    return len(os.listdir(f"/proc/{process.pid}/task"))


def keep_shots(shots, failure_name):
    """Screenshots go to the folder `shots`; a failure saves the screen there
    as `failure_name`."""
    global failure_shot
    os.makedirs(shots, exist_ok=True)
    failure_shot = os.path.join(shots, failure_name)


def wait_exit(process, timeout):
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(f"the program did not end within {timeout} s of closing its window")


def start_on_fixture(kestrune, shots, failure_name):
    """The fixture written and the program started on it, in isolation:
    (files, their snapshot, process, desktop, window, main window)."""
    keep_shots(shots, failure_name)
    files = write_fixture(HOME, "/tmp")
    before = snapshot(files)
    check_isolation()
    process, desktop, window = start(kestrune)
    check_isolation(process)
    return files, before, process, desktop, window, MainWindow(desktop)


def close_and_compare(process, desktop, window, files, before):
    """Closes the window, which must end the program cleanly; then every
    fixture file still there must be unchanged. Returns the files gone and
    the ones left."""
    desktop.close(window)
    status = wait_exit(process, 10)
    if status != 0:
        fail(f"the program ended with status {status}")
    after = snapshot(files)
    changed = [path for path in after if after[path] != before[path]]
    if changed:
        fail(f"files changed: {changed}")
    return sorted(path for path in files if path not in after), after


def scenario_clean(kestrune, shots):
    files, before, process, desktop, window, main = start_on_fixture(kestrune, shots, "e2e-failure.png")

    main.press("scan")
    main.wait_bar_full()
    desktop.save(os.path.join(shots, "e2e-1-scanned.png"))
    main.press("select_all")
    main.press("clean")
    question = desktop.wait_window("确认清理")
    desktop.save(os.path.join(shots, "e2e-2-question.png"))
    # The download folder and the trash are among the checked files: "no" is
    # the default button.
    desktop.answer_yes(question)
    result = desktop.wait_window("清理完成")
    desktop.save(os.path.join(shots, "e2e-3-result.png"))
    desktop.press_return(result)
    desktop.wait_gone("清理完成")
    # The deleted files are listed as deleted and cannot be checked: a second
    # clean finds nothing to clean.
    time.sleep(0.3)
    desktop.save(os.path.join(shots, "e2e-3b-after-clean.png"))
    main.press("clean")
    warning = desktop.wait_window("提示")
    desktop.save(os.path.join(shots, "e2e-3c-nothing-checked.png"))
    desktop.press_return(warning)
    desktop.wait_gone("提示")
    if desktop.windows("确认清理"):
        fail("a second clean of deleted files asked to clean them")

    # The About dialog holds the main window: a second press opens nothing.
    main.press("about")
    about = desktop.wait_window("关于 Kestrune")
    desktop.save(os.path.join(shots, "e2e-4-about.png"))
    main.press("about")
    time.sleep(0.5)
    if len(desktop.windows("关于 Kestrune")) != 1:
        fail("the main window took input while the About dialog was open")
    desktop.close(about)
    desktop.wait_gone("关于 Kestrune")

    gone, after = close_and_compare(process, desktop, window, files, before)
    expected_gone = sorted(path for path, listed in files.items() if listed)
    if gone != expected_gone:
        fail(f"deleted {gone}\nexpected {expected_gone}")
    print(f"ok: {len(gone)} listed files deleted, {len(after)} other files intact")


def scenario_keyboard(kestrune, shots):
    files, before, process, desktop, window, main = start_on_fixture(kestrune, shots, "keyboard-failure.png")
    keys = lambda *names: desktop.keys(window, *names)

    main.tab_to(window, "scan")
    desktop.save(os.path.join(shots, "keyboard-1-focus-on-scan.png"))
    keys("space")
    main.wait_bar_full()
    # After the last button (空间分析): the age choice, then the first card's
    # box, its details button, its list.
    main.tab_to(window, "space")
    keys("Tab", "Tab", "Tab", "space")
    keys("Tab", "space")
    time.sleep(0.5)
    desktop.save(os.path.join(shots, "keyboard-2-row-checked.png"))
    main.tab_to(window, "clean", backwards=True)
    keys("space")
    question = desktop.wait_window("确认清理")
    desktop.save(os.path.join(shots, "keyboard-3-question.png"))
    # A temporary file only: "yes" is the default button.
    desktop.press_return(question)
    result = desktop.wait_window("清理完成")
    desktop.save(os.path.join(shots, "keyboard-4-result.png"))
    desktop.press_return(result)
    desktop.wait_gone("清理完成")
    main.tab_to(window, "about")
    keys("Return")
    about = desktop.wait_window("关于 Kestrune")
    desktop.save(os.path.join(shots, "keyboard-5-about.png"))
    # The web address has the focus first; one Tab on, "关闭".
    desktop.keys(about, "Tab")
    desktop.save(os.path.join(shots, "keyboard-6-about-close.png"))
    desktop.keys(about, "space")
    desktop.wait_gone("关于 Kestrune")

    gone, after = close_and_compare(process, desktop, window, files, before)
    if len(gone) != 1 or category_of(gone[0]) != 0 or not files[gone[0]]:
        fail(f"deleted {gone}, expected one listed file of the first category")
    print(f"ok: by keyboard alone, {gone[0]} deleted, {len(after)} other files intact")


def scenario_age(kestrune, shots):
    """The age choice by keyboard: "7天" keeps every file modified since, and
    a clean of everything takes the older files and the recycle bin (taken
    whole) only."""
    files, before, process, desktop, window, main = start_on_fixture(kestrune, shots, "age-failure.png")
    listed = sorted(path for path, is_listed in files.items() if is_listed)
    old = [path for path in listed if category_of(path) == 2][:2]
    ten_days_ago = time.time() - 10 * 86400
    for path in old:
        os.utime(path, (ten_days_ago, ten_days_ago))
    main.press("scan")
    main.wait_bar_full()
    main.tab_to(window, "about")
    keys = lambda *names: desktop.keys(window, *names)
    keys("Tab", "Down", "Down")  # the age choice: 全部 -> 1天 -> 7天
    time.sleep(0.3)
    desktop.save(os.path.join(shots, "age-1-choice.png"))
    main.press("select_all")
    main.press("clean")
    question = desktop.wait_window("确认清理")
    desktop.save(os.path.join(shots, "age-2-question.png"))
    desktop.answer_yes(question)  # the recycle bin's files: "no" is the default
    result = desktop.wait_window("清理完成")
    desktop.save(os.path.join(shots, "age-3-result.png"))
    desktop.press_return(result)
    desktop.wait_gone("清理完成")
    gone, after = close_and_compare(process, desktop, window, files, before)
    expected = sorted(old + [path for path in listed if category_of(path) == 7])
    if gone != expected:
        fail(f"deleted {gone}\nexpected {expected}")
    print(f"ok: with 7天 only {len(old)} old files and the recycle bin went, {len(after)} files intact")


def scenario_close_during_scan(kestrune):
    # The first folder scanned holds a large tree: the scan runs for a while.
    for d in range(200000):
        folder = f"/var/tmp/big/{d % 100}/{d}"
        os.makedirs(folder)
        for name in ("a.tmp", "b.txt"):
            os.close(os.open(f"{folder}/{name}", os.O_CREAT | os.O_WRONLY, 0o644))
    os.makedirs(HOME)
    check_isolation()
    process, desktop, window = start(kestrune)
    check_isolation(process)
    main = MainWindow(desktop)
    idle = threads(process)
    main.press("scan")
    deadline = time.time() + 10
    while threads(process) <= idle:  # the scan worker's thread
        if time.time() > deadline:
            fail("the scan did not start")
        time.sleep(0.005)
    desktop.close(window)
    closed = time.time()
    status = wait_exit(process, 5)
    if status != 0:
        fail(f"the program ended with status {status}")
    print(f"ok: ended {time.time() - closed:.2f} s after the window was closed during the scan")


def expect(condition, message):
    if not condition:
        fail(message)


def scenario_programs_and_failures(kestrune, shots):
    keep_shots(shots, "e2e-programs-failure.png")
    files = write_fixture(HOME, "/tmp")
    chrome = start_fake_program("chrome")
    try:
        check_isolation()
        process, desktop, window = start(kestrune)
        check_isolation(process)
        main = MainWindow(desktop)
        main.press("scan")
        main.wait_bar_full()
        # After the scan the photos folder gives way to a link to another
        # folder: its two files must not be deleted through it.
        photos = f"{HOME}/Downloads/photos"
        moved = f"{HOME}/photos-moved"
        os.rename(photos, moved)
        os.symlink(moved, photos)
        files = {path.replace(photos, moved): listed for path, listed in files.items()}
        before = snapshot(files)
        main.press("select_all")

        # Chrome runs: the warning comes first, and "no" changes nothing.
        main.press("clean")
        warning = desktop.wait_window("程序正在运行")
        desktop.save(os.path.join(shots, "e2e-5-running-programs.png"))
        desktop.keys(warning, "Escape")
        desktop.wait_gone("程序正在运行")
        time.sleep(0.5)
        expect(not desktop.windows("确认清理"), "the question came after a no")
        expect(snapshot(files) == before, "files changed after a no")

        # Yes (its default) leads to the question; Enter there means no,
        # since the download folder, the netdisk folder and the trash are checked.
        main.press("clean")
        desktop.press_return(desktop.wait_window("程序正在运行"))
        question = desktop.wait_window("确认清理")
        desktop.save(os.path.join(shots, "e2e-6-question-user-files.png"))
        desktop.press_return(question)
        desktop.wait_gone("确认清理")
        time.sleep(0.5)
        expect(not desktop.windows("清理完成"), "Enter on the question cleaned")
        expect(snapshot(files) == before, "Enter on the question deleted files")

        # Chrome has ended: no warning any more.
        chrome.kill()
        chrome.wait()
        main.press("clean")
        question = desktop.wait_window("确认清理")
        expect(not desktop.windows("程序正在运行"), "warned of a program that has ended")
        desktop.answer_yes(question)
        result = desktop.wait_window("清理完成")
        desktop.save(os.path.join(shots, "e2e-7-result.png"))
        failures, text = desktop.failure_window_text(result)
        desktop.save(os.path.join(shots, "e2e-7-failure-window.png"))
        # One group per reason, its count and hint, then its files.
        lines = text.splitlines()
        expect(lines and lines[0].endswith(" 个文件") and lines[1].startswith("提示: "), f"no group: {text!r}")
        for path in sorted(path.replace(moved, photos) for path in files if path.startswith(moved)):
            expect(any(line == "    " + path or line.startswith("    " + path + " (") for line in lines),
                   f"{path} is not in the details: {text!r}")
        desktop.keys(failures, "Escape")
        desktop.wait_gone("无法删除的文件")
        desktop.wait_gone("清理完成")
        desktop.close(window)
        status = wait_exit(process, 10)
        expect(status == 0, f"the program ended with status {status}")
    finally:
        chrome.kill()

    after = snapshot(files)
    gone = sorted(path for path in files if path not in after)
    expected_gone = sorted(path for path, listed in files.items() if listed and not path.startswith(moved))
    expect(gone == expected_gone, f"deleted {gone}\nexpected {expected_gone}")
    expect(all(after[path] == before[path] for path in after), "files changed")
    print(f"ok: warned while chrome ran, {len(gone)} files deleted, the 2 behind a link refused with reasons")


def scenario_stop(kestrune, shots):
    keep_shots(shots, "e2e-stop-failure.png")
    files = write_fixture(HOME, "/tmp")
    big = big_download_tree(300000)
    listed = [path for path, is_listed in files.items() if is_listed] + big
    check_isolation()
    # On one processor, so that the large folder takes long enough to be
    # stopped in: every core of a big machine walks it in a tenth of a second.
    process, desktop, window = start(kestrune, cores=1)
    check_isolation(process)
    main = MainWindow(desktop)
    idle = threads(process)

    # The pointer waits where the stop button will show; it is clicked as
    # soon as the scan's thread runs, before the large folder is done.
    desktop.pointer_to(*main.stop)
    main.press("scan")
    desktop.pointer_to(*main.stop)
    deadline = time.time() + 10
    while threads(process) <= idle:
        expect(time.time() < deadline, "the scan did not start")
        time.sleep(0.002)
    time.sleep(0.03)
    desktop.click_here()
    stopped = time.time()
    while threads(process) > idle:
        expect(time.time() < stopped + 5, "the scan went on after the stop button")
        time.sleep(0.01)
    desktop.save(os.path.join(shots, "e2e-8-scan-stopped.png"))

    # Cleaning everything found then deletes the files of the categories
    # the scan finished, in catalogue order, and nothing of the others.
    main.press("select_all")
    main.press("clean")
    # None of the user's own folders comes before the download folder:
    # "yes" is the default.
    desktop.press_return(desktop.wait_window("确认清理"))
    desktop.press_return(desktop.wait_window("清理完成"))
    desktop.wait_gone("清理完成")
    gone = {path for path in listed if not os.path.lexists(path)}
    finished = [n for n in range(1, 7) if gone == {path for path in listed if category_of(path) < n}]
    expect(finished, f"a stopped scan found other files than those of its finished categories: {sorted(gone)}")

    # A whole scan, then a clean stopped part-way through the large folder:
    # the files after it in the list (the trash) stay.
    main.press("scan")
    main.wait_bar_full(120)
    main.press("select_all")
    main.press("clean")
    desktop.answer_yes(desktop.wait_window("确认清理"))
    time.sleep(0.2)
    desktop.save(os.path.join(shots, "e2e-9-clean-running.png"))  # the stop button shows
    desktop.pointer_to(*main.stop)
    desktop.click_here()
    result = desktop.wait_window("清理已停止", 60)
    desktop.save(os.path.join(shots, "e2e-10-clean-stopped.png"))
    desktop.press_return(result)
    desktop.wait_gone("清理已停止")
    desktop.close(window)
    status = wait_exit(process, 10)
    expect(status == 0, f"the program ended with status {status}")

    big_gone = sum(1 for path in big if not os.path.lexists(path))
    expect(0 < big_gone < len(big), f"{big_gone} of {len(big)} files of the large folder gone")
    trash = [path for path in listed if category_of(path) == 7]
    expect(all(os.path.lexists(path) for path in trash), "the clean went on past its stop")
    print(f"ok: the scan stopped after {finished[0]} categories; the clean stopped after {big_gone} of "
          f"{len(big)} files of the large folder")


def scenario_space(kestrune, shots):
    """The space analysis window over the fixture home (its own tmpfs here):
    its three views by keyboard, closed and opened again, and the main
    window closed while it is open. Nothing changes on disk."""
    files, before, process, desktop, window, main = start_on_fixture(kestrune, shots, "e2e-space-failure.png")
    big_download_tree(20000)
    before = snapshot(files)
    main.press("space")
    space = desktop.wait_window("空间分析 - ")
    # Closed at once, during its walk of 20,000 files: the program goes on.
    desktop.close(space)
    desktop.wait_gone("空间分析 - ")
    expect(process.poll() is None, "the program ended when the space window was closed during its walk")

    main.press("space")
    space = desktop.wait_window("空间分析 - ")
    time.sleep(3)
    desktop.save(os.path.join(shots, "e2e-space-1-folders.png"))
    # Down to the first folder below the home, opened with Right.
    desktop.keys(space, "Down", "Right")
    time.sleep(0.5)
    desktop.save(os.path.join(shots, "e2e-space-2-folder-opened.png"))
    desktop.keys(space, "ctrl+Tab")
    time.sleep(0.5)
    desktop.save(os.path.join(shots, "e2e-space-3-largest-files.png"))
    desktop.keys(space, "ctrl+Tab")
    time.sleep(0.5)
    desktop.save(os.path.join(shots, "e2e-space-4-types.png"))
    # The main window closed with the space window open ends the program.
    gone, _ = close_and_compare(process, desktop, window, files, before)
    expect(not gone, f"files gone: {gone}")
    print("ok: the space window showed its views and changed nothing")


def main():
    if sys.argv[1] == "make-fixture":
        write_fixture(sys.argv[2], sys.argv[3], system=False)
    elif sys.argv[1] == "clean":
        scenario_clean(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "programs-and-failures":
        scenario_programs_and_failures(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "stop":
        scenario_stop(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "keyboard":
        scenario_keyboard(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "space":
        scenario_space(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "age":
        scenario_age(sys.argv[2], sys.argv[3])
    elif sys.argv[1].startswith("wine-"):
        import e2e_wine
        e2e_wine.main(*sys.argv[1:4])
    elif sys.argv[1] == "close-during-scan":
        scenario_close_during_scan(sys.argv[2])  # nothing to show: the window is gone
    else:
        fail(f"unknown scenario {sys.argv[1]}")


if __name__ == "__main__":
    main()
