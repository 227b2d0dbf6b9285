#!/usr/bin/python3
"""Plays Wordlane with the real Orca, as a blind learner does, and checks what Orca says.

A virtual X display and a session bus of its own; a silent sound server, so that speech runs to
its end as it would on a desktop; speech-dispatcher with its log; Orca with its debug log; then
the application on our lesson content, driven by key presses alone (xdotool). What Orca speaks is
read back from its log ("SPEECH OUTPUT" lines), what the application says from speech-dispatcher's
log. In English and in Russian:

- a single-choice answer right and one wrong: Orca says the verdict each time;
- opening the activity chooser: Orca names it and its first entry without a Tab;
- letter writing and the phrases: their first word and phrase are spoken to their end while Orca
  runs (speech-dispatcher cancels none of ours), and placing a tile or filling a gap leaves Orca
  speaking (no failing handler in its log);
- matching by keys at a quick pace: Orca says "matched".

Usage: orca_walk.py <wordlane executable> <content directory in server layout> [transcript file]
Exits 77 (skipped, saying why) where Orca, the display, the buses or the sound server cannot run.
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import outside_walk  # noqa: E402  (its way of finding the application and the display)

SKIP = 77
INNER = "WORDLANE_ORCA_WALK_INNER"
SCREEN = "1280x800x24"
ORCA_SPOKE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{'established'.*)?$", re.MULTILINE)
# Orca's key echo: the names of the keys pressed, which say nothing about the application.
KEY_ECHO = re.compile(r"^(tab|return|escape|space|left|right|up|down|shift|control|[a-z0-9]|"
                      r"left shift|left control|shift tab) $", re.IGNORECASE)

# What the walk expects to hear, by interface language.
TEXTS = {
    "en_US": {
        "lesson": "All cards",
        "chooser": "Choose an activity",
        "first_entry": "Learning mode",
        "single": "Choose option",
        "tf": "True or False",
        "say": "Speaking",
        "write": "Writing",
        "match": "Matching",
        "phrases": "Greetings",
        "right": "Right",
        "wrong": "Wrong",
        "matched": "matched",
        "task_single": "Choose the picture for",
        "task_write": "Spell the word",
        "task_tf": "Is this",
        "task_say": "Say the word",
        "gap": "gap",
    },
    "ru_RU": {
        "lesson": "Все карточки",
        "chooser": "Выберите активность",
        "first_entry": "Изучение",
        "single": "Выбор варианта",
        "tf": "Правда или ложь",
        "say": "Произношение",
        "write": "Написание",
        "match": "Сопоставь",
        "phrases": "Приветствия",
        "right": "Верно",
        "wrong": "Неверно",
        "matched": "пара найдена",
        "task_single": "Выберите картинку для",
        "task_write": "Напишите слово",
        "task_tf": "Это ",
        "task_say": "Произнесите слово",
        "gap": "пропуск",
    },
}


skip = outside_walk.skip
WalkFailed = outside_walk.WalkFailed


def outer(argv):
    """Checks the tools, then runs the walk again inside a virtual display and a session bus."""
    for tool in ("xvfb-run", "dbus-run-session", "xdotool", "orca", "speech-dispatcher", "pulseaudio", "pactl"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    for module, package in (("pyatspi", "python3-pyatspi"), ("speechd", "python3-speechd")):
        probe = subprocess.run(["/usr/bin/python3", "-c", "import " + module], capture_output=True)
        if probe.returncode != 0:
            skip("%s (the package %s) is missing" % (module, package))
    if not os.access(argv[1], os.X_OK) or not os.path.isdir(os.path.join(argv[2], "dict")):
        print("FAIL: no executable at %s or no content at %s" % (argv[1], argv[2]))
        return 1
    env = dict(os.environ, **{INNER: "1"})
    for name in ("QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "WAYLAND_DISPLAY", "SPEECHD_ADDRESS"):
        env.pop(name, None)
    command = ["xvfb-run", "-a", "-s", "-screen 0 " + SCREEN,
               "dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(__file__)] + argv[1:]
    try:
        return subprocess.run(command, env=env, timeout=840).returncode
    except subprocess.TimeoutExpired:
        print("FAIL: the walk did not end within fourteen minutes")
        return 1


# Orca opens its debug log with Python's default buffering; the walk reads it as it grows, so
# Orca is started through this launcher, which hands it a line-buffered file instead.
ORCA_LAUNCHER = r"""
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, 1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["/usr/bin/orca", "--replace", "--debug-file=" + log, "-u", sys.argv[2]]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


