#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# Drives and reads the running program as a screen reader does, over AT-SPI.
# Prints what it read, one "key: value" line each; exits 1 on a failure.
#   atspi.py calculate NUMBER   types NUMBER into the number field, presses
#                               Calculate, reads the chart, the totals
#                               notification and the focus
#   atspi.py about              opens the About window, reads its link and
#                               text box, closes it
#   atspi.py focus SECONDS      prints "listening", then every object that
#                               gains the focus within SECONDS
import sys
import time

import pyatspi

TIMEOUT = 60


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        try:
            found = probe()
        except Exception:  # an object may go away while it is read
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what)


def descendants(node):
    stack = [node]
    while stack:
        current = stack.pop()
        if current is None:
            continue
        yield current
        stack.extend(current[i] for i in reversed(range(current.childCount)))


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name) \
                and node.getState().contains(pyatspi.STATE_SHOWING):
            return node
    return None


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == "Quillora"), None)


def press(node, opens_modal=False):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%s has no Press action: %s" % (node.name, names))
    if not opens_modal:
        action.doAction(names.index("Press"))
        return
    # The program answers once the modal window has closed: the press is
    # not waited for.
    pyatspi.setTimeout(500, 15000)
    try:
        action.doAction(names.index("Press"))
    except Exception:
        pass
    pyatspi.setTimeout(25000, 15000)


def report(key, value):
    print("%s: %s" % (key, value))


def focused_name(app):
    node = find_focused(app)
    return node.name if node else ""


def find_focused(app):
    for node in descendants(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def calculate(number):
    app = wait_for("program on the accessibility bus", program)
    chart = wait_for("chart", lambda: find(app, pyatspi.ROLE_CHART))
    report("chart before", "%s | %s" % (chart.name, chart.description))
    field = wait_for("number field", lambda: find(app, pyatspi.ROLE_TEXT))
    report("field", field.name)
    field.queryEditableText().setTextContents(number)
    button = wait_for("Calculate button",
                      lambda: next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                    and "---" in n.name and n.getState().contains(pyatspi.STATE_ENABLED)), None))
    focus_before = focused_name(app)
    press(button)
    wait_for("chart description", lambda: chart.description)
    report("chart name", chart.name)
    report("chart description", chart.description)
    totals = wait_for("totals notification", lambda: find(app, pyatspi.ROLE_NOTIFICATION))
    report("totals", totals.name.replace("\n", " | "))
    report("focus before", focus_before)
    report("focus after", focused_name(app))


def about():
    app = wait_for("program on the accessibility bus", program)
    item = wait_for("About menu entry",
                    lambda: next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_MENU_ITEM
                                  and n.name.startswith("Acerca")), None))
    press(item, opens_modal=True)
    link = wait_for("link", lambda: find(app, pyatspi.ROLE_LINK))
    report("link role", link.getRoleName())
    report("link name", link.name)
    report("link focusable", link.getState().contains(pyatspi.STATE_FOCUSABLE))
    box = wait_for("text box", lambda: next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_TEXT
                                             and n.getState().contains(pyatspi.STATE_SHOWING)
                                             and n.name.startswith("Acerca")), None))
    report("text box name", box.name)
    ok = wait_for("OK button", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    press(ok)


def focus(seconds):
    from gi.repository import GLib

    def gained(event):
        if event.detail1 == 1:
            report("focus event", "%s %s" % (event.source.getRoleName(), event.source.name))
            sys.stdout.flush()

    wait_for("program on the accessibility bus", program)
    pyatspi.Registry.registerEventListener(gained, "object:state-changed:focused")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "calculate":
        calculate(sys.argv[2])
    elif len(sys.argv) == 2 and sys.argv[1] == "about":
        about()
    elif len(sys.argv) == 3 and sys.argv[1] == "focus":
        focus(float(sys.argv[2]))
    else:
        fail("usage: atspi.py calculate NUMBER | about | focus SECONDS")
