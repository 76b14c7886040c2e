#!/usr/bin/env python3
"""Fails when an include crosses the layers the wrong way.

Engine layer (platform/): core <- content <- physics, render, ui, audio, services <- backend. A folder
includes its own files and those of lower layers; the five middle folders do not include each other.
Only platform/backend includes the window, GL, browser, SQLite, curl and sound headers.

Game modules (kit, puzzle, levels, ... and sim, tools, game): each has a rank in GAME_LAYERS and includes
only modules of a lower rank, even where its CMake file declares more; a module includes only the modules
its CMake file declares (pinband_module(pinband_NAME DEPS ...)), declares none that nothing of it reaches,
and never includes a backend header; sim, the headless scaffolding, may include the headless backend.
Programs (app/), tests and benchmarks may include anything. The README's layer picture is made from the
same tables: it must match what --picture prints.

Usage: scripts/check-layers.py [ROOT]            one line per fault, exit status 1 when there is any
       scripts/check-layers.py --picture [ROOT]  print the layer picture for the README
"""
import os
import re
import sys

PLATFORM_RANK = {"core": 0, "content": 1, "physics": 2, "render": 2, "ui": 2, "audio": 2, "services": 2,
                 "backend": 3}
# Game modules from the top down: each line a rank, its folders side by side (none includes another), and
# what they hold. A folder with a CMake module file must be listed here.
GAME_LAYERS = [
    (["game", "tools"], "QA harness and shipped features; level tools"),
    (["sim"], "headless scaffolding (may use the headless backend)"),
    (["screens", "onboarding", "economy", "dressing"], ""),
    (["levels"], "level flow and catalogue"),
    (["boardprep", "solver"], "board preparation; the solver and its board model"),
    (["puzzle"], ""),
    (["device", "uikit"], ""),
    (["kit"], ""),
]
MODULE_RANK = {name: len(GAME_LAYERS) - i for i, (names, _) in enumerate(GAME_LAYERS) for name in names}
PLATFORM_PICTURE = [
    (["backend"], "headless, desktop, gl, glfw, web: the only place for platform headers"),
    (["physics", "render", "ui", "audio", "services"], "(side by side: none includes another)"),
    (["content"], ""),
    (["core"], ""),
]
SYSTEM_HEADERS = re.compile(r"#\s*include\s*<(GLFW/|GLES|GL/|EGL/|emscripten|sqlite3|curl/|AL/)")
INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')
MODULE = re.compile(r"pinband_module\(\s*pinband_(\w+)([^)]*)\)", re.S)
EXEMPT = {"app", "tests", "bench", "build", "build-web", "build-debug"}


def sources(folder):
    for dirpath, dirnames, filenames in os.walk(folder):
        dirnames[:] = [d for d in dirnames if not d.startswith(".")]
        for name in sorted(filenames):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(dirpath, name)


