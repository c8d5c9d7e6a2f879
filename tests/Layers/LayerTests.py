#!/usr/bin/env python3
"""Shows that the build refuses each way round a layer, with a message that names the rule, and that the tree itself
keeps them all. Each case changes a scratch copy of the tree, made of everything but its sources, and configures it
or lints it.

usage: LayerTests.py SOURCE_DIR CMAKE
"""

import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

TOP_FOLDERS = ("app", "bench", "cmake", "examples", "platform", "src", "tests")

# What a case changes: (file, text to append), or (file, text to replace, replacement) for a file of the tree.
# How it is checked: "configure", or the arguments of the lint of the project's rules, the changed file last.
# What it must say, or None where it must pass.
CASES = [
    ("an upward link",
     [("platform/Cabinet/CMakeLists.txt", "target_link_libraries(Cabinet PUBLIC OrvUIGraph)\n")],
     "configure", "Cabinet of layer persistence cannot link OrvUIGraph of layer panes: links point down"),
    ("an upward link made in another folder",
     [("app/CMakeLists.txt", "target_link_libraries(Keel PRIVATE Loom)\n")],
     "configure", "Keel of layer base cannot link Loom of layer toolkit: links point down"),
    ("an upward link that only users get",
     [("platform/Logbook/CMakeLists.txt", "target_link_libraries(Logbook INTERFACE Persistence)\n")],
     "configure", "Logbook of layer base cannot link Persistence of layer persistence: links point down"),
    ("an upward link within Persistence",
     [("platform/Persistence/values/CMakeLists.txt",
       "target_link_libraries(PersistenceValues PRIVATE Persistence)\n")],
     "configure", "PersistenceValues of layer values cannot link Persistence of layer persistence: links point down"),
    ("a store that links the contexts",
     [("platform/Persistence/store/CMakeLists.txt", "target_link_libraries(PersistenceStore PRIVATE Persistence)\n")],
     "configure", "PersistenceStore of layer store cannot link Persistence of layer persistence: links point down"),
    ("a model that links the store",
     [("platform/Persistence/model/CMakeLists.txt", "target_link_libraries(PersistenceModel PUBLIC PersistenceStore)\n")],
     "configure", "PersistenceModel of layer model cannot link PersistenceStore of layer store: links point down"),
    ("Qt Widgets in a library without widgets",
     [("src/OrvUIObjectsCore/CMakeLists.txt", "LINKS Keel", "LINKS Qt6::Widgets Keel")],
     "configure", "OrvUIObjectsCore is a library without widgets, so it cannot link Qt6::Widgets"),
    ("a library with widgets in a library without them",
     [("src/OrvKit/CMakeLists.txt", "target_link_libraries(OrvKit PRIVATE Loom)\n")],
     "configure", "OrvKit is a library without widgets, so it cannot link Loom"),
    ("a link to no target",
     [("src/OrvKit/CMakeLists.txt", "target_link_libraries(OrvKit PRIVATE Persistance)\n")],
     "configure", "OrvKit cannot link Persistance, which is no target"),
    ("a quoted include out of a library",
     [("src/OrvKit/Scratch.cpp", '#include "../OrvUIGraph/Forward.h"\n')],
     [], '"../OrvUIGraph/Forward.h" climbs out of src/OrvKit with ../: include another library\'s header as '
         "<Library/Header.h> [include-climbs-out]"),
    ("an include out of a library through its own root",
     [("src/OrvKit/Scratch.cpp", "#include <OrvKit/../OrvUIGraph/Forward.h>\n")],
     [], '"OrvKit/../OrvUIGraph/Forward.h" climbs out of src/OrvKit with ../'),
    ("an upward include",
     [("src/OrvKit/Scratch.cpp", "#include <OrvUIGraph/Forward.h>\n")],
     [], "OrvKit of layer data cannot include <OrvUIGraph/Forward.h> of OrvUIGraph of layer panes: includes point "
         "down, as links do [include-points-up]"),
    ("an include of the rest of Persistence in its values",
     [("platform/Persistence/values/Scratch.cpp", "#include <Persistence/model/NSManagedObjectModel.h>\n")],
     [], "PersistenceValues of layer values cannot include <Persistence/model/NSManagedObjectModel.h> of "
         "PersistenceModel of layer model: includes point down, as links do [include-points-up]"),
    ("a header of Qt Widgets in a library without widgets",
     [("src/OrvUIObjectsCore/Scratch.cpp", "#include <QtWidgets/QWidget>\n")],
     [], "OrvUIObjectsCore is a library without widgets, so it includes no header of Qt Widgets such as "
         "<QtWidgets/QWidget> [widgets-in-library-without-widgets]"),
    ("a widget class in a library without widgets",
     [("platform/Persistence/Scratch.h", "#include <QAbstractButton>\n")],
     [], "Persistence is a library without widgets, so it includes no header of Qt Widgets such as <QAbstractButton>"),
    ("a store file that includes a context header",
     [("platform/Persistence/store/Scratch.cpp", "#include <Persistence/context/NSManagedObject.h>\n")],
     [], "PersistenceStore of layer store cannot include <Persistence/context/NSManagedObject.h> of Persistence of "
         "layer persistence: includes point down, as links do [include-points-up]"),
    ("a model file that includes a store header",
     [("platform/Persistence/model/Scratch.cpp", "#include <Persistence/store/ObjectKey.h>\n")],
     [], "PersistenceModel of layer model cannot include <Persistence/store/ObjectKey.h> of PersistenceStore of "
         "layer store: includes point down, as links do [include-points-up]"),
    ("a predicate file that includes a context header",
     [("platform/Persistence/predicate/Scratch.cpp", "#include <Persistence/context/NSManagedObject.h>\n")],
     [], "PersistencePredicate of layer model cannot include <Persistence/context/NSManagedObject.h> of Persistence "
         "of layer persistence: includes point down, as links do [include-points-up]"),
    ("a store file that reaches the context beside it",
     [("platform/Persistence/store/Scratch.cpp", '#include "../context/NSManagedObject.h"\n')],
     [], '"../context/NSManagedObject.h" climbs out of platform/Persistence/store with ../'),
    ("a using-directive",
     [("src/OrvKit/Scratch.h", "namespace OrvKit {\nusing namespace Persistence;\n}\n")],
     [], "Scratch.h:2: error: a using-directive"),
    # What the rules leave alone: the library's own headers, a widget library's widgets, Qt Gui in any library.
    ("a store file that includes its own headers and those of the layers below",
     [("platform/Persistence/store/Scratch.cpp", '#include "Row.h"\n#include <Persistence/model/NSEntityDescription.h>\n'
       "#include <Persistence/predicate/NSPredicate.h>\n#include <Persistence/values/Value.h>\n#include <QColor>\n")],
     [], None),
    ("widgets in a library with widgets",
     [("src/OrvUIObjects/PredicateEditor/Scratch.cpp", '#include <QWidget>\n#include "../ObjectsView.h"\n')],
     [], None),
]


