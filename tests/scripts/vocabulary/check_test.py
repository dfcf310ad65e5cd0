#!/usr/bin/env python3
"""The vocabulary check over its fixture tree: it refuses each kind of former
name in check/ at its place, passes what only looks like one, and passes the
tree once the rename has run.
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

CHECK_FINDINGS = [
    "engine/core/lamp.cpp:3: 'Awake' is a former name; use 'OnSetup'",
    "engine/core/lamp.cpp:4: 'gameObject' is a former name; use 'entity'",
    "engine/core/lamp.cpp:4: 'transform' is a former name; use 'placement'",
    "engine/core/lamp.cpp:5: 'GetComponent' is a former name; use 'FindComponent'",
    "engine/core/lamp.cpp:6: '\"MainCamera\"' is a former name; use '\"ViewCamera\"'",
    "engine/core/lamp.cpp:6: 'CompareTag' is a former name; use 'HasTag'",
    "engine/core/lamp.cpp:10: 'WaitForSeconds' is a former name; use 'GameSeconds'",
    "engine/core/lamp.cpp:10: 'deltaTime' is a former name; use 'frameSeconds'",
    "engine/core/lamp.cpp:11: 'RaycastHit' is a former name; use 'RayHit'",
    "engine/core/lamp.cpp:12: 'RectTransform' is a former name; use 'LayoutBox'",
    "engine/core/lamp.cpp:12: 'anchorMin' is a former name; use 'anchorLow'",
    "engine/core/lamp.cpp:13: 'Update' is a former name; use 'OnFrame'",
    "engine/core/lamp.cpp:14: 'OnEnable' is a former name; use 'OnActivate'",
    "engine/core/lamp.cpp:15: 'gameObject' is a former name; use 'entity'",
    "engine/core/lamp.h:3: 'engine/nav/nav_mesh_agent.h' is a former name; use 'engine/nav/nav_walker.h'",
    "engine/core/lamp.h:7: 'Awake' is a former name; use 'OnSetup'",
    "engine/core/lamp.h:8: 'Update' is a former name; use 'OnFrame'",
    "engine/core/lamp.h:9: 'OnTriggerEnter' is a former name; use 'OnOverlapBegin'",
    "engine/nav/nav_mesh_agent.h: named after a former type; use engine/nav/nav_walker.h",
    "player/walk.cpp:1: 'Start' is a former name; use 'OnBegin'",
    "player/walk.cpp:1: 'timeScale' is a former name; use 'gameSpeed'",
]

class CheckTest(unittest.TestCase):
    def test_each_kind_of_former_name_is_refused_at_its_place_and_lookalikes_pass(self) -> None:
        # engine/core/quiet.cpp holds only lookalikes and tools/ is outside the check: neither appears.
        result = run("check.py", FIXTURE / "check")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), CHECK_FINDINGS)
        self.assertIn("vocabulary: 21 former name(s); run scripts/vocabulary/rename.py", result.stderr)

    def test_the_check_passes_once_the_rename_has_run(self) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(shutil.copytree(FIXTURE / "check", Path(tmp) / "check"))
            run("rename.py", root)
            result = run("check.py", root)
            self.assertEqual((result.returncode, result.stdout.strip()), (0, "vocabulary: no former names"))
            quiet = (root / "engine/core/quiet.cpp").read_text()
            self.assertEqual(quiet, (FIXTURE / "check/engine/core/quiet.cpp").read_text())

if __name__ == "__main__":
    unittest.main()