class Session:
    """The sound server, speech-dispatcher, the application and Orca, in one private home."""

    def __init__(self, executable, content, language, home):
        import pyatspi
        self.at = pyatspi
        self.executable = executable
        self.content = content
        self.language = language
        self.home = home
        self.texts = TEXTS[language]
        self.processes = []
        self.orca_log = os.path.join(home, "orca.log")
        self.speechd_dir = os.path.join(home, "speechd-log")
        self.mark = 0
        self.transcript = []
        self.env = dict(os.environ,
                        HOME=home, XDG_RUNTIME_DIR=home,
                        XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_CONFIG_HOME=os.path.join(home, "config"),
                        XDG_CACHE_HOME=os.path.join(home, "cache"),
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.chmod(home, 0o700)
        self.seed()

    def seed(self):
        data = os.path.join(self.home, "data", "org.wordlane.desktop")
        os.makedirs(data)
        for kind in ("dict", "module", "inline", "explore", "images", "info"):
            source = os.path.join(self.content, kind)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(data, kind))
        with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as settings:
            json.dump({"vers": 1, "isfirst": False, "langui": self.language}, settings)

    def spawn(self, command, log_name, **extra_env):
        log = open(os.path.join(self.home, log_name), "w")
        process = subprocess.Popen(command, env=dict(self.env, **extra_env), stdout=log, stderr=subprocess.STDOUT)
        self.processes.append((process, log))
        return process

    def start(self):
        # A sound server with one silent sink: speech-dispatcher's output module then plays each
        # utterance to its end in real time, as on a desktop.
        self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                    "--load=module-null-sink sink_name=silent", "--load=module-native-protocol-unix"],
                   "pulseaudio.log")
        self.wait_for(lambda: subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0,
                      "the sound server", 15)
        subprocess.run(["pactl", "set-default-sink", "silent"], env=self.env, capture_output=True)
        os.makedirs(self.speechd_dir)
        self.spawn(["speech-dispatcher", "--run-single", "-l", "5", "-L", self.speechd_dir,
                    "-t", "0"], "speechd.out")
        socket = os.path.join(self.home, "speech-dispatcher", "speechd.sock")
        self.wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket", 15)
        # On a loaded machine the virtual display now and then turns the first client away; the
        # application is started again then, up to three times.
        for attempt in range(3):
            display_ready()
            self.app = self.spawn([self.executable], "wordlane.log",
                                  QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
            try:
                self.wait_for(self.find_app, "the application on the accessibility bus", 60)
                break
            except WalkFailed:
                with open(os.path.join(self.home, "wordlane.log"), encoding="utf-8", errors="replace") as log:
                    refused = "platform plugin" in log.read()
                if not refused or attempt == 2:
                    raise
        window = self.wait_for(self.window_id, "the application's window", 20)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False, timeout=10)
        self.spawn(["/usr/bin/python3", "-c", ORCA_LAUNCHER, self.orca_log, os.path.join(self.home, "orca-prefs")],
                   "orca.out")
        self.wait_for(lambda: any("Screen reader on" in line or "Lecteur" in line for line in self.spoken()),
                      "Orca to start speaking", 30)
        # Orca reads the window it finds focused; from here on every line is the walk's.
        time.sleep(2)
        self.mark = len(self.spoken())

    def stop(self):
        for process, log in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGINT if process is not self.app else signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
            log.close()

    # --- reading back ---

    def spoken(self):
        """Every line Orca has spoken so far, its key echo left out."""
        try:
            with open(self.orca_log, encoding="utf-8", errors="replace") as log:
                lines = [m.group(1) for m in ORCA_SPOKE.finditer(log.read())]
        except OSError:
            return []
        return [line.strip() for line in lines if not KEY_ECHO.match(line)]

    def heard_since_mark(self):
        return self.spoken()[self.mark:]

    def expect(self, wanted, what, seconds=8):
        """Waits until Orca has said something that matches since the last step; returns it."""
        def found():
            for line in self.heard_since_mark():
                if (wanted(line) if callable(wanted) else wanted.lower() in line.lower()):
                    return line
            return None
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            line = found()
            if line:
                return line
            time.sleep(0.1)
        raise WalkFailed("%s: Orca never said it; it said %s" % (what, self.heard_since_mark()))

    def step(self, title):
        """Closes what Orca said since the last step into the transcript under its title."""
        heard = self.heard_since_mark()
        self.transcript.append((title, heard))
        self.mark += len(heard)

    def orca_failures(self):
        with open(self.orca_log, encoding="utf-8", errors="replace") as log:
            text = log.read()
        return re.findall(r"(?m)^(?:AttributeError|TypeError|KeyError|ValueError|IndexError)[^\n]*", text)

    def speechd_log(self):
        path = os.path.join(self.speechd_dir, "speech-dispatcher.log")
        with open(path, encoding="utf-8", errors="replace") as log:
            return log.read()

    # --- the application ---

    # Found as the outside walk finds them.
    find_app = outside_walk.Walk.find_app
    window_id = outside_walk.Walk.window_id

    def nodes(self, root=None):
        out, stack = [], [root or self.find_app()]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            out.append(node)
            try:
                stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
            except Exception:
                pass
        return out

    def focused(self):
        best = None
        for node in self.nodes():
            try:
                if node.getState().contains(self.at.STATE_FOCUSED):
                    best = node
            except Exception:
                pass
        return best

    def key(self, *names, pause=0.4):
        for name in names:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=False, timeout=10)
            time.sleep(pause)

    def wait_for(self, probe, what, seconds=10):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.processes and self.processes[0][0].poll() is not None:
                raise WalkFailed("the sound server ended while waiting for " + what)
            try:
                found = probe()
            except Exception:
                found = None
            if found:
                return found
            time.sleep(0.2)
        raise WalkFailed("waited %d s for %s" % (seconds, what))

    def tab_to(self, wanted, where, presses=40):
        for _ in range(presses):
            self.key("Tab", pause=0.3)
            node = self.focused()
            if node is not None and wanted((node.name or "").strip()):
                return node
        raise WalkFailed("%s: Tab never reached the control wanted" % where)


