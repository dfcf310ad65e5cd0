#!/usr/bin/env python3
"""Converts a tree from the engine's former vocabulary to its own.

    rename.py [ROOT]        convert ROOT (default: the current directory) in place
    rename.py --dry-run ROOT  print what would change, change nothing

The conversion works on tokens, never on substrings: `Updated`,
`StartNewGameAnimation` or `OnPointerDown` are left alone. It is idempotent
(no new name is an old one), so it may run on a converted tree, on a branch
still written in the old words, and again after a merge.

What it converts:
- C++ sources (engine, game folders, app, tests, bench, fuzz, tools): the
  identifiers of TOKENS wherever they stand, comments and literals included
  (so messages and test notes follow); the ordinary words of CONTEXTUAL only
  where they are plainly the engine's (an empty call `Update()`, a member
  pointer `&T::Update`, `Moments::Update`, a note "Root.Update", anywhere in
  LIFECYCLE_FILES); the ACCESSORS as empty calls, MEMBERS after `.` or `->`;
  `#include` paths of renamed files. Columns of trailing comments and comment
  tables are kept.
- String literals everywhere (C++, Python, content JSON, fixtures, fuzz
  seeds): the authored names of STRINGS, and the camera tag wherever it is no
  field name (the cutscene has a field called MainCamera).
- Markdown under docs/ and at the top: as C++ text, outside regions marked
  <!-- vocabulary: old names --> ... <!-- vocabulary: end -->.
- Files named after a renamed type are moved with `git mv` (plain rename
  outside a git work tree).
"""
from __future__ import annotations

import argparse
import os
import re
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

# Identifiers renamed wherever they stand as a whole token.
TOKENS: dict[str, str] = {
    # Lifecycle moments.
    "Awake": "OnSetup",
    "OnEnable": "OnActivate",
    "FixedUpdate": "OnPhysicsStep",
    "LateUpdate": "OnLateFrame",
    "OnDisable": "OnDeactivate",
    "OnDestroy": "OnTeardown",
    "OnTriggerEnter": "OnOverlapBegin",
    "OnTriggerStay": "OnOverlapStay",
    "OnTriggerExit": "OnOverlapEnd",
    "PreUpdate": "BeforeFrame",
    # Objects and their components.
    "GetComponent": "FindComponent",
    "GetComponents": "FindComponents",
    "GetComponentInChildren": "FindComponentBelow",
    "GetComponentsInChildren": "FindComponentsBelow",
    "GetComponentInParent": "FindComponentAbove",
    "activeSelf": "switchedOn",
    "activeInHierarchy": "activeInTree",
    "IsActiveAndEnabled": "IsLive",
    "CompareTag": "HasTag",
    # Routine waits.
    "WaitForSeconds": "GameSeconds",
    "WaitForSecondsRealtime": "RealSeconds",
    "WaitForEndOfFrame": "FrameEnd",
    "WaitUntil": "Until",
    # Time.
    "deltaTime": "frameSeconds",
    "unscaledDeltaTime": "realFrameSeconds",
    "fixedDeltaTime": "stepSeconds",
    "kFixedDeltaTime": "kStepSeconds",
    "timeScale": "gameSpeed",
    "maximumDeltaTime": "longestFrame",
    "realtimeSinceStartup": "wallSeconds",
    "unscaledTime": "realElapsed",
    "frameCount": "framesBegun",
    "inFixedTimeStep": "inPhysicsStep",
    "targetFrameRate": "aimedFrameRate",
    "neverSleep": "keepScreenAwake",
    # Transforms.
    "lossyScale": "globalScale",
    "TransformPoint": "ToWorld",
    "InverseTransformPoint": "ToLocal",
    "TransformDirection": "ToWorldDirection",
    "InverseTransformDirection": "ToLocalDirection",
    # Screen and camera.
    "ScreenPointToRay": "RayThroughScreen",
    "WorldToScreenPoint": "ToScreen",
    "ScreenToWorldPoint": "FromScreen",
    "GetWorldCorners": "WorldCorners",
    # Navigation and hits.
    "NavMeshAgent": "NavWalker",
    "NavMeshSurface": "NavSurface",
    "NavMeshHit": "NavPoint",
    "SamplePosition": "SnapToMesh",
    "RaycastHit": "RayHit",
    # Scenes.
    "buildIndex": "manifestIndex",
    "LoadSceneAsync": "LoadSceneInBackground",
    # User interface.
    "RectTransform": "LayoutBox",
    "anchorMin": "anchorLow",
    "anchorMax": "anchorHigh",
    "EventSystem": "PointerRouter",
}

