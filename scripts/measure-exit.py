#!/usr/bin/env python3
"""Times the end of the program after a walk through its windows, as a user takes it.

Usage: DISPLAY=:N measure-exit.py PATH [RUNS]

The display must have a window manager (Xvfb with openbox). PATH is one of the walks below.
The program is started from build/stage/bin with a profile of its own and its output on a pipe;
after the walk, 終了 (Alt+E) goes to the main window. For each run the script prints how long the
window took to go after the key, how long the process lived on after that, and how long its
output stayed open after the process ended (a program it started that holds the output keeps
a caller that reads the output waiting).
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(TOP, "build", "stage", "bin")

WALKS = {
    "start": [],
    "speed": ["alt+s", "type:DEN20261219.lzh", "Return", "alt+n", "alt+n", "alt+i", "Escape", "alt+t"],
    "baba": ["alt+b", "type:SEI20261219.lzh", "Return", "alt+n", "alt+k", "Escape", "alt+t"],
    "print": ["alt+s", "type:DEN20261219.lzh", "Return", "alt+n", "alt+n", "alt+r", "wait:4", "Return", "alt+t"],
    "dentaku": ["alt+a", "Escape"],
    "settings": ["alt+i", "alt+r", "Escape", "Escape"],
    "about": ["alt+h", "a", "Escape"],
    "version": ["alt+h", "v", "wait:3", "Escape", "Escape"],
}


def run(walk, home):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    env.pop("QT_QPA_PLATFORM", None)
    pertn = subprocess.Popen(["./pertn"], cwd=BIN, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    closed = {}

    def drain():
        pertn.stdout.read()
        closed["at"] = time.monotonic()

    threading.Thread(target=drain, daemon=True).start()

    def xdotool(*arguments):
        return subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True, timeout=30).stdout

    search = ["search", "--onlyvisible", "--pid", str(pertn.pid), "--name", "^ぺるたん$"]
    window = xdotool("search", "--sync", *search[1:]).split()[0]
    time.sleep(0.5)
    for step in WALKS[walk]:
        if step.startswith("type:"):
            xdotool("type", "--delay", "20", step[5:])
        elif step.startswith("wait:"):
            time.sleep(float(step[5:]))
        else:
            xdotool("windowactivate", "--sync", xdotool("getactivewindow").strip(), "key", "--clearmodifiers", step)
        time.sleep(1.0)
    xdotool("windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+e")
    pressed = time.monotonic()
    while xdotool(*search).strip():
        pass
    gone = time.monotonic()
    pertn.wait(timeout=30)
    ended = time.monotonic()
    time.sleep(2)
    output = "%d ms" % ((closed["at"] - ended) * 1000) if "at" in closed else "still open after 2 s"
    print("%s: window gone %d ms after the key, process ended %d ms later, output closed %s after" %
          (walk, (gone - pressed) * 1000, (ended - gone) * 1000, output))


def main():
    walk = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with tempfile.TemporaryDirectory() as home:
        for _ in range(runs):
            run(walk, home)


if __name__ == "__main__":
    main()
