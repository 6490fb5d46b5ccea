#!/usr/bin/python3
# Reads and drives the running program as assistive technology does, through
# AT-SPI (Debian's python3-pyatspi), for the end-to-end accessibility tests.
# Each answer is one line starting with "@ " holding JSON; anything else on
# the output is the libraries' talk. Exit code 0 when the command worked.
#
#   tree                       every object of the program: role, name, description,
#                              states, value and actions
#   wait-value ROLE V SECONDS  waits until the object of ROLE has the value V (within 0.01)
#   press NAME                 performs the Press action of the object named NAME
#   set-value ROLE V           tries to set the value (and Increase); answers the value after
#   count-values ROLE SECONDS  counts value changes of the object of ROLE while SECONDS pass
#   focused                    the name and role of the focused object, if any
#   focus-events SECONDS COMMAND...
#                              runs COMMAND (xdotool keys, say), then lists the objects
#                              that took the focus while SECONDS pass: how a screen reader
#                              follows a menu, which is no child of the program while open

import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = "orvane"


def answer(value):
    print("@ " + json.dumps(value, ensure_ascii=False), flush=True)


def application(limit=20.0):
    # The program registers with the bus once it has made its first window.
    end = time.time() + limit
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == PROGRAM:
                return app
        time.sleep(0.2)
    answer({"error": "the program never appeared on the accessibility bus"})
    sys.exit(2)


def objects(root):
    stack = [root]
    while stack:
        node = stack.pop()
        yield node
        stack.extend(child for child in reversed(list(node)) if child is not None)


def described(node):
    interfaces = pyatspi.listInterfaces(node)
    entry = {
        "role": node.getRoleName(),
        "name": node.name,
        "description": node.description,
        "states": sorted(pyatspi.stateToString(s) for s in node.getState().getStates()),
    }
    if "Value" in interfaces:
        value = node.queryValue()
        entry["value"] = value.currentValue
        entry["minimum"] = value.minimumValue
        entry["maximum"] = value.maximumValue
    if "Action" in interfaces:
        action = node.queryAction()
        entry["actions"] = {action.getName(i): action.getKeyBinding(i) for i in range(action.nActions)}
    return entry


def find(app, test):
    for node in objects(app):
        if test(node):
            return node
    answer({"error": "no such object"})
    sys.exit(3)


def pump(seconds):
    # Delivers the events that come while the time passes.
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def main(arguments):
    app = application()
    command = arguments[0]
    if command == "tree":
        answer([described(node) for node in objects(app)])
    elif command == "wait-value":
        role, wanted, limit = arguments[1], float(arguments[2]), float(arguments[3])
        node = find(app, lambda n: n.getRoleName() == role)
        end = time.time() + limit
        value = node.queryValue().currentValue
        while abs(value - wanted) > 0.01 and time.time() < end:
            time.sleep(0.05)
            value = node.queryValue().currentValue
        answer({"value": value})
        return 0 if abs(value - wanted) <= 0.01 else 1
    elif command == "press":
        node = find(app, lambda n: n.name == arguments[1])
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "Press":
                answer({"done": bool(action.doAction(i))})
                return 0
        answer({"error": "no Press action"})
        return 1
    elif command == "set-value":
        node = find(app, lambda n: n.getRoleName() == arguments[1])
        node.queryValue().currentValue = float(arguments[2])
        action = node.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "Increase":
                action.doAction(i)
        time.sleep(0.5)
        answer({"value": node.queryValue().currentValue})
    elif command == "count-values":
        role, seconds = arguments[1], float(arguments[2])
        node = find(app, lambda n: n.getRoleName() == role)
        seen = []

        def heard(event):
            if event.source == node:
                seen.append(event.type)

        pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-value", "object:value-changed")
        pump(seconds)
        answer({"changes": len(seen), "value": node.queryValue().currentValue})
    elif command == "focus-events":
        seconds, keys = float(arguments[1]), arguments[2:]
        focused = []

        def heard(event):
            if event.detail1 == 1:
                focused.append({"role": event.source.getRoleName(), "name": event.source.name})

        pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
        subprocess.run(keys, check=True)
        pump(seconds)
        answer(focused)
    elif command == "focused":
        for node in objects(app):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                answer({"role": node.getRoleName(), "name": node.name})
                return 0
        answer({})
    else:
        answer({"error": "unknown command " + command})
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