# Ordinary words that are the engine's only in certain places (_CONTEXT_RE).
CONTEXTUAL: dict[str, str] = {
    "Start": "OnBegin",
    "Update": "OnFrame",
}

# Accessors renamed only with an empty argument list (`transform()`), since the
# plain words are also locals, and std::transform always takes arguments.
ACCESSORS: dict[str, str] = {
    "transform": "placement",
    "gameObject": "entity",
}

# A ray hit's object is a field: its accesses (`hit.gameObject`) and its
# declaration in the hit's header (before or after that file moves).
MEMBERS: dict[str, str] = {"gameObject": "entity"}
FIELD_DECLARATIONS: dict[str, list[tuple[str, str]]] = {
    header: [(r"GameObject\* (?P<word>gameObject)\b", "GameObject* entity")]
    for header in ("engine/physics/raycast_hit.h", "engine/physics/ray_hit.h")
}

# Files about the lifecycle itself, where every `Start` / `Update` is a moment
# (in their literals too: the test recorder's notes).
LIFECYCLE_FILES = {
    "engine/core/component.h",
    "engine/core/frame_list.h",
    "engine/core/game_object.h",
    "engine/core/world.cpp",
    "engine/core/world_lifecycle.cpp",
    "engine/core/world.h",
    "engine/core/system.h",
    "tests/engine/core/test_world.h",
}

# Authored names: whole string literals (type names, authored fields).
STRINGS: dict[str, str] = {
    "Engine.UI.RectTransform": "Engine.UI.LayoutBox",
    "Engine.UI.EventSystem": "Engine.UI.PointerRouter",
    "Engine.NavMeshAgent": "Engine.NavWalker",
    "Engine.NavMeshSurface": "Engine.NavSurface",
    "AnchorMin": "AnchorLow",
    "AnchorMax": "AnchorHigh",
}

# The camera tag (see _TAG_CPP_RE and _TAG_DATA_RE for where it is one).
TAG_OLD, TAG_NEW = "MainCamera", "ViewCamera"

# Files named after a renamed type: old stem -> new stem.
FILE_STEMS: dict[str, str] = {
    "nav_mesh_agent": "nav_walker",
    "nav_mesh_surface": "nav_surface",
    "raycast_hit": "ray_hit",
    "rect_transform": "layout_box",
    "event_system": "pointer_router",
}

CODE_DIRS = ["engine", "app", "tests", "bench", "fuzz", "tools"]
CPP_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
PY_SUFFIXES = {".py"}
DATA_SUFFIXES = {".scene", ".template", ".asset", ".json", ".jsonl", ".tree", ".dialogue"}
DATA_DIRS = ["content", "tests", "fuzz", "tools"]
DOC_DIRS = ["docs"]
# Never converted: this tool, its check, their fixtures, build trees.
SKIPPED_PARTS = {".git", "node_modules"}
SKIPPED_PREFIXES = ("scripts/vocabulary/", "tests/scripts/vocabulary/", "build")

IDENT = r"[A-Za-z0-9_]"


def _token(word: str) -> str:
    return rf"(?<!{IDENT}){re.escape(word)}(?!{IDENT})"


_TOKEN_RE = re.compile("|".join(_token(w) for w in sorted(TOKENS, key=len, reverse=True)))
_CONTEXT_RE = re.compile(
    r"(?P<pre>&\s*\w+::|(?:Moments|FrameList)::|`)?"
    rf"(?<!{IDENT})(?P<word>{'|'.join(CONTEXTUAL)})(?!{IDENT})"
    r"(?P<post>\s*\(\s*\)|`)?")
