"""A desktop of the suite's own: a virtual display with a window manager, a session bus with
the accessibility bus beside it, and empty home folders, so the program starts as on a new user's machine and never
reaches the developer's session. The program is used only as a person uses it: through what
its windows show to the accessibility tree, the pointer and the keyboard."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


def _start_and_read_line(arguments, option, joined, environment=None, quiet=False):
    """Starts the server, which writes one line to the descriptor its option names; answers
    the process and that line."""
    read_end, write_end = os.pipe()
    arguments = list(arguments) + ([f"{option}={write_end}"] if joined else [option, str(write_end)])
    # Nothing the server starts holds the suite's own output open.
    process = subprocess.Popen(arguments, pass_fds=(write_end,), env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL if quiet else None)
    os.close(write_end)
    line = b""
    deadline = time.monotonic() + 10
    with os.fdopen(read_end, "rb", buffering=0) as stream:
        while time.monotonic() < deadline:
            byte = stream.read(1)
            if not byte or byte == b"\n":
                break
            line += byte
    return process, line.decode().strip()


def _stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Desktop:
    WIDTH, HEIGHT = 1280, 900

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="weftwander-e2e-")
        self.home = os.path.join(self.folder, "home")
        self.runtime = os.path.join(self.folder, "runtime")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        self.xvfb, number = _start_and_read_line(
            ["Xvfb", "-nolisten", "tcp", "-screen", "0", f"{self.WIDTH}x{self.HEIGHT}x24"],
            "-displayfd", joined=False, quiet=True)
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.environment = self._environment()
        # Services the bus starts (the accessibility bus among them) live in this desktop's
        # folders, never in the developer's.
        self.bus, self.bus_address = _start_and_read_line(
            ["dbus-daemon", "--session", "--nofork"], "--print-address", joined=True,
            environment=self.environment, quiet=True)
        if not self.bus_address:
            raise RuntimeError("dbus-daemon did not start")
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        # The suite's own accessibility client reaches the program's tree through this bus.
        os.environ.update({name: self.environment[name]
                           for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        # A window manager as on a person's desktop: it frames, places and focuses windows.
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.environment,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while "window id #" not in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout:
            if time.monotonic() > deadline:
                raise RuntimeError("the window manager did not start")
            time.sleep(0.1)

    def _environment(self):
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith(("XDG_", "GTK_", "WEFTWANDER_", "DBUS_", "WAYLAND"))}
        environment.update({
            "DISPLAY": self.display,
            "GDK_BACKEND": "x11",
            # The virtual display has no graphics card: GTK draws with Cairo rather than with a
            # slow software OpenGL.
            "GSK_RENDERER": "cairo",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            "GSETTINGS_BACKEND": "memory",
            "LANG": "C.UTF-8",
            # GTK's own allocations outlive the program's end; the unit tests look for leaks.
            "ASAN_OPTIONS": "detect_leaks=0",
        })
        return environment

    @property
    def autosave_folder(self):
        return os.path.join(self.environment["XDG_STATE_HOME"], "Weftwander", "autosave")

    def run(self, arguments, **options):
        """Runs a helper program on the desktop and answers its output."""
        return subprocess.run(arguments, env=self.environment, capture_output=True, text=True,
                              timeout=options.pop("timeout", 30), **options)

    def screenshot(self, path):
        self.run(["import", "-window", "root", path])

    def pixels(self, x, y, width, height):
        """The screen's pixels in the rectangle, as rows of (red, green, blue)."""
        ppm = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                              "-depth", "8", "ppm:-"], env=self.environment, capture_output=True,
                             timeout=30).stdout
        # "P6\n<width> <height>\n255\n" then the samples.
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            start = at
            while not ppm[at:at + 1].isspace():
                at += 1
            fields.append(ppm[start:at])
        at += 1
        columns, rows = int(fields[1]), int(fields[2])
        samples = ppm[at:]
        return [[tuple(samples[(row * columns + column) * 3:(row * columns + column) * 3 + 3])
                 for column in range(columns)] for row in range(rows)]

    def close(self):
        _stop(self.window_manager)
        _stop(self.bus)
        _stop(self.xvfb)
        shutil.rmtree(self.folder, ignore_errors=True)


class Program:
    """The program started on the desktop; what it writes to standard error is kept."""

    def __init__(self, desktop, binary, arguments=(), environment=None):
        self.desktop = desktop
        self.log_path = os.path.join(desktop.folder, f"program-{time.monotonic_ns()}.log")
        self._log = open(self.log_path, "w")
        self.process = subprocess.Popen([binary, *arguments], env=environment or desktop.environment,
                                        stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def crash(self):
        """Ends the program at once, as a crash or a power cut would."""
        if self.running():
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        self._log.close()

    def end(self):
        if self.running():
            self.process.terminate()
            if self.wait(10) is None:
                self.process.kill()
                self.process.wait()
        self._log.close()

    def output(self):
        if not self._log.closed:
            self._log.flush()
        with open(self.log_path) as log:
            return log.read()
