#!/usr/bin/env python3
"""The generated module table and diagram: written from a graph, and a stale document refused."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "module_docs.py")

GRAPH = {"game_folders": ["player"], "modules": [
    {"name": "engine_core", "dirs": ["engine/core"], "deps": ["glm::glm"], "private": []},
    {"name": "engine_nav", "dirs": ["engine/nav"], "deps": ["engine_core"], "private": ["qf_detour"]},
    {"name": "engine_net", "dirs": ["engine/net"], "deps": ["engine_core"],
     "private": ["engine_nav", "PkgConfig::CPPHTTPLIB", "/usr/lib/x86_64-linux-gnu/libtinygltf.so"]},
    {"name": "player", "dirs": ["player", "player/pickup"], "deps": ["engine_nav"], "private": []},
]}

DOCUMENT = """# Title

<!-- generated: module diagram (scripts/module_docs.py) -->
old diagram
<!-- end: module diagram -->

Words between.

<!-- generated: module table (scripts/module_docs.py) -->
| old | table |
<!-- end: module table -->
Words after.
"""

TABLE = [
    "| Module | Half | Folders | Uses | Uses privately | Backends |",
    "|---|---|---|---|---|---|",
    "| `engine_core` | engine | engine/core |  |  | glm |",
    "| `engine_nav` | engine | engine/nav | engine_core |  | Detour |",
    "| `engine_net` | engine | engine/net | engine_core | engine_nav | cpp-httplib, tinygltf |",
    "| `player` | game | player, player/pickup | engine_nav |  |  |",
]

DIAGRAM = ["```mermaid", "flowchart TD", "  subgraph game", "    player", "  end", "  subgraph engine",
           "    engine_core", "    engine_nav", "    engine_net", "  end",
           "  engine_nav --> engine_core", "  engine_net --> engine_core", "  engine_net -.-> engine_nav",
           "  player --> engine_nav", "```"]


class ModuleDocs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.graph = os.path.join(self.dir.name, "graph.json")
        self.doc = os.path.join(self.dir.name, "architecture.md")
        with open(self.graph, "w") as f:
            json.dump(GRAPH, f)
        self.write_doc(DOCUMENT)

    def tearDown(self):
        self.dir.cleanup()

    def write_doc(self, text):
        with open(self.doc, "w") as f:
            f.write(text)

    def run_script(self, mode):
        done = subprocess.run([sys.executable, SCRIPT, mode, self.graph, self.doc], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_write_fills_both_blocks_and_keeps_the_rest(self):
        self.assertEqual(self.run_script("--write")[0], 0)
        with open(self.doc) as f:
            lines = f.read().split("\n")
        start = lines.index("<!-- generated: module table (scripts/module_docs.py) -->")
        self.assertEqual(lines[start + 1:start + 1 + len(TABLE)], TABLE)
        self.assertEqual(lines[start + 1 + len(TABLE)], "<!-- end: module table -->")
        start = lines.index("<!-- generated: module diagram (scripts/module_docs.py) -->")
        self.assertEqual(lines[start + 1:start + 1 + len(DIAGRAM)], DIAGRAM)
        self.assertIn("Words between.", lines)
        self.assertEqual(lines[-2:], ["Words after.", ""])
        self.assertEqual(self.run_script("--check")[0], 0, "a written document checks")

    def test_a_stale_document_fails_the_check_and_says_how_to_fix_it(self):
        self.assertEqual(self.run_script("--write")[0], 0)
        with open(self.doc) as f:
            written = f.read()
        stale_cases = {
            "a module missing": written.replace(TABLE[5] + "\n", ""),
            "a use missing": written.replace("  engine_net -.-> engine_nav\n", ""),
            "an edited cell": written.replace("cpp-httplib, tinygltf", "cpp-httplib"),
        }
        for what, text in stale_cases.items():
            with self.subTest(what):
                self.write_doc(text)
                code, out = self.run_script("--check")
                self.assertEqual(code, 1, out)
                self.assertIn("the module table or diagram differs from", out)
                self.assertIn("run scripts/module_docs.py --write", out)
                with open(self.doc) as f:
                    self.assertEqual(f.read(), text, "--check never writes")

    def test_a_document_without_markers_is_refused(self):
        self.write_doc("# Title\n\nNo blocks here.\n")
        code, out = self.run_script("--check")
        self.assertEqual(code, 1)
        self.assertIn("no '<!-- generated: module table (scripts/module_docs.py) -->'", out)


if __name__ == "__main__":
    unittest.main()