_ACCESSOR_RE = re.compile(
    rf"(?<!{IDENT})(?P<word>{'|'.join(ACCESSORS)})(?P<post>\s*\(\s*\))")
_MEMBER_RE = re.compile(
    rf"(?:(?<=\.)|(?<=->))(?P<word>{'|'.join(MEMBERS)})(?!{IDENT})(?!\s*\()")
_WHOLE_CONTEXT_RE = re.compile(rf"(?<!{IDENT})(?P<word>{'|'.join(CONTEXTUAL)})(?!{IDENT})")
_NOTE_RE = re.compile(rf"(?<=\.)(?P<word>{'|'.join(CONTEXTUAL)})(?=\")")
_STRING_RE = re.compile("|".join(rf'"{re.escape(s)}"' for s in STRINGS))
# The tag as a C++ literal anywhere but as the name of a described field, and
# in Python and JSON anywhere but as a key: a game field is named so.
_TAG_CPP_RE = re.compile(r'(?P<field>Field\s*\(\s*)?(?P<word>"' + TAG_OLD + '")')
_TAG_DATA_RE = re.compile(r'(?P<word>"' + TAG_OLD + r'")(?P<key>\s*:)?')
_INCLUDE_RE = re.compile(r'(#\s*include\s*[<"])(?P<word>[^">]+)([">])')
# C++ comments (converted as code: an apostrophe in them is no literal) and
# literals: raw strings (any delimiter), strings and characters.
_LITERAL_RE = re.compile(
    r'(?P<comment>//[^\n]*|/\*(?s:.*?)\*/)'
    r'|(?<![A-Za-z0-9_])(?:u8|[uUL])?R"(?P<delim>[^()\\\s"]{0,16})\((?s:.*?)\)(?P=delim)"'
    r'|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
_KEEP_BEGIN, _KEEP_END = "<!-- vocabulary: old names -->", "<!-- vocabulary: end -->"


@dataclass
class Hit:
    """One renamed occurrence: 1-based line, old and new spelling."""
    line: int
    old: str
    new: str


class Converter:
    """Converts texts and keeps the hits it made (for the check)."""

    def __init__(self) -> None:
        self.hits: list[Hit] = []
        self._text = ""
        self._offset = 0

    def _note(self, pos: int, old: str, new: str) -> None:
        line = self._text.count("\n", 0, self._offset + pos) + 1
        self.hits.append(Hit(line, old, new))

    def _sub(self, regex: re.Pattern, repl, text: str) -> str:
        def one(m: re.Match) -> str:
            new = repl(m)
            if new != m.group(0):
                old_word, new_word = m.group(0), new
                if "word" in regex.groupindex:  # note the name alone, not its context
                    head, tail = m.start("word") - m.start(), m.end() - m.end("word")
                    old_word, new_word = m["word"], new[head:len(new) - tail]
                self._note(m.start(), old_word, new_word)
            return new
        return regex.sub(one, text)

    def _code(self, text: str, whole_context: bool) -> str:
        text = self._sub(_TOKEN_RE, lambda m: TOKENS[m.group(0)], text)
        text = self._sub(_ACCESSOR_RE, lambda m: ACCESSORS[m["word"]] + m["post"], text)
        text = self._sub(_MEMBER_RE, lambda m: MEMBERS[m["word"]], text)
        if whole_context:
            return self._sub(_WHOLE_CONTEXT_RE, lambda m: CONTEXTUAL[m["word"]], text)

        def contextual(m: re.Match) -> str:
            pre, post = m["pre"] or "", m["post"] or ""
            called = post not in ("", "`")
            qualified = pre not in ("", "`")
            quoted = pre == "`" and post == "`"
            if not (called or qualified or quoted):
                return m.group(0)
            return pre + CONTEXTUAL[m["word"]] + post
        return self._sub(_CONTEXT_RE, contextual, text)

    def _strings(self, text: str) -> str:
        return self._sub(_STRING_RE, lambda m: '"' + STRINGS[m.group(0)[1:-1]] + '"', text)

    def _cpp_tag(self, text: str) -> str:
        return self._sub(_TAG_CPP_RE, lambda m: m.group(0) if m["field"] else f'"{TAG_NEW}"', text)

    def _data_tag(self, text: str) -> str:
        return self._sub(_TAG_DATA_RE, lambda m: m.group(0) if m["key"] else f'"{TAG_NEW}"', text)

    def _literal(self, text: str, whole_context: bool) -> str:
        """A C++ literal: authored names, the unambiguous identifiers (in messages,
        notes), and a moment named after an object ("Root.Update")."""
        text = self._sub(_TOKEN_RE, lambda m: TOKENS[m.group(0)], self._strings(text))
        moments = _WHOLE_CONTEXT_RE if whole_context else _NOTE_RE
        return self._sub(moments, lambda m: CONTEXTUAL[m["word"]], text)

    def _includes(self, text: str) -> str:
        def path(m: re.Match) -> str:
            parts = m.group(2).split("/")
            stem, dot, ext = parts[-1].rpartition(".")
            if dot and stem in FILE_STEMS:
                parts[-1] = FILE_STEMS[stem] + "." + ext
            return m.group(1) + "/".join(parts) + m.group(3)
        return self._sub(_INCLUDE_RE, path, text)

    def cpp(self, text: str, whole_context: bool = False, rel: str = "") -> str:
        """A C++ source: code and comments by every rule, literals by the string rules and TOKENS."""
        self._text, out, last, original = text, [], 0, text
        text = self._includes(text)
        for pattern, new in FIELD_DECLARATIONS.get(rel, []):
            text = self._sub(re.compile(pattern), lambda m: new, text)
        self._text = text
        for m in _LITERAL_RE.finditer(text):
            self._offset = last
            out.append(self._code(text[last:m.start()], whole_context))
            self._offset = m.start()
            segment = m.group(0)
            out.append(self._code(segment, whole_context) if m["comment"]
                       else self._literal(segment, whole_context))
            last = m.end()
        self._offset = last
        out.append(self._code(text[last:], whole_context))
        self._offset = 0
        # Whether a literal names a field shows in the code before it.
        self._text = joined = "".join(out)
        return _realign(original, self._cpp_tag(joined))

    def data(self, text: str) -> str:
        """Python, JSON content and seeds: authored names only."""
        self._text, self._offset = text, 0
        return self._data_tag(self._strings(text))

    def markdown(self, text: str) -> str:
        """Documentation: as code, except the kept regions."""
        out, rest, base = [], text, 0
        while True:
            begin = rest.find(_KEEP_BEGIN)
            head = rest if begin < 0 else rest[:begin]
            self._text, self._offset = text, base
            out.append(self._data_tag(self._strings(self._code(head, False))))
            if begin < 0:
                return "".join(out)
            end = rest.find(_KEEP_END, begin)
            end = len(rest) if end < 0 else end + len(_KEEP_END)
            out.append(rest[begin:end])
            base += end
            rest = rest[end:]


_GAP_RE = re.compile(r" {2,}(?=\S)")


def _realign(before: str, after: str) -> str:
    """Keeps columns: where a renamed word changed a line's length, the first
    gap of two or more spaces after the change is resized (to at least one
    space) so that what follows it, a trailing comment or the second column of
    a comment table, starts where it did."""
    old_lines, new_lines = before.split("\n"), after.split("\n")
    if len(old_lines) != len(new_lines):
        return after
    for i, (old, new) in enumerate(zip(old_lines, new_lines)):
        if old == new or len(old) == len(new):
            continue
        first = len(os.path.commonprefix([old, new]))
        old_gap, new_gap = _GAP_RE.search(old, first), _GAP_RE.search(new, first)
        if not old_gap or not new_gap or not _is_aligned(new, new_gap.end()):
            continue
        width = max(1, old_gap.end() - new_gap.start())
        new_lines[i] = new[:new_gap.start()] + " " * width + new[new_gap.end():]
    return "\n".join(new_lines)


def _is_aligned(line: str, column: int) -> bool:
    """A gap is for alignment when a comment follows it or the line is a comment."""
    return line[column:].startswith("//") or line.lstrip().startswith("//")


def _skipped(rel: str) -> bool:
    parts = rel.split("/")
    return any(p in SKIPPED_PARTS for p in parts) or rel.startswith(SKIPPED_PREFIXES)


def game_folders(root: Path) -> list[str]:
    """The game's source folders: every top-level folder outside the rest that holds C++ sources
    (a folder may be part of another folder's module and have no CMakeLists.txt of its own)."""
    others = set(CODE_DIRS) | {"content", "docs", "scripts", "cmake", "build"}
    return sorted(p.name for p in root.iterdir()
                  if p.is_dir() and p.name not in others and not p.name.startswith((".", "build"))
                  and ((p / "CMakeLists.txt").exists() or any(p.glob("*.cpp")) or any(p.glob("*.h"))))


def _files(root: Path, dirs: list[str]):
    for d in dirs:
        base = root / d
        if not base.is_dir():
            continue
        for p in sorted(base.rglob("*")):
            rel = p.relative_to(root).as_posix()
            if p.is_file() and not _skipped(rel):
                yield p, rel


def convert_file(path: Path, rel: str) -> tuple[str, str, list[Hit]] | None:
    """The file's text before and after conversion and the hits, or None when not converted."""
    try:
        before = path.read_text(encoding="utf-8")
    except (UnicodeDecodeError, OSError):
        return None
    c = Converter()
    suffix = path.suffix
    top = rel.split("/")[0]
    if suffix in CPP_SUFFIXES:
        after = c.cpp(before, rel in LIFECYCLE_FILES, rel)
    elif suffix == ".md" and (top in DOC_DIRS or "/" not in rel):
        after = c.markdown(before)
    elif suffix in PY_SUFFIXES or suffix in DATA_SUFFIXES or (top == "fuzz" and "/corpus/" in rel):
        after = c.data(before)
    else:
        return None
    return before, after, c.hits


def targets(root: Path) -> list[tuple[Path, str]]:
    """Every file the conversion looks at, once."""
    dirs = CODE_DIRS + game_folders(root) + DATA_DIRS + DOC_DIRS + ["scripts"]
    seen, out = set(), [(p, p.name) for p in sorted(root.glob("*.md")) if p.is_file()]
    for p, rel in _files(root, list(dict.fromkeys(dirs))):
        if rel not in seen:
            seen.add(rel)
            out.append((p, rel))
    return out


def renamed_path(rel: str) -> str | None:
    """Where a file named after a renamed type goes, or None."""
    parts = rel.split("/")
    stem, dot, ext = parts[-1].partition(".")
    if stem not in FILE_STEMS:
        return None
    parts[-1] = FILE_STEMS[stem] + dot + ext
    return "/".join(parts)


def _move(root: Path, rel: str, new_rel: str) -> None:
    inside_git = subprocess.run(["git", "-C", str(root), "ls-files", "--error-unmatch", rel],
                                capture_output=True).returncode == 0
    if inside_git:
        subprocess.run(["git", "-C", str(root), "mv", rel, new_rel], check=True)
    else:
        (root / rel).rename(root / new_rel)


def run(root: Path, dry_run: bool) -> int:
    changed = 0
    for path, rel in targets(root):
        result = convert_file(path, rel)
        if result and result[0] != result[1]:
            changed += 1
            if dry_run:
                for h in sorted(result[2], key=lambda h: h.line):
                    print(f"{rel}:{h.line}: {h.old} -> {h.new}")
            else:
                path.write_text(result[1], encoding="utf-8")
        new_rel = renamed_path(rel) if rel.split("/")[0] != "content" else None
        if new_rel and not (root / new_rel).exists():
            changed += 1
            if dry_run:
                print(f"{rel}: move to {new_rel}")
            else:
                _move(root, rel, new_rel)
    return changed


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("root", nargs="?", default=".")
    parser.add_argument("--dry-run", action="store_true")
    args = parser.parse_args(argv)
    changed = run(Path(args.root).resolve(), args.dry_run)
    print(f"vocabulary: {changed} file(s) {'would change' if args.dry_run else 'changed'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
