"""What a person does with the program's windows: looks for what they show (read from the
accessibility tree, as a screen reader reads it), points, clicks, drags and types (synthetic
input through the display server). Nothing here reaches into the program itself."""

import re
import time

import pyatspi


class StepFailed(AssertionError):
    pass


def wait_for(condition, timeout, what):
    """Polls until the condition answers something true, and answers that; fails naming what
    was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            answer = condition()
        except Exception:  # the tree changes under a walk while windows come and go
            answer = None
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.2)


def check(condition, what):
    if not condition:
        raise StepFailed(what)


def _showing(accessible):
    """Whether it is shown: the toolkit marks what it shows visible (windows also showing)."""
    try:
        return accessible.getState().contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def _matches(accessible, role, name):
    try:
        if role is not None and accessible.getRole() != role:
            return False
        if name is None:
            return True
        text = accessible.name or ""
        return bool(name.search(text)) if isinstance(name, re.Pattern) else text == name
    except Exception:
        return False


def find_all(root, role=None, name=None, showing=True):
    """The accessibles under root (itself included) with the role and the name (a text, or a
    compiled pattern searched for), in tree order; by default only those on screen."""
    found = []
    pending = [root]
    while pending:
        accessible = pending.pop()
        if accessible is None or (showing and accessible is not root and not _showing(accessible)):
            continue
        if _matches(accessible, role, name):
            found.append(accessible)
        try:
            children = [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
        except Exception:
            children = []
        pending.extend(reversed(children))
    return found


def find(root, role=None, name=None, showing=True):
    found = find_all(root, role, name, showing)
    return found[0] if found else None


def texts(root):
    """Every name and text shown under root, for messages and for finding what is written."""
    shown = []
    for accessible in find_all(root):
        try:
            if accessible.name:
                shown.append(accessible.name)
            text = accessible.queryText()
            content = text.getText(0, text.characterCount)
            if content:
                shown.append(content)
        except Exception:
            pass
    return shown


class Person:
    """Uses the windows of one running program."""

    def __init__(self, desktop, program):
        self.desktop = desktop
        self.program = program

    # What the program shows.

    def application(self, timeout=60):
        def registered():
            for application in pyatspi.Registry.getDesktop(0):
                if application is not None and application.get_process_id() == self.program.pid:
                    return application
            return None
        return wait_for(registered, timeout, "the program to show itself to the accessibility tree")

    def windows(self):
        """The program's windows on screen, the frames and dialogs, in the order it lists them."""
        application = self.application()
        shown = []
        for i in range(application.childCount):
            window = application.getChildAtIndex(i)
            if window is not None and _showing(window):
                shown.append(window)
        return shown

    def window(self, name, timeout=60, role=None):
        """The window whose title matches name (a text, or a compiled pattern)."""
        def shown():
            for window in self.windows():
                if _matches(window, role, name):
                    return window
            return None
        return wait_for(shown, timeout, f"a window named {name!r}")

    def x_window(self, window, timeout=30):
        """The display server's window that shows the accessible window, found by its title."""
        def found():
            listed = self.desktop.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                       str(self.program.pid), "--name", ""]).stdout.split()
            for candidate in reversed(listed):
                if self.desktop.run(["xdotool", "getwindowname", candidate]).stdout.rstrip("\n") == window.name:
                    return candidate
            return None
        return wait_for(found, timeout, f"the display's window titled {window.name!r}")

    def origin(self, window):
        """Where the window's content starts on the screen, inside the frame the window manager
        gives it."""
        info = self.desktop.run(["xwininfo", "-id", self.x_window(window)]).stdout
        corner = dict(re.findall(r"Absolute upper-left ([XY]):\s+(-?\d+)", info))
        return int(corner["X"]), int(corner["Y"])

    def frame_of(self, accessible):
        window = accessible
        while window.parent is not None and window.parent.getRole() != pyatspi.ROLE_APPLICATION:
            window = window.parent
        return window

    def bounds(self, accessible):
        """The accessible's rectangle on the screen: x, y, width, height."""
        extents = accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        left, top = self.origin(self.frame_of(accessible))
        return left + extents.x, top + extents.y, extents.width, extents.height

    def centre(self, accessible):
        x, y, width, height = self.bounds(accessible)
        return x + width // 2, y + height // 2

    # What the person does.

    def xdotool(self, *arguments):
        self.desktop.run(["xdotool", *map(str, arguments)])

    def focus(self, window):
        """Brings the window to the front and gives it the keys, as a click on it does."""
        self.xdotool("windowactivate", "--sync", self.x_window(window))
        time.sleep(0.3)

    def click_at(self, x, y, button=1, count=1):
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", "--repeat", count, "--delay", 80, button)
        time.sleep(0.3)

    def click(self, accessible, button=1, count=1):
        self.click_at(*self.centre(accessible), button=button, count=count)

    def drag(self, start, end, steps=12):
        """Presses at start, moves to end in small steps as a hand does, and lets go there."""
        self.xdotool("mousemove", "--sync", *start)
        self.xdotool("mousedown", 1)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool("mousemove", "--sync", x, y)
            time.sleep(0.03)
        self.xdotool("mouseup", 1)
        time.sleep(0.3)

    def press(self, *keys):
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(0.15)

    def type(self, text):
        self.xdotool("type", "--delay", 40, text)
        time.sleep(0.2)

    def act(self, accessible, action_name):
        """Does what a control offers by name ("click", "activate"), as a screen reader does."""
        action = accessible.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == action_name:
                action.doAction(i)
                time.sleep(0.3)
                return
        raise StepFailed(f"{accessible.name!r} offers no {action_name!r}")

    def button(self, window, name, timeout=30):
        """The button named name, or showing it as its label (a dialog's buttons are named
        after their mnemonic too)."""
        def shown():
            for button in find_all(window, pyatspi.ROLE_PUSH_BUTTON):
                if _matches(button, None, name) or find(button, pyatspi.ROLE_LABEL, name) is not None:
                    return button
            return None
        return wait_for(shown, timeout, f"a button {name!r} in {window.name!r}")
