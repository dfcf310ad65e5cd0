#!/usr/bin/env python3
"""Refuses the engine's former vocabulary in engine and game code.

    check.py ROOT [MODULE_GRAPH_JSON]

Looks at the C++ sources of engine/, app/ and the game folders (from the
module graph CMake writes, else every top-level folder with a CMakeLists.txt)
and reports each place that scripts/vocabulary/rename.py would convert, and
each file still named after a renamed type. Exit 1 when there is any.
"""
from __future__ import annotations

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import rename  # noqa: E402


def code_folders(root: Path, graph: Path | None) -> list[str]:
    """engine/, app/ and the game's folders."""
    if graph is not None:
        game = json.loads(graph.read_text(encoding="utf-8")).get("game_folders", [])
        game = [g for g in game if (root / g).is_dir()]
    else:
        game = rename.game_folders(root)
    return ["engine", "app"] + sorted(set(game) - {"engine", "app"})


def findings(root: Path, folders: list[str]) -> list[str]:
    """One line per former name: "path:line: 'old' is a former name; use 'new'"."""
    out: list[tuple[str, int, str]] = []
    for path, rel in rename._files(root, folders):
        if path.suffix not in rename.CPP_SUFFIXES:
            continue
        result = rename.convert_file(path, rel)
        if result:
            out += [(rel, h.line, f"{rel}:{h.line}: '{h.old}' is a former name; use '{h.new}'")
                    for h in result[2]]
        moved = rename.renamed_path(rel)
        if moved:
            out.append((rel, 0, f"{rel}: named after a former type; use {moved}"))
    return [line for _, _, line in sorted(out)]


def main(argv: list[str]) -> int:
    if not 1 <= len(argv) <= 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(argv[0]).resolve()
    graph = Path(argv[1]) if len(argv) == 2 else None
    found = findings(root, code_folders(root, graph))
    for line in found:
        print(line)
    if found:
        print(f"vocabulary: {len(found)} former name(s); run scripts/vocabulary/rename.py", file=sys.stderr)
        return 1
    print("vocabulary: no former names")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
