#!/usr/bin/env python3
"""The module boundary check on a small tree with one fault of each kind."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check_modules.py")
FIXTURE = os.path.join(HERE, "fixture")


def run(root, graph):
    done = subprocess.run([sys.executable, SCRIPT, root, graph], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class FixtureTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.code, cls.lines = run(FIXTURE, os.path.join(FIXTURE, "module_graph.json"))

    def test_fails(self):
        self.assertEqual(self.code, 1, "\n".join(self.lines))

    def test_reports_each_fault_and_nothing_else(self):
        expected = [
            "module cycle: loop_a -> loop_b -> loop_a",
            'engine/base/base.cpp:2: base includes "engine/top/top.h" of top, which base does not declare',
            'player/walk.cpp:3: player includes "orphan/orphan.h", which belongs to no module',
            'player/walk.cpp:5: game folder player/ includes the Bullet header '
            '"btBulletCollisionCommon.h"; use an engine header instead',
            'player/walk.cpp:6: game folder player/ includes the OpenGL header '
            '"epoxy/gl.h"; use an engine header instead',
            "5 module boundary error(s)",
        ]
        self.assertEqual(self.lines, expected)

    def test_engine_modules_may_use_backends(self):
        # engine/top/top.h includes SDL: only game folders are held to engine headers.
        self.assertFalse(any("SDL" in line for line in self.lines))


def module(name, folder, deps=(), private=()):
    return {"name": name, "dirs": [folder], "deps": list(deps), "private": list(private)}


def run_tree(files, modules, game_folders=()):
    """Writes `files` (path -> text) and the graph to a fresh tree and checks it."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        graph = os.path.join(root, "graph.json")
        with open(graph, "w") as f:
            json.dump({"game_folders": list(game_folders), "modules": modules}, f)
        return run(root, graph)


class Uses(unittest.TestCase):
    FILES = {"engine/base/base.h": "#pragma once\n",
             "engine/top/top.h": '#include "engine/base/base.h"\n',
             "player/walk.cpp": '#include "engine/top/top.h"\n#include "engine/base/base.h"\n'}

    def test_public_uses_pass_on(self):
        code, lines = run_tree(self.FILES, [module("base", "engine/base"),
                                            module("top", "engine/top", deps=["base"]),
                                            module("player", "player", deps=["top"])], ["player"])
        self.assertEqual(code, 0, "\n".join(lines))

    def test_private_uses_do_not_pass_on(self):
        code, lines = run_tree(self.FILES, [module("base", "engine/base"),
                                            module("top", "engine/top", private=["base"]),
                                            module("player", "player", deps=["top"])])
        self.assertEqual(code, 1)
        self.assertIn('player/walk.cpp:2: player includes "engine/base/base.h" of base, '
                      "which player does not declare", lines)

    def test_a_cycle_of_folders_fails_though_the_modules_have_none(self):
        # tools/motion sits in devtools/ but uses animation, which uses devtools' base.
        files = {"devtools/base/base.h": "#pragma once\n", "animation/clip.h": "#pragma once\n",
                 "devtools/motion/motion.h": "#pragma once\n"}
        modules = [module("devtools", "devtools/base"), module("animation", "animation", deps=["devtools"]),
                   module("devtools_motion", "devtools/motion", deps=["animation"])]
        code, lines = run_tree(files, modules)
        self.assertEqual(code, 1, "\n".join(lines))
        self.assertEqual(lines, ["folder cycle: animation -> devtools -> animation", "1 module boundary error(s)"])
        modules[2] = module("animation_console", "animation/console", deps=["animation", "devtools"])
        code, lines = run_tree(files, modules)
        self.assertEqual(code, 0, "a command module in the folder it serves breaks the cycle:\n" + "\n".join(lines))


class BlindSpots(unittest.TestCase):
    """Each way a survival/ file reaches what it may not: it fails, naming the include."""
    MODULES = [module("nav", "engine/nav"), module("survival", "survival")]
    BASE = {"engine/nav/nav_mesh.h": "#pragma once\n", "survival/hunger.h": "#pragma once\n"}
    CASES = [
        ("relative include",
         {"survival/hunger.cpp": '#include "../engine/nav/nav_mesh.h"\n'},
         'survival/hunger.cpp:1: survival includes "../engine/nav/nav_mesh.h" (engine/nav/nav_mesh.h) of nav, '
         "which survival does not declare"),
        ("relative include from a nested folder",
         {"survival/deep/thirst.cpp": '#include "../../engine/nav/nav_mesh.h"\n'},
         'survival/deep/thirst.cpp:1: survival includes "../../engine/nav/nav_mesh.h" (engine/nav/nav_mesh.h) '
         "of nav, which survival does not declare"),
        ("angle-bracket project include",
         {"survival/hunger.cpp": "#include <engine/nav/nav_mesh.h>\n"},
         'survival/hunger.cpp:1: survival includes "engine/nav/nav_mesh.h" of nav, which survival does not declare'),
        ("relative include of no module",
         {"survival/hunger.cpp": '#include "../orphan/orphan.h"\n', "orphan/orphan.h": "#pragma once\n"},
         'survival/hunger.cpp:1: survival includes "../orphan/orphan.h" (orphan/orphan.h), which belongs to no module'),
        ("tinygltf", {"survival/hunger.cpp": '#include "tiny_gltf.h"\n'},
         'survival/hunger.cpp:1: game folder survival/ includes the tinygltf header "tiny_gltf.h"; '
         "use an engine header instead"),
        ("FreeType", {"survival/hunger.cpp": "#include <ft2build.h>\n"},
         'survival/hunger.cpp:1: game folder survival/ includes the FreeType header "ft2build.h"; '
         "use an engine header instead"),
        ("HarfBuzz", {"survival/hunger.cpp": "#include <hb-ft.h>\n"},
         'survival/hunger.cpp:1: game folder survival/ includes the HarfBuzz header "hb-ft.h"; '
         "use an engine header instead"),
        ("nlohmann-json", {"survival/hunger.cpp": "#include <nlohmann/json.hpp>\n"},
         'survival/hunger.cpp:1: game folder survival/ includes the nlohmann-json header "nlohmann/json.hpp"; '
         "use an engine header instead"),
        ("dlopen", {"survival/hunger.cpp": "#include <dlfcn.h>\n"},
         'survival/hunger.cpp:1: game folder survival/ includes the dlopen header "dlfcn.h"; '
         "use an engine header instead"),
    ]

    def test_each_blind_spot_fails_with_its_message(self):
        for what, files, message in self.CASES:
            with self.subTest(what):
                code, lines = run_tree({**self.BASE, **files}, self.MODULES, ["survival"])
                self.assertEqual(code, 1, "\n".join(lines))
                self.assertEqual(lines, [message, "1 module boundary error(s)"])

    def test_same_folder_and_declared_relative_includes_pass(self):
        files = {**self.BASE, "survival/hunger.cpp": '#include "hunger.h"\n#include "../engine/nav/nav_mesh.h"\n'}
        modules = [module("nav", "engine/nav"), module("survival", "survival", deps=["nav"])]
        code, lines = run_tree(files, modules, ["survival"])
        self.assertEqual(code, 0, "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
