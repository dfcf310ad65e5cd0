#!/usr/bin/env python3
"""The function size report: what it counts, and --check on a function over the limits."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "function_sizes.py")

SMALL = '''#include "x.h"
namespace Engine {
namespace {
// if (a) { while (b) {} } in a comment counts nothing
int Pick(int a, int b) {
    const char* text = "if (x && y) { } ? :";
    auto twice = [](int v) { return v > 0 ? v * 2 : 0; };
    if (a > 0 && b > 0) return twice(a);
    for (int i = 0; i < b; ++i)
        if (i == a || i == b) return i;
    switch (a) {
        case 1: return 1;
        case 2: return 2;
    }
    return 0;
}
}  // namespace

Thing::Thing(int v) : value(v), other{v} {
    if (v) value = 1;
}
}  // namespace Engine
'''


def long_function(name, reason=""):
    body = "\n".join(f"    step{i}();" for i in range(90))
    return f"{reason}void {name}() {{\n{body}\n}}\n"


def run(files, *flags):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, *flags, root, "engine"], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class FunctionSizes(unittest.TestCase):
    def test_counts_lines_and_branches_but_not_comments_or_strings(self):
        code, lines = run({"engine/x.cpp": SMALL}, "--top", "2")
        self.assertEqual(code, 0, "\n".join(lines))
        # 1 + if, &&, for, if, ||, case, case and the lambda's ?: = 9.
        self.assertIn("    12 lines    9 complexity  Pick  (engine/x.cpp:5)", lines)
        self.assertIn("     3 lines    2 complexity  Thing::Thing  (engine/x.cpp:19)", lines)
        self.assertIn('over 80 lines or complexity 25: 0, 0 without a "Kept whole:" comment', lines)

    def test_a_long_function_fails_the_check_unless_a_comment_says_why(self):
        files = {"engine/long.cpp": long_function("Walk") + long_function("Bake", "// Kept whole: one pass.\n")}
        code, lines = run(files, "--check")
        self.assertEqual(code, 1, "\n".join(lines))
        self.assertIn('over 80 lines or complexity 25: 2, 1 without a "Kept whole:" comment', lines)
        self.assertIn("  UNEXPLAINED Walk (engine/long.cpp:1): 92 lines, complexity 1", lines)
        self.assertIn("  Bake (engine/long.cpp:94): 92 lines, complexity 1", lines)
        code, lines = run({"engine/long.cpp": long_function("Bake", "// Kept whole: one pass.\n")}, "--check")
        self.assertEqual(code, 0, "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
