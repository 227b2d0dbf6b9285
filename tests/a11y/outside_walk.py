#!/usr/bin/python3
"""Walks Wordlane from outside, as a learner with a screen reader does.

The real executable runs in a virtual X display with the desktop's accessibility bus on, on
lesson content laid out as one download leaves it. Only key presses reach it (through the X
server, as from a keyboard); everything checked is read back over AT-SPI, the way a screen reader
reads it: home, a lesson set, its chooser, flash cards, and back to home again, in English and in
Russian. On the way every control that takes the focus must have a name in the interface
language, and nothing on screen may be named by an icon-font ligature or a script's "undefined".

Usage: outside_walk.py <wordlane executable> <content directory in server layout>
Exits 77 (skipped, saying why) where the display, the bus or the tools are missing.
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
INNER = "WORDLANE_OUTSIDE_WALK_INNER"
SCREEN = "1280x720x24"

# What the walk expects to hear, by interface language.
TEXTS = {
    "en_US": {
        "home": "Wordlane - welcome to English words",
        "lesson": "All cards",
        "learn": "Learning mode",
        "back": "Back",
        "next": "Next card",
        "say": "Say the word",
        "choose": "Choose an activity",
        "auto": "Auto mode",
        "progress": "Progress",
        "bar": re.compile(r"^\d+ [A-Z][a-z]+: \d+ answers$"),
        # the lesson set's first category and activity, as our content names them
        "first_cat": "Start here",
        "first": "Colours",
    },
    "ru_RU": {
        "home": "Wordlane - добро пожаловать в мир английского",
        "lesson": "Все карточки",
        "learn": "Изучение",
        "back": "Назад",
        "next": "Следующая карточка",
        "say": "Произнести слово",
        "choose": "Выберите активность",
        "auto": "Режим авто",
        "progress": "Прогресс",
        "bar": re.compile(r"^\d+ [а-я]+: ответов \d+$"),
        "first_cat": "С чего начать",
        "first": "Цвета",
    },
}
LIGATURE = re.compile(r"^[a-z0-9]+(_[a-z0-9]+)+$")


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


class WalkFailed(Exception):
    pass


def outer(argv):
    """Checks the tools, then runs the walk again inside a virtual display and a session bus."""
    for tool in ("xvfb-run", "dbus-run-session", "xdotool"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    probe = subprocess.run([sys.executable, "-c", "import pyatspi"], capture_output=True)
    if probe.returncode != 0:
        skip("the AT-SPI Python bindings (python3-pyatspi) are not installed")
    if not os.access(argv[1], os.X_OK) or not os.path.isdir(os.path.join(argv[2], "dict")):
        print("FAIL: no executable at %s or no content at %s" % (argv[1], argv[2]))
        return 1
    env = dict(os.environ, **{INNER: "1"})
    # No style or platform chosen by the caller's environment: the walk sees what a learner sees.
    for name in ("QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    command = ["xvfb-run", "-a", "-s", "-screen 0 " + SCREEN,
               "dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] + argv[1:]
    try:
        return subprocess.run(command, env=env, timeout=240).returncode
    except subprocess.TimeoutExpired:
        print("FAIL: the walk did not end within four minutes")
        return 1


class Walk:
    def __init__(self, executable, content, language, home):
        import pyatspi
        self.at = pyatspi
        self.texts = TEXTS[language]
        self.language = language
        self.heard = []
        self.process = None
        self.executable = executable
        self.home = home
        self.seed(content, language)

    def seed(self, content, language):
        """Lays out the lesson content and the settings as a finished download leaves them."""
        data = os.path.join(self.home, "data", "org.wordlane.desktop")
        shutil.rmtree(os.path.join(self.home, "data"), ignore_errors=True)
        os.makedirs(data)
        for kind in ("dict", "module", "inline", "explore", "images", "info"):
            source = os.path.join(content, kind)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(data, kind))
        with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as settings:
            json.dump({"vers": 1, "isfirst": False, "langui": language}, settings)

    # --- the application and what a screen reader reads of it ---

    def start(self):
        env = dict(os.environ,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORM="xcb",
                   XDG_DATA_HOME=os.path.join(self.home, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                   XDG_RUNTIME_DIR=self.home)
        if env.get("ASAN_OPTIONS"):
            # Whole allocation stacks (wanted for the tests' leak reports) slow the start of the
            # whole application past the walk's patience; the walk reads names, not leaks.
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=1:detect_leaks=0"
        os.chmod(self.home, 0o700)
        # On a loaded machine the virtual display now and then turns the first client away; the
        # application is started again then, up to three times, and any other early end fails.
        for attempt in range(3):
            log_path = os.path.join(self.home, "wordlane-%s.log" % self.language)
            self.log = open(log_path, "w")
            self.process = subprocess.Popen([self.executable], env=env, stdout=self.log, stderr=subprocess.STDOUT)
            try:
                self.app = self.wait_for(self.find_app, "the application on the accessibility bus", 60)
                break
            except WalkFailed:
                self.log.close()
                with open(log_path, encoding="utf-8", errors="replace") as log:
                    refused = "could not connect to display" in log.read()
                if not refused or attempt == 2:
                    raise
                print("%s: the display refused the application; starting it again" % self.language)
                display_ready()
        window = self.wait_for(self.window_id, "the application's window", 20)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False, timeout=10)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        if self.process:
            self.log.close()
        self.end_speech_daemon()

    def end_speech_daemon(self):
        # The application starts speech-dispatcher on demand with its socket in this walk's home;
        # left alone, the daemon would outlive the walk.
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    command = f.read().decode(errors="replace")
            except OSError:
                continue
            if "speech-dispatcher" in command and self.home in command:
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except OSError:
                    pass

    def find_app(self):
        desktop = self.at.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and (app.name or "").lower() == "wordlane":
                return app
        return None

    def window_id(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Wordlane"],
                               capture_output=True, text=True, timeout=10).stdout.split()
        return found[0] if found else None

    def wait_for(self, probe, what, seconds=10):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.process and self.process.poll() is not None:
                raise WalkFailed("the application ended (exit %s) while waiting for %s"
                                 % (self.process.returncode, what))
            try:
                found = probe()
            except Exception:  # the tree changes under our feet while screens slide
                found = None
            if found:
                return found
            time.sleep(0.1)
        raise WalkFailed("no %s after %d s" % (what, seconds))

    def nodes(self, root=None):
        """Every showing node under root, depth first."""
        root = root or self.app
        stack = [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            try:
                if not node.getState().contains(self.at.STATE_SHOWING) and node is not self.app:
                    continue
                children = [node.getChildAtIndex(i) for i in range(node.childCount)]
            except Exception:
                continue
            yield node
            stack.extend(reversed(children))

    def focused(self):
        """The deepest node that has the keyboard focus."""
        best = None
        for node in self.nodes():
            if node.getState().contains(self.at.STATE_FOCUSED):
                best = node
        return best

    def page(self, name):
        for node in self.nodes():
            if node.getRoleName() == "page tab" and node.name == name and node.parent.getRoleName() != "page tab list":
                return node
        return None

    def popup(self):
        for node in self.nodes():
            if node.getRoleName() == "dialog":
                return node
        return None

    def key(self, name):
        subprocess.run(["xdotool", "key", "--delay", "50", name], check=True, timeout=10)

    # --- checks ---

    def check_names_on_screen(self, where):
        for node in self.nodes():
            name = node.name or ""
            if LIGATURE.match(name) or "undefined" in name:
                raise WalkFailed("%s: a %s is read as \"%s\"" % (where, node.getRoleName(), name))

    def check_roles(self, where):
        """A control is read as what it is: nothing that takes the focus here is a list item."""
        for node in self.nodes():
            if node.getRoleName() == "list item" and node.getState().contains(self.at.STATE_FOCUSABLE):
                raise WalkFailed("%s: \"%s\" is read as a list item, not a button" % (where, node.name))

    def check_in_window(self, where):
        """Nothing a screen reader is told is showing lies wholly outside the window."""
        window = self.app.getChildAtIndex(0).queryComponent().getExtents(self.at.DESKTOP_COORDS)
        for node in self.nodes():
            if node is self.app or not (node.name or "").strip():
                continue
            try:
                e = node.queryComponent().getExtents(self.at.DESKTOP_COORDS)
            except Exception:
                continue
            if e.width <= 0 or e.height <= 0:
                continue
            if (e.x >= window.x + window.width or e.x + e.width <= window.x
                    or e.y >= window.y + window.height or e.y + e.height <= window.y):
                raise WalkFailed("%s: \"%s\" is read as showing but lies outside the window" % (where, node.name))

    def tab_to(self, wanted, where, presses=40):
        """Presses Tab until the focused control's name is wanted; every control met is named."""
        for _ in range(presses):
            self.key("Tab")
            node = self.wait_for(self.focused, "focused control on " + where, 5)
            time.sleep(0.15)
            node = self.focused() or node
            name = (node.name or "").strip()
            if not name:
                raise WalkFailed("%s: Tab reached a %s without a name" % (where, node.getRoleName()))
            self.heard.append(name)
            if os.environ.get("WORDLANE_WALK_ROLES"):
                print("  %s: %s" % (node.getRoleName(), name))
            if wanted(name):
                return node
        raise WalkFailed("%s: %d presses of Tab never reached the control wanted; heard %s"
                         % (where, presses, self.heard[-presses:]))

    def run(self):
        t = self.texts
        self.start()
        home = self.wait_for(lambda: self.page(t["home"]), "home page named \"%s\"" % t["home"], 30)
        self.settle(home, "home")
        self.wait_for(lambda: any(n.name == t["lesson"] for n in self.nodes(home)), "lesson button", 15)
        self.check_names_on_screen("home")

        self.tab_to(lambda name: name == t["lesson"], "home")
        self.key("Return")
        course = self.wait_for(lambda: self.page(t["lesson"]), "lesson set page named \"%s\"" % t["lesson"], 15)
        self.settle(course, "the lesson set")
        self.check_names_on_screen("the lesson set")
        # The lesson's own names are read in the interface's language: the first category's
        # auto mode, then its first activity, read as a button; the chooser opens with its own
        # name, says the activity's and takes the keys.
        self.tab_to(lambda name: name == "%s: %s" % (t["auto"], t["first_cat"]), "the lesson set")
        self.tab_to(lambda name: self.focused().getRoleName() == "push button"
                    and name.startswith(t["first"]), "the lesson set")
        self.check_roles("the lesson set")
        self.key("Return")
        chooser = self.wait_for(self.popup, "activity chooser", 10)
        if not (chooser.name or "").strip():
            raise WalkFailed("the activity chooser has no name")
        if not any(n.name == t["choose"] for n in self.nodes(chooser)):
            raise WalkFailed("the chooser does not say \"%s\"" % t["choose"])
        if not any(t["first"].upper() in (n.name or "") for n in self.nodes(chooser)):
            raise WalkFailed("the chooser does not say \"%s\"" % t["first"].upper())
        self.tab_to(lambda name: name.startswith(t["learn"]), "the activity chooser")
        self.key("Return")

        cards = self.wait_for(lambda: self.popup() is None and self.page_with_button(t["next"]),
                              "flash cards with a \"%s\" button" % t["next"], 15)
        self.settle(cards, "the flash cards")
        # The page keeps the name of what it is while its lesson loads (the lesson's name is
        # announced with the first card).
        if not self.page(t["learn"]):
            raise WalkFailed("the flash cards' page is not named \"%s\"" % t["learn"])
        for wanted in (t["back"], t["say"]):
            if not any(n.name == wanted for n in self.nodes(cards)):
                raise WalkFailed("the flash cards have no control named \"%s\"" % wanted)
        self.check_names_on_screen("the flash cards")
        self.check_in_window("the flash cards")
        self.tab_to(lambda name: name == t["next"], "the flash cards")
        self.key("Escape")
        self.wait_for(lambda: self.showing(course) and not self.page_with_button(t["next"]),
                      "the lesson set again after Escape", 10)
        self.key("Escape")
        self.wait_for(lambda: self.showing(home) and not self.page(t["lesson"]), "home again after Escape", 10)
        # The progress screen: Tab reaches today's bar of the chart, read as its date and
        # answers; Left goes to the day before.
        self.tab_to(lambda name: name == t["progress"], "home")
        self.key("Return")
        progress = self.wait_for(lambda: self.page(t["progress"]), "progress page named \"%s\"" % t["progress"], 15)
        self.settle(progress, "the progress screen")
        self.check_names_on_screen("the progress screen")
        today = self.tab_to(lambda name: bool(t["bar"].match(name)), "the progress screen").name
        self.key("Left")
        yesterday = self.wait_for(lambda: (self.focused() is not None and self.focused().name != today
                                           and t["bar"].match(self.focused().name or "") and self.focused().name),
                                  "the day before today's bar", 5)
        self.key("Escape")
        self.wait_for(lambda: self.showing(home) and not self.page(t["progress"]), "home again after Escape", 10)
        print("%s: walked home, \"%s\", the chooser, flash cards and back, the progress chart (%s, then %s); "
              "Tab read: %s" % (self.language, t["lesson"], today, yesterday, " | ".join(self.heard)))

    def settle(self, node, what):
        """Waits until a page that slides in stands still, as a learner waits for it."""
        last = [None]

        def still():
            extents = node.queryComponent().getExtents(self.at.DESKTOP_COORDS)
            now = (extents.x, extents.y, extents.width, extents.height)
            same = now == last[0]
            last[0] = now
            time.sleep(0.2)
            return same
        self.wait_for(still, what + " standing still", 10)
        return node

    def page_with_button(self, name):
        for node in self.nodes():
            if node.getRoleName() == "page tab" and any(
                    n.getRoleName() == "push button" and n.name == name for n in self.nodes(node)):
                return node
        return None

    def showing(self, node):
        try:
            return node.getState().contains(self.at.STATE_SHOWING)
        except Exception:
            return False


def display_ready(seconds=30):
    """Waits until the virtual display takes connections (a loaded machine may be slow to start it)."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        probe = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, timeout=10)
        if probe.returncode == 0:
            return True
        time.sleep(0.2)
    return False


def inner(argv):
    executable, content = argv[1], argv[2]
    if not display_ready():
        print("FAIL: the virtual display %s never took a connection" % os.environ.get("DISPLAY"))
        return 1
    failures = 0
    for language in TEXTS:
        with tempfile.TemporaryDirectory(prefix="wordlane-walk-") as home:
            walk = None
            try:
                walk = Walk(executable, content, language, home)
                walk.run()
            except WalkFailed as failure:
                failures += 1
                print("FAIL (%s): %s" % (language, failure))
            finally:
                if walk:
                    walk.stop()
                    if failures:
                        with open(os.path.join(home, "wordlane-%s.log" % language), encoding="utf-8",
                                  errors="replace") as log:
                            tail = log.read()[-2000:]
                        if tail:
                            print("--- the application's output ---\n" + tail)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(inner(sys.argv) if os.environ.get(INNER) else outer(sys.argv))
