#!/usr/bin/python3
"""Walks through the built program as a person does: starts it on a desktop of its own, reads
what its windows show through the accessibility tree, clicks, drags and types, and looks at
the files it writes. Each step leaves a screenshot in the shots folder; the walk fails on the
first step of a scenario that does not see what it should.

    walk.py --program build/dev/app/weftwander --shots build/dev/tests/e2e/shots [--only WORD]
"""

import argparse
import base64
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import traceback
import xml.etree.ElementTree as ElementTree

# The source tree stays as it is.
sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
DOCUMENTS = os.path.join(HERE, "documents")
SKIP = 77  # CTest's "skipped": the walk cannot run on this machine


class Walk:
    """What the steps share: the program, the shots folder, the desktop of the scenario."""

    def __init__(self, arguments):
        self.binary = os.path.abspath(arguments.program)
        self.build = os.path.abspath(arguments.build) if arguments.build else None
        self.shots = os.path.abspath(arguments.shots)
        self.shot_number = 0
        self.desktop = None
        self.person = None
        self.program = None
        self.files = None
        self.starts = 0

    def begin(self, desktop):
        self.desktop = desktop
        self.starts = 0
        self.files = os.path.join(desktop.folder, "files")
        os.makedirs(self.files, exist_ok=True)

    def document(self, name):
        """A fresh copy of one of the suite's documents, which the program may save over."""
        path = os.path.join(self.files, name)
        shutil.copyfile(os.path.join(DOCUMENTS, name), path)
        return path

    def start(self, *arguments, environment=None):
        from desktop import Program
        from person import Person
        self.program = Program(self.desktop, self.binary, arguments, environment)
        self.starts += 1
        self.person = Person(self.desktop, self.program)
        return self.person

    def shot(self, name):
        self.shot_number += 1
        path = os.path.join(self.shots, f"{self.shot_number:02d}-{name}.png")
        self.desktop.screenshot(path)
        return path

    def quit(self, window):
        """Quits as a person does, with the menu's key, and waits until the program has ended."""
        from person import check
        self.person.focus(window)
        self.person.press("ctrl+q")
        check(self.program.wait(30) is not None, "the program did not end after Ctrl+Q")


class Scenario:
    """Steps that run in order on one desktop; the first that fails ends the scenario."""

    def __init__(self, title):
        self.title = title
        self.steps = []

    def step(self, title):
        def register(function):
            self.steps.append((title, function))
            return function
        return register


SCENARIOS = []


def scenario(title):
    made = Scenario(title)
    SCENARIOS.append(made)
    return made


# Helpers the steps share.

def wait_for_copy(walk, holding, timeout=60):
    """Waits for an autosaved copy that holds the text: the first copy may be of an earlier edit,
    and the later one comes only a while after the edit that makes it."""
    from person import wait_for

    def held():
        folder = walk.desktop.autosave_folder
        for root, _, names in os.walk(folder):
            for name in names:
                if name.startswith("."):  # a copy still being written
                    continue
                try:
                    with open(os.path.join(root, name), "rb") as copy:
                        if holding.encode() in copy.read():
                            return True
                except OSError:
                    continue
        return False
    wait_for(held, timeout, f"an autosaved copy holding {holding}")


def copies(walk):
    folder = walk.desktop.autosave_folder
    return [name for name in os.listdir(folder) if not name.startswith(".")] if os.path.isdir(folder) else []


def close_whats_new(walk):
    """The first start on a desktop shows what is new in the version, in its own time; a person
    waits for it, reads it and closes it. Later starts show nothing."""
    from person import wait_for
    time.sleep(1)
    if walk.starts != 1:
        return
    person = walk.person
    title = "What's New in Weftwander"
    shown = wait_for(lambda: next((window for window in person.windows() if window.name == title), None), 60,
                     "the What's New window")
    person.focus(shown)
    person.press("alt+F4")
    wait_for(lambda: all(window.name != title for window in person.windows()), 15,
             "the What's New window to close")


def transient_parent(walk, window):
    """The display's window the window stands over, if any: a dialog without a title shares
    its empty name with the program's hidden windows, so the one standing over another is it."""
    desktop = walk.desktop
    listed = desktop.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(walk.program.pid),
                          "--name", ""]).stdout.split()
    for candidate in listed:
        if desktop.run(["xdotool", "getwindowname", candidate]).stdout.rstrip("\n") != window.name:
            continue
        found = re.search(r"window id # (0x[0-9a-f]+)",
                          desktop.run(["xprop", "-id", candidate, "WM_TRANSIENT_FOR"]).stdout)
        if found:
            return int(found.group(1), 16)
    return None


def dialog(walk, pattern, timeout=60):
    """A dialog (a message or question) whose text matches the pattern."""
    import pyatspi
    from person import find, wait_for
    expression = re.compile(pattern)

    def shown():
        for window in walk.person.windows():
            if window.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and \
                    find(window, pyatspi.ROLE_LABEL, expression):
                return window
        return None
    return wait_for(shown, timeout, f"a dialog saying {pattern!r}")


def shows_text(window, text):
    from person import texts
    return any(text in shown for shown in texts(window))