def includes(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            yield number, line


def declared_modules(root):
    """Module folder -> set of module folders it declares, for every module CMake file with literal DEPS."""
    modules = {}
    for name in sorted(os.listdir(root)):
        cmake = os.path.join(root, name, "CMakeLists.txt")
        if name in EXEMPT or name == "platform" or not os.path.isfile(cmake):
            continue
        with open(cmake, encoding="utf-8") as f:
            match = MODULE.search(f.read())
        if not match or match.group(1) != name:
            continue
        deps = re.findall(r"\bpinband_(\w+)", match.group(2))
        if "${" in match.group(2):
            deps = None  # built from a variable: links everything, nothing to compare
        modules[name] = None if deps is None else set(deps)
    return modules


def check_platform(root, faults):
    base = os.path.join(root, "platform")
    for path in sources(base):
        rel = os.path.relpath(path, root)
        concern = rel.split(os.sep)[1]
        rank = PLATFORM_RANK.get(concern)
        if rank is None:
            faults.append(f"{rel}: platform sources live in one of {', '.join(PLATFORM_RANK)}")
            continue
        for number, line in includes(path):
            where = f"{rel}:{number}"
            if concern != "backend" and SYSTEM_HEADERS.search(line):
                faults.append(f"{where}: only platform/backend includes {line.strip()}")
            match = INCLUDE.search(line)
            if not match:
                continue
            target = match.group(1).split("/")
            if target[0] != "platform":
                if len(target) > 1 and os.path.isdir(os.path.join(root, target[0])):
                    faults.append(f"{where}: the engine layer includes {match.group(1)}")
                continue
            other = target[1] if len(target) > 2 else None
            if other is None or other == concern or other not in PLATFORM_RANK:
                continue
            if PLATFORM_RANK[other] >= PLATFORM_RANK[concern]:
                faults.append(f"{where}: platform/{concern} includes platform/{other} ({match.group(1)})")


def reaches(modules, start, goal, seen=None):
    seen = seen if seen is not None else set()
    for dep in modules.get(start) or ():
        if dep == goal or (dep not in seen and (seen.add(dep) or reaches(modules, dep, goal, seen))):
            return True
    return False


def check_modules(root, faults):
    modules = declared_modules(root)
    for name in sorted(set(modules) - set(MODULE_RANK)):
        faults.append(f"{name}/CMakeLists.txt: the module has no rank in GAME_LAYERS (scripts/check-layers.py)")
    for name, deps in modules.items():
        rank = MODULE_RANK.get(name)
        used = set()
        for path in sources(os.path.join(root, name)):
            rel = os.path.relpath(path, root)
            for number, line in includes(path):
                where = f"{rel}:{number}"
                if SYSTEM_HEADERS.search(line):
                    faults.append(f"{where}: game code includes {line.strip()}")
                match = INCLUDE.search(line)
                if not match:
                    continue
                target = match.group(1)
                top = target.split("/")[0]
                if target.startswith("platform/backend/"):
                    if not (name == "sim" and target.startswith("platform/backend/headless/")):
                        faults.append(f"{where}: game code includes the backend header {target}")
                    continue
                if top == name or not os.path.isdir(os.path.join(root, top)) or top in EXEMPT:
                    continue
                used.add(top)
                if rank is not None and top in MODULE_RANK and MODULE_RANK[top] >= rank:
                    how = "beside" if MODULE_RANK[top] == rank else "above"
                    faults.append(f"{where}: {name} includes {target}, from the layer {how} it")
                if deps is not None and top not in deps:
                    faults.append(f"{where}: {name} includes {target} but does not declare pinband_{top}")
        if deps is None:
            continue
        for dep in sorted(deps - used):
            others = deps - {dep}
            if not any(reaches(modules, other, dep) for other in others):
                faults.append(f"{name}/CMakeLists.txt: declares pinband_{dep}, which nothing of {name} uses")


def picture():
    """The README's layer picture, from the tables above."""
    lines = [" app/  tests/  bench/".ljust(44) + "programs: may include anything"]

    def add(indent, names, what):
        row = " " * indent + "  ".join(n + "/" for n in names)
        lines.append(row.ljust(max(44, len(row) + 3)) + what if what else row)

    for depth, (names, what) in enumerate(GAME_LAYERS, 1):
        add(1 + 2 * depth, names, what)
    lines.append(" " + " engine layer (platform/) ".center(56, "\u2500"))
    for depth, (names, what) in enumerate(PLATFORM_PICTURE, 1):
        add(1 + 2 * depth, names, what)
    return "\n".join(lines) + "\n"


def check_readme(root, faults):
    readme = os.path.join(root, "README.md")
    if not os.path.isfile(readme):
        return
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    if "```\n" + picture() + "```" not in text:
        faults.append("README.md: the layer picture differs from the layers here (print it with --picture)")


def main():
    args = sys.argv[1:]
    show = "--picture" in args
    args = [a for a in args if a != "--picture"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    if show:
        sys.stdout.write(picture())
        return 0
    faults = []
    check_platform(root, faults)
    check_modules(root, faults)
    check_readme(root, faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layer fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
