#!/usr/bin/env python3
"""The vocabulary rename over its fixture tree: rename/before is converted into
exactly rename/after (file moves included), and a second run changes nothing.
"""
from __future__ import annotations

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCRIPTS = HERE.parents[2] / "scripts" / "vocabulary"
FIXTURE = HERE


def run(script: str, *args: Path | str) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(SCRIPTS / script), *map(str, args)],
                          capture_output=True, text=True)


def tree(root: Path) -> dict[str, bytes]:
    return {p.relative_to(root).as_posix(): p.read_bytes()
            for p in sorted(root.rglob("*")) if p.is_file() and ".git" not in p.parts}


class RenameTest(unittest.TestCase):
    def setUp(self) -> None:
        self.tmp = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.tmp)

    def copy(self, name: str) -> Path:
        return Path(shutil.copytree(FIXTURE / "rename" / name, self.tmp / name))

    def assertTreeEqual(self, got: Path, want: Path) -> None:
        got_files, want_files = tree(got), tree(want)
        self.assertEqual(sorted(got_files), sorted(want_files))
        for rel, data in want_files.items():
            self.assertEqual(got_files[rel].decode(), data.decode(), rel)

    def test_the_old_tree_becomes_the_converted_one_and_a_second_run_changes_nothing(self) -> None:
        root = self.copy("before")
        first = run("rename.py", root)
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertIn("vocabulary: 16 file(s) changed", first.stdout)
        self.assertTreeEqual(root, FIXTURE / "rename" / "after")
        second = run("rename.py", root)
        self.assertIn("vocabulary: 0 file(s) changed", second.stdout)
        self.assertTreeEqual(root, FIXTURE / "rename" / "after")

    def test_a_converted_tree_is_left_as_it_is(self) -> None:
        root = self.copy("after")
        dry = run("rename.py", "--dry-run", root)
        self.assertEqual(dry.stdout.strip(), "vocabulary: 0 file(s) would change")
        self.assertIn("vocabulary: 0 file(s) changed", run("rename.py", root).stdout)
        self.assertTreeEqual(root, FIXTURE / "rename" / "after")

    def test_inside_git_the_files_named_after_a_type_move_with_git(self) -> None:
        root = self.copy("before")
        git = ["git", "-C", str(root), "-c", "user.name=t", "-c", "user.email=t@t"]
        for step in (["init", "-q"], ["add", "-A"], ["commit", "-q", "-m", "old words"]):
            subprocess.run(git + step, check=True, capture_output=True)
        self.assertEqual(run("rename.py", root).returncode, 0)
        status = subprocess.run(git + ["status", "--porcelain"], check=True, capture_output=True,
                                text=True).stdout.splitlines()
        for old, new in [("engine/nav/nav_mesh_agent.h", "engine/nav/nav_walker.h"),
                         ("engine/nav/nav_mesh_agent.cpp", "engine/nav/nav_walker.cpp"),
                         ("tests/engine/nav/nav_mesh_agent.cpp", "tests/engine/nav/nav_walker.cpp")]:
            self.assertIn(f"R  {old} -> {new}", [line.replace("RM", "R ") for line in status])
        self.assertTreeEqual(root, FIXTURE / "rename" / "after")

    def test_the_dry_run_names_each_place_and_changes_nothing(self) -> None:
        root = self.copy("before")
        dry = run("rename.py", "--dry-run", root).stdout.splitlines()
        for line in ["engine/ui/panel.cpp:18: CompareTag -> HasTag",
                     'engine/ui/panel.cpp:18: "MainCamera" -> "ViewCamera"',
                     "engine/nav/nav_mesh_agent.cpp:5: Update -> OnFrame",
                     "content/scenes/Test.scene:3: \"Engine.NavMeshAgent\" -> \"Engine.NavWalker\"",
                     "engine/nav/nav_mesh_agent.h: move to engine/nav/nav_walker.h"]:
            self.assertIn(line, dry)
        self.assertTreeEqual(root, FIXTURE / "rename" / "before")


if __name__ == "__main__":
    unittest.main()
