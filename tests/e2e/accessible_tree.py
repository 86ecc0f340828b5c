#!/usr/bin/python3
"""Looks at the program as a screen reader does, through the desktop's accessibility bus (AT-SPI).

  accessible_tree.py tree          prints each object under the program's application, one a line:
                                   depth, role, name, description and actions, separated by " | "
  accessible_tree.py press NAME    does the "Press" action of the first object named NAME

Waits up to 20 seconds for the program to appear on the bus; exits 1 when it never does.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def program():
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application is not None and application.get_name().lower() == "tessvane":
                return application
        time.sleep(0.2)
    sys.exit("the program never appeared on the accessibility bus")


def actions(node):
    action = node.get_action_iface()
    return [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []


def walk(node, depth=0):
    yield depth, node
    for index in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(index), depth + 1)


def main():
    root = program()
    if sys.argv[1:] == ["tree"]:
        for depth, node in walk(root):
            name = node.get_name().replace("\n", "\\n")
            print(" | ".join([str(depth), node.get_role_name(), name, node.get_description(), ",".join(actions(node))]))
    elif len(sys.argv) == 3 and sys.argv[1] == "press":
        for _, node in walk(root):
            if node.get_name() == sys.argv[2]:
                action = node.get_action_iface()
                names = actions(node)
                if "Press" not in names:
                    sys.exit(f"{sys.argv[2]} offers no press action, only {names}")
                action.do_action(names.index("Press"))
                return
        sys.exit(f"nothing is named {sys.argv[2]}")
    else:
        sys.exit(__doc__)


main()