display_ready = outside_walk.display_ready


class Walk(Session):
    """One language's play: each exercise the issue of a blind learner touches, by keys alone."""

    def dictionary(self, name):
        with open(os.path.join(self.content, "dict", name + ".json"), encoding="utf-8") as f:
            items = json.load(f)["items"]
        return {i["name"].upper(): next(t["name"] for t in i["translates"] if t["lang"] == "ru-RU") for i in items}

    def keyed_buttons(self):
        """{key: name} of the buttons a key picks (their description names the key)."""
        found = {}
        for node in self.nodes():
            try:
                m = re.match(r"^(?:Key|Клавиша) (\S+)$", node.description or "")
            except Exception:
                m = None
            if m and node.getRoleName() == "push button":
                found[m.group(1)] = node.name
        return found

    def our_messages(self):
        """{message id: "end" | "cancel" | None} of what the application asked speech-dispatcher
        to say, in order."""
        log = self.speechd_log()
        client = re.search(r'(\d+):DATA:\|SET SELF CLIENT_NAME "[^"]*wordlane', log)
        if not client:
            return {}
        fd = client.group(1)
        messages = {}
        for m in re.finditer(r"%s:REPLY:\|(225|702|703)-(\d+)" % fd, log):
            code, ident = m.group(1), int(m.group(2))
            if code == "225":
                messages.setdefault(ident, None)
            elif ident in messages:
                messages[ident] = "end" if code == "702" else "cancel"
        return messages

    def first_word_spoken_whole(self, before, what):
        """The first utterance the application queued after `before` (a set of ids) ends, not cancelled."""
        new = self.wait_for(lambda: [i for i in self.our_messages() if i not in before], what + ": our speech", 15)
        first = new[0]
        outcome = self.wait_for(lambda: self.our_messages().get(first), what + ": the end of our first word", 20)
        if outcome != "end":
            raise WalkFailed("%s: speech-dispatcher cancelled our first utterance (message %d)" % (what, first))
        return first

    def gap_answer(self, name, said):
        """The answer of the first gap of the phrase of set `name` that was said as `said`."""
        with open(os.path.join(self.content, "inline", name + ".json"), encoding="utf-8") as f:
            items = json.load(f)["items"]
        for item in items:
            spoken = re.sub(r"\{(?:txt|img):[^}]*\}", " %s " % self.texts["gap"], item["taskMask"])
            spoken = re.sub(r" ([,.!?;:])", r"\1", " ".join(spoken.split()))
            if spoken.rstrip(".") == said.rstrip("."):
                return re.search(r"\{(?:txt|img):([^}]*)\}", item["taskMask"]).group(1)
        raise WalkFailed("no phrase of %s is said as %r" % (name, said))

    def open_course_activity(self, starts):
        self.tab_to(lambda n: n.startswith(starts), "the lesson set")
        self.key("Return")

    def focused_name(self):
        node = self.focused()
        return (node.name or "").strip() if node is not None else ""

    def page_named(self, name):
        return any(n.getRoleName() == "page tab" and n.name == name for n in self.nodes())

    def choose_entry(self, title):
        """In the open chooser, goes down to the activity whose name begins with `title` and opens
        it; its page bears the same name. On a loaded machine Qt's accessibility bridge waits for
        the registry on every key, and a key may land late or twice: each key waits for the focus
        to move (and is pressed again when it did not), and a chooser that closed without opening
        the page is opened again from the lesson set."""
        for attempt in range(3):
            self.wait_for(lambda: self.focused_name().startswith(self.texts["first_entry"]),
                          "the focus on the chooser's first activity", 15)
            for _ in range(10):
                name = self.focused_name()
                if name.startswith(title):
                    break
                self.key("Down", pause=0.3)
                try:
                    self.wait_for(lambda: self.focused_name() != name, "the next activity", 4)
                except WalkFailed:
                    pass
            else:
                raise WalkFailed("the chooser has no activity named %r" % title)
            self.key("Return")
            try:
                self.wait_for(lambda: self.page_named(title), "the page " + title, 10)
                return
            except WalkFailed:
                if attempt == 2:
                    raise
            # Back on the lesson set with the focus on the activity: open its chooser again.
            self.wait_for(lambda: self.focused() is not None and self.focused().getRoleName() == "push button"
                          and not self.page_named(title), "the lesson set again", 10)
            self.key("Return")

    def reopen_chooser(self, lesson):
        """Back on the lesson set (Escape), the chooser of `lesson` opened again."""
        self.key("Escape", pause=1.5)
        self.open_course_activity(lesson)
        self.expect(self.texts["first_entry"], "the chooser's first entry")

    def options(self, count):
        """{key: name} once the screen shows `count` buttons picked by keys."""
        return self.wait_for(lambda: len(self.keyed_buttons()) == count and self.keyed_buttons(),
                             "%d options" % count, 10)

    def asked_word(self, wanted_task):
        line = self.expect(lambda l: wanted_task in l and ": " in l and l.rsplit(": ", 1)[1].isupper(),
                           "the question's word, once shown", 10)
        return line.rsplit(": ", 1)[1].rstrip(".")

    def run(self):
        t = self.texts
        colours = self.dictionary("colours")
        self.start()
        self.tab_to(lambda n: n == t["lesson"], "home")
        self.key("Return")
        self.wait_for(lambda: any(n.getRoleName() == "page tab" and n.name == t["lesson"] for n in self.nodes()),
                      "the lesson set", 15)
        self.step("home")

        # The chooser opens on its first activity: Orca names both without a Tab.
        first = "Colours" if self.language == "en_US" else "Цвета"
        self.open_course_activity(first)
        self.expect(lambda l: "dialog" in l and first.upper() in l, "the chooser's name")
        self.expect(t["first_entry"], "the chooser's first entry")
        self.step("the activity chooser")

        # Flash cards: the card in front is read as it comes, and again as the deck turns.
        self.key("Return")
        self.expect(lambda l: l.startswith("notification") and first in l, "the first card, read")
        self.key("Right")
        self.expect(lambda l: l.startswith("notification") and first not in l, "the next card, read")
        self.step("flash cards")
        self.reopen_chooser(first)

        # Single choice: the task, then a right and a wrong answer, each verdict said.
        self.choose_entry(t["single"])
        self.expect(t["task_single"], "the single-choice task")
        self.key("b")
        word = self.asked_word(t["task_single"])
        options = self.options(4)
        right = next(k for k, name in options.items() if name == colours[word])
        self.step("single choice")
        self.key(right)
        self.expect(lambda l: l.startswith("notification " + t["right"]), "the verdict of a right answer")
        self.step("single choice: a right answer")
        word = self.asked_word(t["task_single"])
        options = self.options(4)
        wrong = next(k for k, name in options.items() if name != colours[word])
        self.key(wrong)
        self.expect(lambda l: l.startswith("notification " + t["wrong"]), "the verdict of a wrong answer")
        self.step("single choice: a wrong answer")

        # Letter writing: its first word is spoken to its end while Orca speaks; a tile placed
        # from the keyboard leaves Orca speaking.
        self.key("Escape", pause=1.5)
        before = set(self.our_messages())
        self.open_course_activity(first)
        self.expect(t["first_entry"], "the chooser's first entry")
        self.choose_entry(t["write"])
        self.expect(t["task_write"], "the letter-writing task")
        self.first_word_spoken_whole(before, "letter writing")
        self.key("ctrl+b")
        word = self.asked_word(t["task_write"])
        self.tab_to(lambda n: n == word[0], "the tiles")
        self.key("Return", pause=1.0)
        self.key("Tab", "shift+Tab", pause=0.8)
        self.expect(lambda l: l.startswith(word[0] + " "), "the placed tile, read again")
        self.step("letter writing")

        # Matching at a quick pace: each pair matched is said.
        self.reopen_chooser(first)
        self.choose_entry(t["match"])
        self.expect(lambda l: l.startswith("notification"), "the matching task", 15)
        buttons = self.options(8)
        words = {k: n for k, n in buttons.items() if k.isdigit()}
        pictures = {n: k for k, n in buttons.items() if not k.isdigit()}
        for key, name in sorted(words.items())[:2]:
            self.key(key, pause=0.15)
            self.key(pictures[colours[name.upper()]].lower(), pause=0.15)
        self.expect(t["matched"], "a pair matched at a quick pace")
        self.step("matching")

        # True or false: the question names the word and the picture; the answer's verdict is said.
        self.reopen_chooser(first)
        self.choose_entry(t["tf"])
        self.expect(t["task_tf"], "the true-or-false question")
        self.key("y")
        self.expect(lambda l: l.startswith("notification " + t["right"]) or l.startswith("notification " + t["wrong"]),
                    "the verdict of true or false")
        self.step("true or false")

        # Pronunciation: the page says what to say.
        self.reopen_chooser(first)
        self.choose_entry(t["say"])
        self.expect(t["task_say"], "the pronunciation task", 20)
        self.step("pronunciation")

        # The phrases: the first phrase is spoken to its end while Orca speaks; a gap filled from
        # the keyboard leaves Orca speaking.
        self.key("Escape", pause=1.5)
        before = set(self.our_messages())
        self.open_course_activity(t["phrases"])
        line = self.expect(lambda l: l.startswith("notification") and t["phrases"] in l, "the first phrase")
        self.first_word_spoken_whole(before, "the phrases")
        answer = self.gap_answer("greetings", line.split(". ", 1)[1])
        subprocess.run(["xdotool", "type", "--delay", "120", answer], check=False, timeout=20)
        time.sleep(0.6)
        self.tab_to(lambda n: n.lower() == self.texts["gap"], "the phrase's gap")
        self.key("Return", pause=1.5)
        self.expect(lambda l: l.startswith("notification") and answer in l, "the phrase read again with its gap filled")
        self.step("the phrases")

        failures = self.orca_failures()
        if failures:
            raise WalkFailed("Orca's handlers failed: %s" % failures)


