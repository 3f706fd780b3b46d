"""What a screen reader sees of the main window and of a check's list window: Qt's AT-SPI bridge
read through pyatspi, on a private session bus (with its own accessibility bus) and the display
of xvfb-run. Usage: atspi_tree.py QUILLORY QUILLORY_SAMPLEDATA"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi

QUILLORY, SAMPLEDATA = sys.argv[1], sys.argv[2]

# Roles of the controls that must say what they are.
CONTROLS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
            pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE,
            pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PAGE_TAB}


def walk(node, depth=0):
    yield node
    if depth > 30:
        return
    for k in range(node.childCount):
        child = node.getChildAtIndex(k)
        if child is not None:
            yield from walk(child, depth + 1)


def wait_for(what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


class Program:
    """quillory with its data, settings and lock in a folder of its own."""

    def __init__(self, *args):
        self.work = tempfile.TemporaryDirectory()
        w = self.work.name
        env = dict(os.environ, HOME=w, XDG_CONFIG_HOME=w + "/config", XDG_RUNTIME_DIR=w + "/run",
                   QUILLORY_USER_DATA_DIR=w + "/data", QUILLORY_COMMON_DATA_DIR=w + "/common",
                   LANG="en_GB.UTF-8", QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        os.makedirs(w + "/run", mode=0o700)
        data = w + "/data/Brenvolt/Quillory/reminders.dat"
        os.makedirs(os.path.dirname(data))
        subprocess.run([SAMPLEDATA, data, time.strftime("%Y-%m-%d")], check=True)
        self.process = subprocess.Popen([QUILLORY, *args], env=env, stderr=subprocess.DEVNULL)
        self.app = wait_for(self.find)

    def find(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for k in range(desktop.childCount):
            app = desktop.getChildAtIndex(k)
            try:
                if app is not None and app.get_process_id() == self.process.pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        return None

    def close(self):
        self.process.terminate()
        self.process.wait(10)
        self.work.cleanup()


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


class ScreenReader(unittest.TestCase):
    def unnamed(self, window):
        return [describe(n) for n in walk(window)
                if n.getRole() in CONTROLS and n.getState().contains(pyatspi.STATE_SHOWING) and not n.name]

    def test_the_main_window_names_every_control(self):
        program = Program()
        try:
            self.assertIsNotNone(program.app, "the program never showed on the accessibility bus")
            window = wait_for(lambda: next((w for w in walk(program.app) if w.getRole() == pyatspi.ROLE_FRAME
                                            and w.name.startswith("Quillory")), None))
            self.assertIsNotNone(window)
            self.assertEqual(self.unnamed(window), [])
            names = {n.name.strip(): n for n in walk(window) if n.getRole() in CONTROLS}
            # The boxes are named by their labels, the terse buttons by what they do.
            for name, role in [("Name for reminder:", pyatspi.ROLE_TEXT), ("Choose a date:", pyatspi.ROLE_SPIN_BUTTON),
                               ("# days notice", pyatspi.ROLE_TEXT),
                               ("URL:", pyatspi.ROLE_TEXT), ("Email:", pyatspi.ROLE_TEXT),
                               ("Search for:", pyatspi.ROLE_TEXT), ("Open URL", pyatspi.ROLE_PUSH_BUTTON),
                               ("Reminders", pyatspi.ROLE_LIST),
                               ("About this program", pyatspi.ROLE_PUSH_BUTTON)]:
                self.assertIn(name, names, "no control named %r" % name)
                self.assertEqual(names[name].getRole(), role, name)
            # A combo box is named by what it shows; its label comes through the labelled-by relation.
            labels = sorted(r.getTarget(0).name.strip() for n in walk(window) if n.getRole() == pyatspi.ROLE_COMBO_BOX
                            for r in n.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY)
            self.assertLessEqual({"# days notice:", "Period of reminder:"}, set(labels))
        finally:
            program.close()

    def test_the_list_window_is_announced_and_says_each_row(self):
        activated = []
        listener = lambda event: activated.append(event.source.name)
        pyatspi.Registry.registerEventListener(listener, "window:activate")
        program = Program("-c")
        try:
            self.assertIsNotNone(program.app, "the check never showed on the accessibility bus")
            dialog = wait_for(lambda: next((w for w in walk(program.app) if w.name == "Reminders"
                                            and w.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME)), None))
            self.assertIsNotNone(dialog)
            self.assertEqual(dialog.getRole(), pyatspi.ROLE_DIALOG)
            self.assertEqual(self.unnamed(dialog), [])
            table = next(n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_TABLE)
            self.assertEqual(table.name, "Due reminders")
            self.assertTrue(table.getState().contains(pyatspi.STATE_FOCUSABLE))
            cells = [n for n in walk(table) if n.getRole() == pyatspi.ROLE_TABLE_CELL]
            names = [c.name for c in cells]
            dentist = [n for n in names if n.startswith("Dentist check-up (Today: ")]
            self.assertEqual(len(dentist), 1, names)
            box = next(c for c in cells if c.name == "Dealt with: Dentist check-up")
            self.assertEqual(box.description, "not ticked")
            self.assertIn("URL: https://www.example.org/renew", names)
            ok = next(n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            self.assertEqual(ok.name, "Ok")
            # Announced: the window became the active one, as a screen reader hears.
            self.assertTrue(wait_for(lambda: "Reminders" in activated or None, 5), activated)
        finally:
            pyatspi.Registry.deregisterEventListener(listener, "window:activate")
            program.close()


if __name__ == "__main__":
    # The accessibility bus of this session: started here, as a desktop session starts it.
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        unittest.main(argv=[sys.argv[0]], verbosity=2)
    finally:
        launcher.terminate()
