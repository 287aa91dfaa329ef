#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compiles a form description (a Qt Designer .ui file) into C++ that sets the form up.

    form_compiler.py resources/TFORM1.ui build/ui/TFORM1.h

The output defines form_description::SetUp(T& form) for the description's class T. It creates
the controls in the description's order with TForm::Add, applies each setting through the
platform's own setter, gives the keyboard order and binds each connection's event to the form's
handler of that name. So a control or handler that the description names and the class lacks,
or a setting that a control does not have, fails the C++ build; a setting that this compiler
does not know fails here, naming it. Texts become Windows-1253 bytes, the platform's code page.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

# The settings that the description may give: the setter that applies each, and the kind of
# value it takes.
SETTERS = {
    "geometry": (None, "rect"),
    "Width": ("SetWidth", "number"),
    "Height": ("SetHeight", "number"),
    "Left": ("SetLeft", "number"),
    "Top": ("SetTop", "number"),
    "windowTitle": ("SetCaption", "string"),
    "text": ("SetCaption", "string"),
    "Color": ("SetColor", "enum"),
    "FontName": ("SetFontName", "string"),
    "FontHeight": ("SetFontHeight", "number"),
    "FontColor": ("SetFontColor", "enum"),
    "alignment": ("SetAlignment", "set"),
    "wordWrap": ("SetWordWrap", "bool"),
    "visible": ("SetVisible", "bool"),
    "AutoSize": ("SetAutoSize", "bool"),
    "Proportional": ("SetProportional", "bool"),
    "Picture": ("SetPicture", "string"),
    "toolTip": ("SetHint", "string"),
    "accessibleName": ("SetAccessibleName", "string"),
    "accessibleDescription": ("SetAccessibleDescription", "string"),
    "Default": ("SetDefault", "bool"),
    "Cancel": ("SetCancel", "bool"),
    "Max": ("SetMax", "number"),
    "Position": ("SetPosition", "number"),
}

IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")

# Designer writes a label's alignment as Qt's flags; the platform knows two of them.
ALIGNMENTS = {"Qt::AlignLeft": "Graphics::taLeftJustify", "Qt::AlignHCenter": "Graphics::taCenter"}


class DescriptionError(Exception):
    pass


def text_literal(text):
    """A C++ string literal of `text` in Windows-1253, bytes beyond ASCII as octal escapes."""
    try:
        encoded = text.encode("cp1253")
    except UnicodeEncodeError as error:
        raise DescriptionError(f"{text!r}: {error.reason}: not in the Windows-1253 code page")
    out = []
    for byte in encoded:
        if 0x20 <= byte < 0x7F and chr(byte) not in '"\\?':
            out.append(chr(byte))
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def identifier(name, where):
    if name is None or not IDENTIFIER.match(name):
        raise DescriptionError(f"{where}: {name!r} is not a C++ name")
    return name


def value_of(property_element, where, expected):
    """The C++ arguments of a setting's value, which must be of the kind `expected`."""
    value = list(property_element)
    if len(value) != 1:
        raise DescriptionError(f"{where}: expected one value")
    value = value[0]
    kind = value.tag
    if kind != expected:
        raise DescriptionError(f"{where}: a {kind} where a {expected} is wanted")
    if kind == "string":
        return [text_literal(value.text or "")]
    if kind == "number":
        return [str(int(value.text))]
    if kind == "bool":
        if value.text not in ("true", "false"):
            raise DescriptionError(f"{where}: {value.text!r} is not a bool")
        return [value.text]
    if kind == "enum":
        if not re.fullmatch(r"Graphics::[A-Za-z]+", value.text or ""):
            raise DescriptionError(f"{where}: {value.text!r} is not one of Graphics' names")
        return [value.text]
    if kind == "set":
        flags = [flag.strip() for flag in value.text.split("|")]
        chosen = [ALIGNMENTS[flag] for flag in flags if flag in ALIGNMENTS]
        if len(chosen) != 1 or any(f not in ALIGNMENTS and f != "Qt::AlignTop" for f in flags):
            raise DescriptionError(f"{where}: alignment {value.text!r} is not left or centred")
        return chosen
    if kind == "rect":
        return [str(int(value.find(part).text)) for part in ("x", "y", "width", "height")]
    raise DescriptionError(f"{where}: a value of kind {kind!r} is not known")