def luminance(colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (channel(value) for value in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast_of_text(walk, accessible):
    """The contrast ratio between a text's background (its most common colour) and its ink
    (the colour farthest from that)."""
    x, y, width, height = walk.person.bounds(accessible)
    rows = walk.desktop.pixels(x, y, width, min(height, 200))
    counts = {}
    for row in rows:
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
    background = max(counts, key=counts.get)
    ink = max(counts, key=lambda colour: abs(luminance(colour) - luminance(background)))
    lighter, darker = sorted((luminance(background), luminance(ink)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


# A hand-written file, the first start, the desktop.

first_start = scenario("The first start with a hand-written file")


@first_start.step("starts with a file: its window shows, and what is new in this version")
def _(walk):
    walk.notes = walk.document("notes.klx")
    walk.original = open(walk.notes).read()
    person = walk.start(walk.notes)
    walk.window = person.window("notes")
    person.window("What's New in Weftwander")
    walk.shot("first-start")


@first_start.step("the What's New text reads clearly, in front and behind another window")
def _(walk):
    import pyatspi
    from person import check, find
    person = walk.person
    whats_new = person.window("What's New in Weftwander")
    person.xdotool("windowactivate", "--sync", person.x_window(whats_new))
    time.sleep(0.5)
    text = find(whats_new, pyatspi.ROLE_LABEL, re.compile("What's new in this version"))
    check(text is not None, "the What's New window shows no text")
    in_front = contrast_of_text(walk, text)
    walk.shot("whats-new-in-front")
    # Focus goes to the document's window while What's New stays where it is.
    person.xdotool("windowfocus", "--sync", person.x_window(walk.window))
    time.sleep(0.5)
    behind = contrast_of_text(walk, text)
    walk.shot("whats-new-behind")
    check(in_front >= 4.5 and behind >= 4.5,
          f"the text's contrast is {in_front:.1f} in front and {behind:.1f} behind, under 4.5")
    close_whats_new(walk)


@first_start.step("the window shows the program's icon")
def _(walk):
    from person import check
    icon = walk.desktop.run(["xprop", "-id", walk.person.x_window(walk.window), "_NET_WM_ICON"]).stdout
    check("Icon (" in icon, f"the window has no icon: {icon.strip()}")


@first_start.step("a save keeps every note of the hand-written file as it was")
def _(walk):
    from person import check, wait_for
    person = walk.person
    person.focus(walk.window)
    person.press("ctrl+s")
    wait_for(lambda: open(walk.notes).read() != walk.original, 30, "the file to be saved")
    walk.shot("saved")
    saved = ElementTree.parse(walk.notes).getroot()
    items = {item.get("ID"): item for item in saved.iter("item")}
    for number, name, parent in (("101", "Harbour", None), ("102", "Lighthouse", None), ("103", "Market", None)):
        check(number in items, f"the note {name} ({number}) is gone from the saved file")
        names = [value.text for value in items[number].findall("attribute") if value.get("name") == "Name"]
        check(names == [name], f"the note {number} is saved named {names}, not {name!r}")
        check(all(number not in [child.get("ID") for child in item.findall("item")]
                  for item in items.values() if item.get("ID") in ("101", "102", "103")),
              f"the note {name} was moved under another of the file's notes")
    check(saved.find("links/link[@sourceid='101'][@destid='102']") is not None,
          "the link from Harbour to Lighthouse is gone")


@first_start.step("a normal quit ends the program and leaves nothing to recover")
def _(walk):
    from person import check
    walk.quit(walk.window)
    check(not copies(walk), f"the quit left {copies(walk)} to recover")
    output = walk.program.output()
    for complaint in ("CRITICAL", "Unable to acquire session bus"):
        check(complaint not in output, f"the program said: {output}")


@first_start.step("starts without a session bus in its environment and does not complain")
def _(walk):
    from person import check, wait_for
    environment = dict(walk.desktop.environment)
    del environment["DBUS_SESSION_BUS_ADDRESS"]
    walk.start(walk.notes, environment=environment)
    # Its windows are on another bus's accessibility tree now: the display shows them.
    listed = wait_for(lambda: walk.desktop.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                                str(walk.program.pid), "--name", "^notes$"]).stdout.split(),
                      60, "the window named notes")
    walk.shot("without-session-bus")
    walk.desktop.run(["xdotool", "windowactivate", "--sync", listed[0]])
    walk.desktop.run(["xdotool", "key", "--clearmodifiers", "ctrl+q"])
    check(walk.program.wait(30) is not None, "the program did not end after Ctrl+Q")
    output = walk.program.output()
    check("Unable to acquire session bus" not in output and "dbus-launch" not in output,
          f"the program said: {output}")


@first_start.step("installing puts the desktop entry with its icon in place and leaves the build as it was")
def _(walk):
    from person import check
    if walk.build is None:
        raise NotTested("no build folder was given")
    prefix = os.path.join(walk.desktop.folder, "prefix")
    installed = walk.desktop.run(["cmake", "--install", walk.build, "--prefix", prefix], timeout=120)
    check(installed.returncode == 0, f"the install failed: {installed.stdout}{installed.stderr}")
    entry_path = os.path.join(prefix, "share", "applications", "org.weftwander.Weftwander.desktop")
    entry = open(entry_path).read()
    check("\nIcon=org.weftwander.Weftwander\n" in entry, f"the desktop entry names no icon:\n{entry}")
    program = os.path.join(prefix, "bin", "weftwander")
    check(f"\nExec={program} %U\n" in entry, f"the desktop entry does not start {program}:\n{entry}")
    check(os.path.isfile(os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps",
                                      "org.weftwander.Weftwander.svg")), "no icon is installed")
    valid = walk.desktop.run(["desktop-file-validate", entry_path])
    check(valid.returncode == 0 and not valid.stdout.strip(), f"the entry is not valid: {valid.stdout}")
    pending = walk.desktop.run(["cmake", "--build", walk.build, "--target", "weftwander", "--", "-n"],
                               timeout=120).stdout
    check("no work to do" in pending, f"after the install the build would run again:\n{pending}")


class NotTested(Exception):
    pass


# Crash recovery.

recovery = scenario("Recovery after a crash")


def title_being_edited(window):
    """The text that has the keys in the window: the title of a note just made."""
    import pyatspi
    from person import find_all
    for text in find_all(window, pyatspi.ROLE_TEXT):
        try:
            state = text.getState()
        except Exception:
            continue
        if state.contains(pyatspi.STATE_FOCUSED) and state.contains(pyatspi.STATE_EDITABLE):
            return text
    return None


def edit_untitled(walk):
    """A new document's first note, made on its map, whose edits are then autosaved."""
    from person import wait_for
    person = walk.start()
    walk.untitled = person.window("Untitled")
    close_whats_new(walk)
    person.focus(walk.untitled)
    x, y, width, height = person.bounds(walk.untitled)
    person.click_at(x + width // 4, y + height // 2, count=2)
    wait_for(lambda: title_being_edited(walk.untitled), 30, "the new note's title to edit")
    person.type("Anchor")
    person.press("Return")
    wait_for_copy(walk, "Anchor")


@recovery.step("an untitled document's edits are kept as the program runs")
def _(walk):
    edit_untitled(walk)
    walk.notes = walk.document("notes.klx")
    walk.shot("untitled-edited")


@recovery.step("after a crash, the file asked for opens first and the edits are offered over it")
def _(walk):
    from person import check
    walk.program.crash()
    check(copies(walk), "the crash left no copy to recover")
    person = walk.start(walk.notes)
    window = person.window("notes")
    question = dialog(walk, "Recover the unsaved edits")
    check(not any(shown.name.endswith("Untitled") for shown in person.windows()),
          "the crashed document opened before the user answered")
    check(transient_parent(walk, question) == int(person.x_window(window)),
          "the question does not stand over the file's window")
    walk.window = window
    walk.question = question
    walk.shot("recovery-offered")


@recovery.step("Recover reopens the edits, untitled")
def _(walk):
    from person import check, wait_for
    person = walk.person
    person.click(person.button(walk.question, "Recover"))
    recovered = person.window(re.compile(r"Untitled$"))
    wait_for(lambda: shows_text(recovered, "Anchor"), 30, "the recovered note Anchor")
    check(len(copies(walk)) == 1, f"the recovered edits are kept as {copies(walk)}")
    walk.recovered = recovered
    walk.shot("recovered")


@recovery.step("quitting asks about the recovered edits; Don't Save leaves nothing to recover")
def _(walk):
    from person import check
    person = walk.person
    person.focus(walk.recovered)
    person.press("ctrl+q")
    question = dialog(walk, "Do you want to save the changes")
    walk.shot("asked-to-save")
    person.click(person.button(question, re.compile("Don.t Save")))
    check(walk.program.wait(30) is not None, "the program did not end")
    check(not copies(walk), f"the quit left {copies(walk)} to recover")


@recovery.step("the next start offers nothing")
def _(walk):
    from person import check
    person = walk.start(walk.notes)
    window = person.window("notes")
    time.sleep(5)
    check([shown.name for shown in person.windows()] == ["notes"],
          f"the start showed {[shown.name for shown in person.windows()]}")
    walk.shot("nothing-offered")
    walk.quit(window)


@recovery.step("Discard drops a crash's edits for good")
def _(walk):
    from person import check, wait_for
    edit_untitled(walk)
    walk.program.crash()
    person = walk.start()
    question = dialog(walk, "Recover the unsaved edits")
    walk.shot("discard-offered")
    person.click(person.button(question, "Discard"))
    wait_for(lambda: not copies(walk), 15, "the discarded copy to go")
    time.sleep(2)
    check(all(not shown.name.endswith("Untitled") or not shows_text(shown, "Anchor")
              for shown in person.windows()), "the discarded edits opened")
    walk.quit(person.window(re.compile(r"Untitled$")))
    person = walk.start()
    window = person.window(re.compile(r"Untitled$"))
    time.sleep(5)
    check(not any(shown.getRole() != window.getRole() for shown in person.windows()),
          "the discarded edits were offered again")
    walk.quit(window)


# A document of a kind the program does not open.

other_kind = scenario("A file of another kind given at the start")


@other_kind.step("an outline file opens in a window or says clearly why it cannot")
def _(walk):
    import pyatspi
    from person import check, find, wait_for
    person = walk.start(walk.document("outline.opml"))

    def answered():
        for window in person.windows():
            # An outline opens as a new untitled document of its notes.
            if window.name in ("outline", "Untitled"):
                return window
            if window.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and \
                    find(window, pyatspi.ROLE_LABEL, re.compile("outline.opml")):
                return window
        return None
    shown = wait_for(answered, 60, "a window for outline.opml or a message about it")
    walk.shot("other-kind")
    check("CRITICAL" not in walk.program.output(), f"the program said: {walk.program.output()}")
    if shown.name not in ("outline", "Untitled"):
        person.click(person.button(shown, "OK"))
        close_whats_new(walk)
        check(walk.program.wait(30) is not None, "the program stayed without a window")


# Commands of an untrusted document.

trust = scenario("A document that wants to run a command")


@trust.step("the trust question stands over the document's window, on the screen")
def _(walk):
    from person import check
    person = walk.start(walk.document("commands.klx"))
    window = person.window("commands")
    question = dialog(walk, "Do you trust the document")
    check(transient_parent(walk, question) == int(person.x_window(window)),
          "the question does not stand over the document's window")
    x, y, width, height = person.bounds(question)
    check(x >= 0 and y >= 0 and x + width <= walk.desktop.WIDTH and y + height <= walk.desktop.HEIGHT,
          f"the question lies off the screen at {x},{y} {width}x{height}")
    walk.shot("trust-question")
    person.click(person.button(question, "Don't Trust"))


def open_on(walk, name, note):
    """Starts the program on a copy of the document name.klx, puts What's New away and waits for
    the note's item to be drawn; gives the person and the item."""
    from person import wait_for
    person = walk.start(walk.document(f"{name}.klx"))
    walk.window = person.window(name)
    close_whats_new(walk)
    item = wait_for(lambda: map_item(walk, note), 30, f"the item of the note {note}")
    time.sleep(1)
    return person, item


# Notes lying on one another.

stacked = scenario("Notes stacked on a map")


@stacked.step("a note wholly under a larger one is not shown until the larger one moves away")
def _(walk):
    from person import check, wait_for
    person, house = open_on(walk, "stacked", "House")
    check(map_item(walk, "Cellar") is None, "the note Cellar, wholly under House, is on the map")
    x, y = person.centre(house)
    person.drag((x, y), (x + 420, y))
    cellar = wait_for(lambda: map_item(walk, "Cellar"), 15, "the note Cellar, uncovered")
    walk.shot("stacked-uncovered")
    check(person.bounds(cellar)[0] < person.bounds(map_item(walk, "House"))[0],
          "Cellar does not lie left of House once House has moved")


@stacked.step("a note dropped into a larger one goes inside it, and the program goes on")
def _(walk):
    from person import check, wait_for
    person = walk.person
    cellar = wait_for(lambda: map_item(walk, "Cellar"), 15, "the note Cellar")
    house = wait_for(lambda: map_item(walk, "House"), 15, "the note House")
    # The note becomes House's child, drawn inside it: its own item goes while the release runs.
    person.drag(person.centre(cellar), person.centre(house))
    wait_for(lambda: not walk.program.running() or map_item(walk, "Cellar") is None, 15,
             "the note Cellar to go into House")
    check(walk.program.running(), f"the program ended as Cellar was dropped: {walk.program.output()}")
    check(map_item(walk, "House") is not None, "House is not on the map once Cellar is inside it")
    walk.shot("stacked-dropped-into")


# A document saved with its outline shown.

outlined = scenario("A document saved with its outline shown")


LONG_TITLE = re.compile("^A long title that runs on")


def window_title(walk, window):
    """The title the window manager shows: the document's name, marked while it is edited."""
    return walk.desktop.run(["xdotool", "getwindowname", window]).stdout.rstrip("\n")


def ink(walk, x, y, width, height):
    """How many pixels of the rectangle stand out from its most common colour, its background."""
    band = walk.desktop.pixels(x, y, width, height)
    counts = {}
    for line in band:
        for colour in line:
            counts[colour] = counts.get(colour, 0) + 1
    background = max(counts, key=counts.get)
    return sum(1 for line in band for colour in line if abs(luminance(colour) - luminance(background)) > 0.3)


@outlined.step("opens on its outline, whose rows show their notes' titles")
def _(walk):
    from person import check
    person, row = open_on(walk, "outlined", "Cellar")
    walk.shot("outline-at-start")
    x, y, width, height = person.bounds(row)
    # The title is written right of the row's widgets and icon: ink on the outline's background.
    check(ink(walk, x + 60, y, 200, height) > 20, "the row of the note Cellar shows no title beside its icon")


@outlined.step("opened, it is not edited: the window's title has no mark and its file stays as it was")
def _(walk):
    from person import check
    window = walk.person.x_window(walk.window)
    with open(os.path.join(DOCUMENTS, "outlined.klx"), "rb") as original:
        saved = original.read()
    # Longer than the program waits after an edit before it saves by itself.
    deadline = time.monotonic() + 7
    while time.monotonic() < deadline:
        title = window_title(walk, window)
        check(title == "outlined", f"the document just opened has its window titled {title!r}")
        time.sleep(0.2)
    with open(os.path.join(walk.files, "outlined.klx"), "rb") as opened:
        check(opened.read() == saved, "the document just opened was written to its file")


@outlined.step("made wider, the window lays its rows out to the new width, a long title across it")
def _(walk):
    from person import check, wait_for
    person = walk.person
    window = person.x_window(walk.window)
    before = person.bounds(wait_for(lambda: map_item(walk, LONG_TITLE), 30, "the row of the long title"))[2]
    person.xdotool("windowmove", "--sync", window, 0, 0)
    person.xdotool("windowsize", window, walk.desktop.WIDTH - 40, walk.desktop.HEIGHT - 100)
    # The divider keeps its share of the window: the outline gains about half of what the window does.
    wait_for(lambda: person.bounds(map_item(walk, LONG_TITLE))[2] > before + 100, 30,
             "the row of the long title to take the outline's new width")
    time.sleep(1)
    walk.shot("outline-wider")
    x, y, width, height = person.bounds(map_item(walk, LONG_TITLE))
    # The title's first line, wrapped at the new width, runs on into the room the window gained.
    check(ink(walk, x + before, y, width - before - 10, min(height, 16)) > 20,
          "the long title does not run on into the room the wider window gave its row")


@outlined.step("on the Treemap, moving the divider leaves the window's title without the edited mark")
def _(walk):
    import pyatspi
    from person import check, find, find_all, wait_for
    person = walk.person
    window = person.x_window(walk.window)

    def title():
        return window_title(walk, window)

    def unmarked_for(seconds):
        since = []

        def unmarked():
            if title() != "outlined":
                since.clear()
                return False
            if not since:
                since.append(time.monotonic())
            return time.monotonic() - since[0] >= seconds
        return unmarked

    def read_tab():
        return [tab for tab in find_all(walk.window, pyatspi.ROLE_PAGE_TAB)
                if find(tab, pyatspi.ROLE_LABEL, "Read") is not None][0]

    person.click(person.button(walk.window, "Treemap"))
    # The view a window shows is kept in its file: the switch is an edit, which the program
    # saves by itself within seconds. Longer than that without the mark, the title has settled.
    wait_for(unmarked_for(7), 90, "the title to stay without the edited mark after the switch")
    walk.shot("treemap")
    # The divider is the first line left of the text pane's tabs that is not the pane's colour.
    x, y, width, height = person.bounds(read_tab())
    row = y + 200
    line = walk.desktop.pixels(x - 40, row, 40, 1)[0]
    edge = next(i for i in range(39, -1, -1) if line[i] != line[-1])
    start = (x - 40 + edge, row)
    person.drag(start, (start[0] - 120, row))
    wait_for(lambda: person.bounds(read_tab())[0] < x - 60, 30, "the divider to move left")
    walk.shot("treemap-divider-moved")
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        check(title() == "outlined", f"after the divider moved the window is titled {title()!r}")
        time.sleep(0.2)


# The walk through a document made by hand.

by_hand = scenario("A document worked on by hand")


def map_item(walk, name):
    """The map's item of the note, named after its title, on screen."""
    import pyatspi
    from person import find_all
    for item in find_all(walk.window, pyatspi.ROLE_PANEL, name):
        try:
            extents = item.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        except Exception:
            continue
        if extents.width > 0 and extents.height > 0:
            return item
    return None


def note_on_map(walk, name):
    """The note showing its name on screen: its map item, or a text that shows the name (an
    outline's row, a title being edited)."""
    import pyatspi
    from person import find_all
    item = map_item(walk, name)
    if item is not None:
        return item
    for text in find_all(walk.window, pyatspi.ROLE_TEXT):
        try:
            content = text.queryText().getText(0, text.queryText().characterCount)
            extents = text.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        except Exception:
            continue
        if content.strip() == name and extents.width > 0 and extents.height > 0:
            return text
    return None


@by_hand.step("starts with a file: the map shows its notes")
def _(walk):
    from person import wait_for
    walk.notes = walk.document("notes.klx")
    person = walk.start(walk.notes)
    walk.window = person.window("notes")
    close_whats_new(walk)
    for name in ("Harbour", "Lighthouse", "Market"):
        wait_for(lambda: note_on_map(walk, name), 30, f"the note {name} on the map")
    walk.shot("map-of-file")


@by_hand.step("the menu bar has File, Edit, View, Note, Text, Window and Help")
def _(walk):
    import pyatspi
    from person import check, find, find_all
    bar = find(walk.window, pyatspi.ROLE_MENU_BAR)
    check(bar is not None, "the window has no menu bar")
    titles = [item.name for item in find_all(bar, pyatspi.ROLE_MENU_ITEM) if item.parent == bar]
    for title in ("File", "Edit", "View", "Note", "Text", "Window", "Help"):
        check(title in titles, f"the menu bar has {titles}, without {title}")
    walk.menu_bar = bar


def choose(walk, menu, item):
    """Opens the menu bar's menu with a click and chooses the item as a screen reader does: the
    toolkit tells where an open menu's items lie in the menu, not on the screen."""
    import pyatspi
    from person import find, wait_for
    person = walk.person
    person.click(find(walk.menu_bar, pyatspi.ROLE_MENU_ITEM, menu))
    # A menu opened before can still be listed as showing while this one opens.
    time.sleep(1)
    entry = wait_for(lambda: find(walk.person.application(), pyatspi.ROLE_MENU_ITEM, item), 10,
                     f"{item} in the {menu} menu")
    choose_entry(person, entry)


def choose_entry(person, entry):
    """Chooses an open menu's item as a screen reader does."""
    from gi.repository import GLib
    try:
        person.act(entry, "click")
    except GLib.GError as error:
        # The toolkit answers once the item's handler returns, and a handler that makes a window
        # or notes can outlast the bus's wait under load; the item was still chosen.
        if "Did not receive a reply" not in str(error):
            raise


@by_hand.step("a click on the map's background leaves the notes where they are on the screen")
def _(walk):
    from person import check
    person = walk.person
    x, y, width, height = person.bounds(map_item(walk, "Market"))
    # Below Market, clear of every note.
    person.click_at(x + width // 2, y + height - ITEM_MARGIN + 150)
    time.sleep(1)
    after = person.bounds(map_item(walk, "Market"))[:2]
    check(after == (x, y), f"Market moved on the screen from {(x, y)} to {after}")


@by_hand.step("a note made from the Note menu takes the name typed")
def _(walk):
    from person import wait_for
    person = walk.person
    choose(walk, "Note", "Create Note")
    person.type("Pier")
    person.press("Return")
    wait_for(lambda: note_on_map(walk, "Pier"), 15, "the new note named Pier, as typed")
    walk.shot("note-made")


ITEM_MARGIN = 64


@by_hand.step("dragging from a note's link widget to another note makes a link")
def _(walk):
    from person import wait_for
    person = walk.person
    # The note's item holds its name and tells its bounds with the room its handles and shadow
    # take around it; the link widget sits just under the note, in its middle.
    pier = person.bounds(map_item(walk, "Pier"))
    market = person.centre(note_on_map(walk, "Market"))
    widget = (pier[0] + pier[2] // 2, pier[1] + pier[3] - ITEM_MARGIN + 20)
    person.drag(widget, market)
    walk.shot("link-dragged")
    # The new link's settings pop up over the map; OK keeps the link as it is. A popover tells
    # where its parts lie in it, not on the screen: the button is pressed as a screen reader does.
    ok = wait_for(lambda: person.button(walk.window, "OK"), 15, "the new link's settings")
    person.act(ok, "click")
    walk.expect_link = ("Pier", "Market")


@by_hand.step("every view type shows the document, and the map comes back")
def _(walk):
    from person import check, wait_for
    person = walk.person
    for view in ("Outline", "Chart", "Attributes", "Timeline", "Treemap", "Map"):
        person.click(person.button(walk.window, view))
        time.sleep(1)
        walk.shot(f"view-{view.lower()}")
        if view in ("Outline", "Chart", "Attributes", "Map"):
            wait_for(lambda: shows_text(walk.window, "Harbour"), 15, f"the notes in the {view} view")
    wait_for(lambda: note_on_map(walk, "Pier"), 15, "the map again")
    check("without a current allocation" not in walk.program.output(),
          f"the views said: {walk.program.output()}")


@by_hand.step("the map comes back from another view where it was and as it was, however often")
def _(walk):
    from person import check, wait_for
    person = walk.person
    # Scrolled a notch off where it opened: a view that scrolls to its own top, as a chart does,
    # must not take the map there.
    x, y = person.centre(wait_for(lambda: map_item(walk, "Pier"), 15, "Pier on the map"))
    person.click_at(x, y, button=5)
    time.sleep(1)
    before = person.bounds(wait_for(lambda: map_item(walk, "Pier"), 15, "Pier on the map"))
    # The note itself, clear of its link to Market: the link's dashes move along it while the
    # note is selected, and begin a few pixels inside the note's edge.
    def body(bounds):
        x, y, width, height = bounds
        inset = ITEM_MARGIN + 8
        return x + inset, y + inset, width - 2 * inset, height - 2 * inset
    looked = walk.desktop.pixels(*body(before))
    # The attributes, which leave the map's layout alone, twice: the map comes back as it was left.
    for trip, view in enumerate(("Outline", "Outline", "Chart", "Attributes", "Attributes")):
        person.click(person.button(walk.window, view))
        wait_for(lambda: shows_text(walk.window, "Harbour"), 15, f"the notes in the {view.lower()}")
        time.sleep(1)
        map_button = person.button(walk.window, "Map")
        person.click(map_button)
        if trip == 1:
            # A wheel's notch down and back at once, before the map has come to rest.
            x, y = person.centre(wait_for(lambda: map_item(walk, "Pier"), 15, "Pier on the map again"))
            person.click_at(x, y, button=5)
            person.click_at(x, y, button=4)
            person.xdotool("mousemove", "--sync", *person.centre(map_button))
        time.sleep(1)
        after = person.bounds(wait_for(lambda: map_item(walk, "Pier"), 15, "Pier on the map again"))
        check(after == before, f"Pier was at {before} on the map, and at {after} after the {view.lower()}, trip {trip + 1}")
        check(walk.desktop.pixels(*body(after)) == looked,
              f"Pier looked otherwise on the map after the {view.lower()}, trip {trip + 1}")
    walk.shot("map-after-the-outline")


@by_hand.step("the Window menu's Inspector brings the inspector up, and choosing it again puts it away")
def _(walk):
    from person import wait_for
    person = walk.person
    titled = re.compile(r"^(Statistics|Document|Properties|Appearance|Text|HTML|Action): ")
    choose(walk, "Window", "Inspector")
    name = person.window(titled, 60).name
    walk.shot("inspector")
    choose(walk, "Window", "Inspector")
    # Asked of the display server: the toolkit can leave a hidden window listed as showing.
    shown = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(walk.program.pid),
             "--name", re.escape(name)]
    wait_for(lambda: not walk.desktop.run(shown).stdout.strip(), 30, "the inspector to go")


# Another program on the desktop holding text on the clipboard until it is ended.
CLIPBOARD_OWNER = """
import sys
import gi
gi.require_version("Gtk", "4.0")
gi.require_version("Gdk", "4.0")
from gi.repository import Gdk, GLib, Gtk
Gtk.init()
provider = Gdk.ContentProvider.new_for_bytes("text/plain;charset=utf-8", GLib.Bytes.new(sys.argv[1].encode()))
Gdk.Display.get_default().get_clipboard().set_content(provider)
print("ready", flush=True)
GLib.MainLoop().run()
"""


@by_hand.step("text copied in another program and pasted on the map is a note, and one undo takes it away")
def _(walk):
    from person import StepFailed, check, wait_for
    person = walk.person
    owner = subprocess.Popen([sys.executable, "-c", CLIPBOARD_OWNER, "Pasted from afar"],
                             env=walk.desktop.environment, stdout=subprocess.PIPE, text=True)
    try:
        check(owner.stdout.readline().strip() == "ready", "the other program did not take the clipboard")
        # The program learns what the clipboard holds a moment after the other program took it
        # (later on a loaded machine), and a paste before then finds nothing to paste: as a
        # person would, paste again when nothing came.
        for attempt in range(3):
            time.sleep(1)
            person.click(note_on_map(walk, "Market"))
            person.press("ctrl+v")
            try:
                wait_for(lambda: note_on_map(walk, "Pasted from afar"), 5, "the pasted note on the map")
                break
            except StepFailed:
                if attempt == 2:
                    raise
        walk.shot("text-pasted")
        # A removed item may linger in the accessibility tree: the Edit menu tells what was undone.
        person.press("ctrl+z")
        import pyatspi
        from person import find
        person.click(find(walk.menu_bar, pyatspi.ROLE_MENU_ITEM, "Edit"))
        wait_for(lambda: find(person.application(), pyatspi.ROLE_MENU_ITEM, "Redo Create note"), 10,
                 "Redo Create note in the Edit menu after one undo")
        walk.shot("paste-undone")
        person.press("Escape")
    finally:
        owner.terminate()
        owner.wait(10)


def text_editor(walk):
    """The text pane's editor: the largest editable text on screen."""
    import pyatspi
    from person import find_all
    best, area = None, 0
    for text in find_all(walk.window, pyatspi.ROLE_TEXT):
        try:
            extents = text.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            editable = text.getState().contains(pyatspi.STATE_EDITABLE)
        except Exception:
            continue
        if editable and extents.width * extents.height > area:
            best, area = text, extents.width * extents.height
    return best


@by_hand.step("text typed in the note's text pane is made bold")
def _(walk):
    import pyatspi
    from person import find, find_all, wait_for
    person = walk.person
    person.click(note_on_map(walk, "Pier"))
    # The pane's tabs are named by the label they show.
    tab = wait_for(lambda: [tab for tab in find_all(walk.window, pyatspi.ROLE_PAGE_TAB)
                            if find(tab, pyatspi.ROLE_LABEL, "Text") is not None], 15, "the Text tab")[0]
    person.click(tab)
    person.click(wait_for(lambda: text_editor(walk), 15, "the text pane's editor"))
    person.type("Boats at noon")
    person.press("ctrl+a", "ctrl+b")
    walk.shot("text-bold")


@by_hand.step("an agent made in the outline opens its Get Info; once it is closed, a click selects a note")
def _(walk):
    from person import wait_for
    person = walk.person
    person.click(person.button(walk.window, "Outline"))
    wait_for(lambda: note_on_map(walk, "Harbour"), 15, "the notes in the outline")
    choose(walk, "Note", "Create Agent")
    person.type("Gatherer")
    person.press("Return")
    wait_for(lambda: shows_text(walk.person.application(), "AgentAction"), 15, "the new agent's Get Info")
    walk.shot("agent-info")
    person.press("Escape")
    wait_for(lambda: not shows_text(walk.person.application(), "AgentAction"), 15, "Get Info to close")
    person.click(note_on_map(walk, "Harbour"))
    wait_for(lambda: shows_text(walk.window, "Where the boats come in."), 15, "Harbour's text, selected by a click")
    person.click(person.button(walk.window, "Map"))
    wait_for(lambda: note_on_map(walk, "Pier"), 15, "the map again")


@by_hand.step("a click on another note and back leaves the first note's item as it looked before")
def _(walk):
    from person import check, wait_for
    person = walk.person
    # Harbour is selected, and the dashes of its link move up to Lighthouse's left edge: the item's
    # right half holds two of the handles a selected note shows, clear of the link.
    x, y, width, height = person.bounds(wait_for(lambda: map_item(walk, "Lighthouse"), 15, "Lighthouse on the map"))
    lighthouse = (x + width // 2, y, width - width // 2, height)
    time.sleep(1)
    before = walk.desktop.pixels(*lighthouse)
    person.click(map_item(walk, "Lighthouse"))
    wait_for(lambda: walk.desktop.pixels(*lighthouse) != before, 15, "Lighthouse to show its selection")
    person.click(map_item(walk, "Harbour"))
    wait_for(lambda: shows_text(walk.window, "Where the boats come in."), 15, "Harbour's text, selected again")
    time.sleep(1)
    check(walk.desktop.pixels(*lighthouse) == before, "Lighthouse still looks selected after a click on Harbour")
    walk.shot("selection-back")


@by_hand.step("File, Add Export Template, HTML gives the document its templates, which the HTML tab then uses")
def _(walk):
    import pyatspi
    from person import find, find_all, wait_for
    person = walk.person
    choose(walk, "File", "Add Export Template")
    html = wait_for(lambda: find(person.application(), pyatspi.ROLE_MENU_ITEM, "HTML"), 10,
                    "HTML in the Add Export Template menu")
    choose_entry(person, html)
    wait_for(lambda: note_on_map(walk, "Templates"), 15, "the Templates container on the map")
    person.click(note_on_map(walk, "Pier"))
    tab = wait_for(lambda: [tab for tab in find_all(walk.window, pyatspi.ROLE_PAGE_TAB)
                            if find(tab, pyatspi.ROLE_LABEL, "HTML") is not None], 15, "the HTML tab")[0]
    person.click(tab)
    wait_for(lambda: shows_text(walk.window, "<!DOCTYPE html>"), 15, "Pier's page made through the template")
    walk.shot("export-template")


@by_hand.step("saved, quit and started again, every edit is there")
def _(walk):
    from person import check, wait_for
    person = walk.person
    person.focus(walk.window)
    person.press("ctrl+s")
    time.sleep(2)
    walk.quit(walk.window)
    saved = ElementTree.parse(walk.notes).getroot()
    numbers = {}
    for item in saved.iter("item"):
        for value in item.findall("attribute"):
            if value.get("name") == "Name":
                numbers[value.text] = item.get("ID")
    check("Pier" in numbers, f"the saved file holds {sorted(numbers)}, without Pier")
    source, destination = walk.expect_link
    check(saved.find(f"links/link[@sourceid='{numbers[source]}'][@destid='{numbers[destination]}']") is not None,
          f"the link from {source} to {destination} was not saved")
    pier = next(item for item in saved.iter("item") if item.get("ID") == numbers["Pier"])
    plain = "".join(element.text or "" for element in pier.findall("text"))
    styled = "".join(element.text or "" for element in pier.findall("rtf"))
    styled += "".join(base64.b64decode(element.text or "").decode("latin-1") for element in pier.findall("rtfd"))
    check("Boats at noon" in plain, "the typed text was not saved")
    check("\\b" in styled, "the typed text was not saved bold")
    person = walk.start(walk.notes)
    walk.window = person.window("notes")
    wait_for(lambda: note_on_map(walk, "Pier"), 30, "Pier on the map after starting again")
    walk.shot("started-again")
    walk.quit(walk.window)


def run_scenario(walk, chosen, steps):
    """Runs the steps on a desktop of their own; answers whether they all passed."""
    from desktop import Desktop
    from person import StepFailed
    print(f"== {chosen.title}", flush=True)
    desktop = Desktop()
    walk.begin(desktop)
    try:
        for title, function in steps:
            started = time.monotonic()
            try:
                function(walk)
                print(f"   ok      {title} ({time.monotonic() - started:.1f} s)", flush=True)
            except NotTested as reason:
                print(f"   not run {title}: {reason}", flush=True)
            except (StepFailed, Exception) as failure:
                detail = str(failure) if isinstance(failure, StepFailed) else traceback.format_exc()
                print(f"   FAILED  {title}: {detail}", flush=True)
                try:
                    walk.shot("failed")
                except Exception:
                    pass
                return False
        return True
    finally:
        try:
            if walk.program is not None:
                walk.program.end()
                if walk.program.output().strip():
                    print("   the program's last output:\n" + walk.program.output(), flush=True)
        finally:
            desktop.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the built weftwander")
    parser.add_argument("--shots", required=True, help="the folder the screenshots go to")
    parser.add_argument("--build", help="the build folder, for the install step")
    parser.add_argument("--only", help="runs the scenarios whose title holds this word")
    parser.add_argument("--scenario", type=int, help=argparse.SUPPRESS)
    arguments = parser.parse_args()
    # Ended from outside (a test's time-out), the desktop is still taken down.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(1))
    for tool in ("Xvfb", "dbus-daemon", "openbox", "xdotool", "xprop", "xwininfo", "import"):
        if shutil.which(tool) is None:
            print(f"The walk needs {tool}: `make deps` installs it.")
            return SKIP
    if importlib.util.find_spec("pyatspi") is None:
        print("The walk needs python3-pyatspi: `make deps` installs it.")
        return SKIP
    sys.path.insert(0, HERE)
    walk = Walk(arguments)

    if arguments.scenario is not None:
        chosen = SCENARIOS[arguments.scenario]
        walk.shot_number = 20 * arguments.scenario
        return 0 if run_scenario(walk, chosen, chosen.steps) else 1

    # Each scenario runs in a process of its own, whose accessibility client knows only the
    # buses of its own desktop.
    os.makedirs(walk.shots, exist_ok=True)
    for old in os.listdir(walk.shots):
        if old.endswith(".png"):
            os.remove(os.path.join(walk.shots, old))
    failures = []
    for index, chosen in enumerate(SCENARIOS):
        if arguments.only and arguments.only.lower() not in chosen.title.lower():
            continue
        command = [sys.executable, os.path.abspath(__file__), *sys.argv[1:], "--scenario", str(index)]
        passed = subprocess.run(command).returncode == 0
        if not passed:
            # Now and then the accessibility bus never lists a window that is on screen (its
            # cache errors show in the log). A fault of the program fails on a new desktop too.
            print(f"== {chosen.title}: once more, on a new desktop", flush=True)
            passed = subprocess.run(command).returncode == 0
        if not passed:
            failures.append(chosen.title)
    print(f"Screenshots in {walk.shots}")
    if failures:
        print("Failed: " + "; ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