def copy_tree(source, destination):
    """Everything configure or the lint reads: the tree without its sources."""
    shutil.copy(os.path.join(source, "CMakeLists.txt"), destination)
    for top in TOP_FOLDERS:
        shutil.copytree(os.path.join(source, top), os.path.join(destination, top),
                        ignore=lambda folder, names: [name for name in names if name.endswith(".cpp")])


def change(tree, edit):
    path = os.path.join(tree, edit[0])
    text = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
    if len(edit) == 2:
        text += edit[1]
    else:
        if edit[1] not in text:
            raise AssertionError(f"{edit[0]} no longer has {edit[1]!r}")
        text = text.replace(edit[1], edit[2])
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def configure(cmake, tree, build):
    return subprocess.run([cmake, "-S", tree, "-B", build, "-G", "Ninja", "--log-level=WARNING"],
                          capture_output=True, text=True)


def lint(source, tree, arguments, files):
    return subprocess.run([sys.executable, os.path.join(source, "scripts", "lint-rules.py"), *arguments, *files],
                          cwd=tree, capture_output=True, text=True)


def run_case(source, cmake, case):
    name, edits, check, expected = case
    with tempfile.TemporaryDirectory() as scratch:
        tree = os.path.join(scratch, "tree")
        os.mkdir(tree)
        copy_tree(source, tree)
        for edit in edits:
            change(tree, edit)
        if check == "configure":
            result = configure(cmake, tree, os.path.join(scratch, "build"))
        else:
            result = lint(source, tree, check, [edits[-1][0]])
    output = result.stdout + result.stderr
    if expected is None:
        return None if result.returncode == 0 else f"{name}: refused, but is allowed:\n{output}"
    if result.returncode == 0:
        return f"{name}: passed, but must fail with: {expected}"
    if " ".join(expected.split()) not in " ".join(output.split()):
        return f"{name}: failed without saying: {expected}\n{output}"
    return None


def run_tree(source, cmake):
    """The tree itself, configured whole and linted whole."""
    with tempfile.TemporaryDirectory() as scratch:
        result = configure(cmake, source, scratch)
    if result.returncode != 0:
        return "the tree does not configure:\n" + result.stdout + result.stderr
    result = lint(source, source, [], [])
    if result.returncode != 0:
        return "the tree breaks a rule:\n" + result.stdout + result.stderr
    return None


def main():
    source, cmake = os.path.abspath(sys.argv[1]), sys.argv[2]
    with ThreadPoolExecutor(4) as pool:
        failures = list(pool.map(lambda case: run_case(source, cmake, case), CASES))
        failures.append(run_tree(source, cmake))
    failures = [failure for failure in failures if failure]
    for failure in failures:
        print(failure, end="\n\n")
    print(f"{len(CASES) + 1 - len(failures)} of {len(CASES) + 1} cases as they should be")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
