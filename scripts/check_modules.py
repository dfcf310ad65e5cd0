#!/usr/bin/env python3
"""Checks the module boundaries of the source tree against the module graph.

The graph (written by CMake at configure time from every qf_module call) names
each module, the folders it is built from and the modules it declares it uses.
The check fails when
  - a module's source includes a project header of a module it does not use,
    directly or through the public dependencies of the modules it uses,
  - a module's source includes a project header that belongs to no module,
  - the declared graph has a cycle, of modules or of the folders that hold them
    (a module nested in another's folder, such as ai/console, counts as that folder),
  - a game folder includes a backend header (the engine wraps every backend).

Project headers are found as the compiler finds them: a quoted include first
beside the including file (so "../engine/nav/nav_mesh.h" counts), then from the
repository root, which is on every module's include path (so angle-bracket
project includes count too).

Usage: check_modules.py <source root> <module graph json>
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")

# Headers of the libraries only the engine may use, by the start of their path.
BACKEND_HEADERS = {
    "SDL": ("SDL", "SDL2/"),
    "OpenGL": ("GL/", "GLES", "epoxy/", "KHR/"),
    "Bullet": ("btBulletCollisionCommon", "btBulletDynamicsCommon", "BulletCollision/",
               "BulletDynamics/", "LinearMath/", "bullet/"),
    "Recast/Detour": ("Recast", "Detour", "DetourNavMesh", "recastnavigation/"),
    "cpp-httplib": ("httplib",),
    "stb": ("stb_", "stb/"),
    "SQLite": ("sqlite3",),
    "libsndfile": ("sndfile",),
    "tinygltf": ("tiny_gltf", "tinygltf/"),
    "FreeType": ("ft2build", "freetype/", "freetype2/"),
    "HarfBuzz": ("hb.h", "hb-", "harfbuzz/"),
    "nlohmann-json": ("nlohmann/", "json.hpp"),
    "dlopen": ("dlfcn.h",),
    "Dear ImGui": ("imgui.h", "imgui_", "imgui/"),
    "emscripten": ("emscripten.h", "emscripten/"),
}
# glm is not on the list: the engine's math types are glm's, so game code may
# use its functions (glm/geometric.hpp) on them.


def backend_of(header):
    name = header.split("/")[-1] if header.startswith("recastnavigation/") else header
    for backend, prefixes in BACKEND_HEADERS.items():
        if any(header.startswith(p) or name.startswith(p) for p in prefixes):
            return backend
    return None


def sources_under(root, folder):
    base = os.path.join(root, folder)
    for dirpath, _, files in os.walk(base):
        for f in sorted(files):
            if f.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/")


def includes_of(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == '"', m.group(2)


def resolve(root, path, quoted, header):
    """The project file an include of `path` names, relative to the root, or None."""
    candidates = [os.path.join(os.path.dirname(path), header)] if quoted else []
    candidates.append(header)
    for candidate in candidates:
        relative = os.path.normpath(candidate).replace(os.sep, "/")
        if relative.startswith("../") or os.path.isabs(relative):
            continue  # outside the tree: a system or library header
        if os.path.isfile(os.path.join(root, relative)):
            return relative
    return None


def owner_of(path, folders):
    """The module whose folder is the longest prefix of `path`, or None."""
    best, best_len = None, -1
    for folder, module in folders.items():
        if (path == folder or path.startswith(folder + "/")) and len(folder) > best_len:
            best, best_len = module, len(folder)
    return best


def find_cycle(modules):
    """One dependency cycle as a list of module names, or None."""
    state = {}
    stack = []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for dep in modules[name]["deps"] + modules[name]["private"]:
            if dep not in modules:
                continue
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[name] = "done"
        return None

    for name in sorted(modules):
        if name not in state:
            found = visit(name)
            if found:
                return found
    return None


def folder_of(module):
    """The top folder of a module: "engine/nav" for engine modules, "ai" for ai/console."""
    parts = module["dirs"][0].split("/") if module["dirs"] else ["?"]
    return "/".join(parts[:2]) if parts[0] == "engine" else parts[0]


def folder_graph(modules):
    """The folders as a graph of the same shape, with an edge where a module of one uses one of another."""
    folders = {}
    for m in modules.values():
        folder = folder_of(m)
        uses = folders.setdefault(folder, {"deps": [], "private": []})["deps"]
        for dep in m["deps"] + m["private"]:
            if dep in modules and folder_of(modules[dep]) != folder and folder_of(modules[dep]) not in uses:
                uses.append(folder_of(modules[dep]))
    return folders


def allowed_modules(name, modules):
    """The module itself, its private uses and everything reachable by public uses."""
    reach = {name}
    todo = [d for d in modules[name]["deps"] + modules[name]["private"] if d in modules]
    while todo:
        dep = todo.pop()
        if dep in reach:
            continue
        reach.add(dep)
        todo.extend(d for d in modules[dep]["deps"] if d in modules)
    return reach


def check(root, graph):
    modules = {m["name"]: {"dirs": m.get("dirs", []), "deps": m.get("deps", []),
                           "private": m.get("private", [])} for m in graph["modules"]}
    errors = []
    cycle = find_cycle(modules)
    if cycle:
        errors.append("module cycle: " + " -> ".join(cycle))
    else:
        folder_cycle = find_cycle(folder_graph(modules))
        if folder_cycle:
            errors.append("folder cycle: " + " -> ".join(folder_cycle))

    folders = {}
    for name, m in modules.items():
        for folder in m["dirs"]:
            folders[folder.rstrip("/")] = name

    for name in sorted(modules):
        allowed = allowed_modules(name, modules)
        for folder in modules[name]["dirs"]:
            for path in sources_under(root, folder):
                if owner_of(path, folders) != name:
                    continue  # a nested folder of another module
                for line, quoted, header in includes_of(root, path):
                    resolved = resolve(root, path, quoted, header)
                    if resolved is None:
                        continue  # a library or generated header, not a project path
                    target = owner_of(resolved, folders)
                    where = f"{path}:{line}"
                    shown = f'"{header}"' if resolved == header else f'"{header}" ({resolved})'
                    if target is None:
                        errors.append(f"{where}: {name} includes {shown}, which belongs to no module")
                    elif target not in allowed:
                        errors.append(f"{where}: {name} includes {shown} of {target}, "
                                      f"which {name} does not declare")

    for folder in graph.get("game_folders", []):
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        for path in sources_under(root, folder):
            for line, _, header in includes_of(root, path):
                backend = backend_of(header)
                if backend:
                    errors.append(f"{path}:{line}: game folder {folder}/ includes the {backend} "
                                  f"header \"{header}\"; use an engine header instead")
    return errors


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root, graph_file = argv[1], argv[2]
    with open(graph_file, encoding="utf-8") as f:
        graph = json.load(f)
    errors = check(root, graph)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} module boundary error(s)")
        return 1
    print(f"module boundaries hold: {len(graph['modules'])} modules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
