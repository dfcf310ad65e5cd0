#!/usr/bin/env python3
"""Writes the module table and diagram of docs/architecture.md from the module graph.

The graph (build/module_graph.json, written by CMake from every qf_module call)
is the truth; the document holds two generated blocks between marker lines:

  <!-- generated: module table (scripts/module_docs.py) -->  ...  <!-- end: module table -->
  <!-- generated: module diagram (scripts/module_docs.py) -->  ...  <!-- end: module diagram -->

Usage:
  module_docs.py --check <module graph json> <document>   fails (1) when a block differs, showing how
  module_docs.py --write <module graph json> <document>   rewrites the blocks in place
"""
import difflib
import json
import sys

# Link targets that are libraries rather than modules, by the name the table shows.
BACKENDS = [
    ("glm::glm", "glm"),
    ("nlohmann_json::", "nlohmann-json"),
    ("Threads::", "threads"),
    ("PkgConfig::EPOXY", "OpenGL (libepoxy)"),
    ("qf_stb", "stb"),
    ("libstb", "stb"),
    ("libtinygltf", "tinygltf"),
    ("Freetype::", "FreeType"),
    ("PkgConfig::HARFBUZZ", "HarfBuzz"),
    ("SDL2::", "SDL2"),
    ("PkgConfig::BULLET", "Bullet"),
    ("qf_detour", "Detour"),
    ("qf_recast", "Recast"),
    ("SQLite::", "SQLite"),
    ("PkgConfig::CPPHTTPLIB", "cpp-httplib"),
    ("PkgConfig::SNDFILE", "libsndfile"),
    ("dl", "dlopen"),
]

TABLE = "module table"
DIAGRAM = "module diagram"


def begin_marker(block):
    return f"<!-- generated: {block} (scripts/module_docs.py) -->"


def end_marker(block):
    return f"<!-- end: {block} -->"


def backend_name(target):
    for prefix, name in BACKENDS:
        if target == prefix or (prefix.endswith("::") and target.startswith(prefix)) or \
                ("/" in target and target.rsplit("/", 1)[-1].startswith(prefix)):
            return name
    return target.rsplit("/", 1)[-1]


def unique(items):
    seen = []
    for item in items:
        if item not in seen:
            seen.append(item)
    return seen


def split_uses(module, names):
    """(public module uses, private module uses, backends) of one graph entry."""
    public = [d for d in module["deps"] if d in names]
    private = [d for d in module["private"] if d in names]
    backends = unique(backend_name(d) for d in module["deps"] + module["private"] if d not in names)
    return public, private, backends


def is_engine(module):
    return all(d.startswith("engine/") for d in module["dirs"])


def table(graph):
    modules = graph["modules"]
    names = {m["name"] for m in modules}
    lines = ["| Module | Half | Folders | Uses | Uses privately | Backends |", "|---|---|---|---|---|---|"]
    for m in modules:
        public, private, backends = split_uses(m, names)
        cells = [f"`{m['name']}`", "engine" if is_engine(m) else "game", ", ".join(m["dirs"]),
                 ", ".join(public), ", ".join(private), ", ".join(backends)]
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def diagram(graph):
    """A Mermaid graph: one node per module in its half, an arrow per declared use (dotted: private)."""
    modules = graph["modules"]
    names = {m["name"] for m in modules}
    lines = ["```mermaid", "flowchart TD"]
    for half, wanted in (("game", False), ("engine", True)):
        lines.append(f"  subgraph {half}")
        lines.extend(f"    {m['name']}" for m in modules if is_engine(m) == wanted)
        lines.append("  end")
    for m in modules:
        public, private, _ = split_uses(m, names)
        lines.extend(f"  {m['name']} --> {d}" for d in public)
        lines.extend(f"  {m['name']} -.-> {d}" for d in private)
    lines.append("```")
    return lines


def blocks(graph):
    return {TABLE: table(graph), DIAGRAM: diagram(graph)}


def replace_block(lines, block, body, document):
    """The document's lines with `block`'s body replaced; raises ValueError when its markers are missing."""
    try:
        start = lines.index(begin_marker(block))
        end = lines.index(end_marker(block), start)
    except ValueError:
        raise ValueError(f"{document}: no '{begin_marker(block)}' ... '{end_marker(block)}' lines") from None
    return lines[:start + 1] + body + lines[end:]


def regenerated(graph, text, document):
    lines = text.split("\n")
    for block, body in blocks(graph).items():
        lines = replace_block(lines, block, body, document)
    return "\n".join(lines)


def main(argv):
    if len(argv) != 4 or argv[1] not in ("--check", "--write"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    mode, graph_file, document = argv[1:]
    with open(graph_file, encoding="utf-8") as f:
        graph = json.load(f)
    with open(document, encoding="utf-8") as f:
        text = f.read()
    try:
        wanted = regenerated(graph, text, document)
    except ValueError as e:
        print(e)
        return 1
    if mode == "--write":
        if wanted != text:
            with open(document, "w", encoding="utf-8") as f:
                f.write(wanted)
        print(f"{document}: module table and diagram written from {graph_file}")
        return 0
    if wanted == text:
        print(f"{document}: module table and diagram match {graph_file}")
        return 0
    diff = difflib.unified_diff(text.split("\n"), wanted.split("\n"), document, "generated", lineterm="", n=1)
    print("\n".join(diff))
    print(f"{document}: the module table or diagram differs from {graph_file}; "
          f"run scripts/module_docs.py --write {graph_file} {document}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
