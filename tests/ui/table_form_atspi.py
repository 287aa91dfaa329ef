#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a screen reader finds in the table form, through AT-SPI, as JSON on one line.

    table_form_atspi.py TITLE

Prints {"progress": [value, maximum], "labels": [text, ...], "buttons": [name, ...]} for the
shown window titled TITLE, each list in the order of the window's tree (the labels with the
notifications among them), or exits 1 when there is no such window yet.
"""

import json
import sys

import pyatspi


def walk(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def main(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None:
            continue
        for window in application:
            if window is None or window.name != title:
                continue
            found = {"progress": None, "labels": [], "buttons": []}
            for part in walk(window):
                states = part.getState()
                if not states.contains(pyatspi.STATE_SHOWING):
                    continue
                role = part.getRole()
                if role == pyatspi.ROLE_PROGRESS_BAR:
                    value = part.queryValue()
                    found["progress"] = [value.currentValue, value.maximumValue]
                elif role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_NOTIFICATION):
                    found["labels"].append(part.name)
                elif role == pyatspi.ROLE_PUSH_BUTTON:
                    found["buttons"].append(part.name)
            print(json.dumps(found, ensure_ascii=False))
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