def settings(widget, target, is_form):
    lines = []
    for element in widget:
        if element.tag == "widget" and is_form:
            continue
        if element.tag != "property":
            raise DescriptionError(f"{widget.get('name')}: a {element.tag} is not known here")
        name = element.get("name")
        where = f"{widget.get('name')}.{name}"
        if name not in SETTERS:
            raise DescriptionError(f"{where}: the setting {name!r} is not known")
        setter, kind = SETTERS[name]
        args = value_of(element, where, kind)
        if name == "geometry":
            if is_form:
                lines.append(f"{target}SetClientSize({args[2]}, {args[3]});")
            else:
                lines.append(f"{target}SetBounds({', '.join(args)});")
            continue
        lines.append(f"{target}{setter}({', '.join(args)});")
    return lines


def compile_form(source):
    root = ElementTree.parse(source).getroot()
    class_name = identifier(root.findtext("class"), "the form's class")
    form = root.find("widget")
    if form is None or form.get("class") != class_name:
        raise DescriptionError(f"the top widget is not of the class {class_name!r}")
    form_name = identifier(form.get("name"), "the form's name")
    headers = [c.findtext("header") for c in root.iter("customwidget")]

    body = [f'form.SetName("{form_name}");']
    body += settings(form, "form.", True)
    controls = set()
    for child in form.findall("widget"):
        name = identifier(child.get("name"), "a control's name")
        kind = identifier(child.get("class"), f"{name}'s class")
        if name in controls or name == form_name:
            raise DescriptionError(f"{name}: a second control of this name")
        controls.add(name)
        body.append(f"form.{name} = form.Add<{kind}>();")
        body.append(f'form.{name}->SetName("{name}");')
        body += settings(child, f"form.{name}->", False)
    tab_order = [t.text for t in root.iter("tabstop")]
    for name in tab_order:
        if name not in controls:
            raise DescriptionError(f"tab stop {name!r}: no such control")
    if tab_order:
        body.append("form.SetTabOrder({" + ", ".join(f"form.{t}" for t in tab_order) + "});")
    for connection in root.iter("connection"):
        sender = connection.findtext("sender")
        signal = connection.findtext("signal")
        receiver = connection.findtext("receiver")
        slot = connection.findtext("slot")
        if receiver != form_name or not signal.endswith("()") or not slot.endswith("()"):
            raise DescriptionError(f"{sender}.{signal}: only the form's handlers can be bound")
        identifier(signal[:-2], f"{sender}'s event")
        identifier(slot[:-2], f"{sender}.{signal}'s handler")
        if sender not in controls:
            raise DescriptionError(f"{sender}.{signal}: no such control")
        body.append(f"form.{sender}->{signal[:-2]} = [&form] {{ form.{slot[:-2]}(); }};")

    out = [
        "// Generated by platform/form_compiler.py from the form description "
        f"{source.rsplit('/', 1)[-1]}:",
        "// edit the description, not this file.",
        "#pragma once",
        "",
    ]
    out += [f'#include "{header}"' for header in sorted(set(headers))]
    out += [
        "",
        "namespace form_description {",
        "",
        f"inline void SetUp({class_name}& form) {{",
    ]
    out += ["    " + line for line in body]
    out += ["}", "", "}  // namespace form_description", ""]
    return "\n".join(out)


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} FORM.ui OUTPUT.h", file=sys.stderr)
        return 64
    try:
        generated = compile_form(argv[1])
    except (DescriptionError, ElementTree.ParseError) as error:
        print(f"{argv[1]}: {error}", file=sys.stderr)
        return 1
    # Whole or not at all: a build stopped halfway leaves no half-written header.
    with open(argv[2] + ".new", "w", encoding="ascii") as out:
        out.write(generated)
    os.replace(argv[2] + ".new", argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
