#!/usr/bin/env python3
"""Checks the rules of the project that neither the compiler nor clang-tidy knows. Each finding names its rule.

- [include-climbs-out] An include does not climb out of its target's folder with ../. Each library's include root
  gives its users its headers and no others; a path relative to the file would reach past that.
- [widgets-in-library-without-widgets] A library declared without WIDGETS includes no header of Qt Widgets.
- [include-points-up] A library includes headers only of libraries of its own layer or of one below, as it links
  them: the compiler would say only that the header is not there.
- [using-namespace] No file has `using namespace`: a file names what it takes from another namespace, one
  using-declaration each.

Run from the top of the project. Checks the given C++ files, or all of them.

usage: lint-rules.py [FILE...]
"""

import argparse
import os
import re
import subprocess
import sys

SOURCE_FOLDERS = ("app", "bench", "examples", "platform", "src", "tests")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
USING_NAMESPACE = re.compile(r"\busing\s+namespace\b")
TARGET = re.compile(r"\borvel_(library|program|tests)\(\s*([\w-]+)([^)]*)\)", re.S)
LAYER = re.compile(r"\bLAYER\s+(\w+)")
LAYERS = re.compile(r"\bset\(ORVEL_LAYERS\s+([^)]*)\)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="*")
    arguments = parser.parse_args()
    files = arguments.files or all_sources()
    units, libraries = declared_targets()
    without_widgets = {folder: name for name, (folder, widgets, _) in libraries.items() if not widgets}
    by_folder = {folder: name for name, (folder, _, _) in libraries.items()}
    ranks = layer_ranks()
    widget_headers = qt_widget_headers()

    findings = []
    for path in files:
        path = os.path.normpath(path)
        unit = unit_of(path, units)
        with open(path, encoding="utf-8") as source:
            lines = source.read().splitlines()
        for number, line in enumerate(lines, 1):
            code = line.split("//", 1)[0]
            if USING_NAMESPACE.search(code):
                findings.append((path, number, "using-namespace",
                                 "a using-directive: name what the file takes, one using-declaration each"))
            match = INCLUDE.match(code)
            if not match:
                continue
            quoted, name = match[1] == '"', match[2]
            target = resolve(path, name, quoted, libraries)
            if ".." in name.split("/") and target and not inside(target, unit):
                findings.append((path, number, "include-climbs-out",
                                 f'"{name}" climbs out of {unit} with ../: include another library\'s header '
                                 "as <Library/Header.h>"))
            if unit in without_widgets and is_widget_header(name, widget_headers):
                findings.append((path, number, "widgets-in-library-without-widgets",
                                 f"{without_widgets[unit]} is a library without widgets, so it includes no header "
                                 f"of Qt Widgets such as <{name}>"))
            if unit in by_folder and target:
                own, other = by_folder[unit], library_of(target, by_folder)
                own_layer, other_layer = libraries[own][2], libraries[other][2] if other else None
                if other_layer and ranks.get(other_layer, -1) > ranks.get(own_layer, -1):
                    findings.append((path, number, "include-points-up",
                                     f"{own} of layer {own_layer} cannot include <{name}> of {other} of layer "
                                     f"{other_layer}: includes point down, as links do"))
    for path, number, rule, message in findings:
        print(f"{path}:{number}: error: {message} [{rule}]")
    sys.exit(1 if findings else 0)


def all_sources():
    found = []
    for top in SOURCE_FOLDERS:
        for folder, subfolders, names in os.walk(top):
            subfolders.sort()
            found += [os.path.join(folder, name) for name in sorted(names) if name.endswith((".cpp", ".h"))]
    return found


def declared_targets():
    """The folders that declare targets, and for each library its folder, whether it has widgets, and its layer."""
    units, libraries = set(), {}
    for top in SOURCE_FOLDERS:
        for folder, _, names in os.walk(top):
            if "CMakeLists.txt" not in names:
                continue
            units.add(os.path.normpath(folder))
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as lists:
                for kind, name, arguments in TARGET.findall(lists.read()):
                    if kind == "library":
                        layer = LAYER.search(arguments)
                        libraries[name] = (os.path.normpath(folder), "WIDGETS" in arguments.split(),
                                           layer[1] if layer else None)
    return units, libraries


def layer_ranks():
    """Each layer's place from the ground up, as cmake/Targets.cmake lists them."""
    with open(os.path.join("cmake", "Targets.cmake"), encoding="utf-8") as targets:
        layers = LAYERS.search(targets.read())
    return {layer: rank for rank, layer in enumerate(layers[1].split())} if layers else {}


def library_of(path, by_folder):
    """The library whose folder holds the file, the innermost where one lies in another's."""
    folder = os.path.dirname(path)
    while folder and folder not in by_folder:
        folder = os.path.dirname(folder)
    return by_folder.get(folder)


def unit_of(path, units):
    """The nearest folder above the file that declares targets."""
    folder = os.path.dirname(path)
    while folder and folder not in units:
        folder = os.path.dirname(folder)
    return folder or "."


def resolve(path, name, quoted, libraries):
    """Where an include leads in the source tree: beside the file when quoted and there, else in a library."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
        if os.path.exists(beside) or name.startswith("../"):
            return beside
    first, _, rest = name.partition("/")
    if first in libraries and rest:
        return os.path.normpath(os.path.join(libraries[first][0], rest))
    return None


def inside(path, folder):
    return folder == "." or path == folder or path.startswith(folder + os.sep)


def qt_widget_headers():
    """The headers of Qt Widgets that neither Qt Core nor Qt Gui has too."""
    headers = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_HEADERS"], capture_output=True, text=True,
                             check=True).stdout.strip()

    def names(module):
        folder = os.path.join(headers, module)
        return set(os.listdir(folder)) if os.path.isdir(folder) else set()

    return names("QtWidgets") - names("QtGui") - names("QtCore")


def is_widget_header(name, widget_headers):
    return name == "QtWidgets" or name.startswith("QtWidgets/") or name in widget_headers


if __name__ == "__main__":
    main()