def inner(argv):
    executable, content = argv[1], argv[2]
    transcript_path = argv[3] if len(argv) > 3 else None
    if not display_ready():
        print("FAIL: the virtual display %s never took a connection" % os.environ.get("DISPLAY"))
        return 1
    failures = 0
    transcripts = []
    for language in os.environ.get("WORDLANE_ORCA_LANGUAGES", " ".join(TEXTS)).split():
        home = tempfile.mkdtemp(prefix="wordlane-orca-")
        walk = Walk(executable, content, language, home)
        try:
            walk.run()
            print("%s: Orca spoke every verdict, task and chooser; our speech was never cut" % language)
        except WalkFailed as failure:
            failures += 1
            print("FAIL (%s): %s" % (language, failure))
            walk.step("where it failed")
        finally:
            walk.stop()
            transcripts.append((language, walk.transcript))
            if failures:
                print("(the logs are kept in %s)" % home)
            else:
                shutil.rmtree(home, ignore_errors=True)
    lines = []
    for language, transcript in transcripts:
        lines.append("## " + language)
        for title, heard in transcript:
            lines.append("- %s: %s" % (title, " | ".join(heard)))
    print("\n".join(lines))
    if transcript_path:
        with open(transcript_path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        sys.exit(2)
    sys.exit(inner(sys.argv) if os.environ.get(INNER) else outer(sys.argv))
