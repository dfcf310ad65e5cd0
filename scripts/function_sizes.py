#!/usr/bin/env python3
"""The largest functions of the engine and game code, by lines and by cyclomatic complexity.

A plain count, no compiler: comments and literals are blanked, function bodies
are found by their braces (a "{" after a parameter list outside any other
function), and the complexity of a body is 1 + its if, for, while, case,
catch, &&, || and ?. Lambdas count towards the function they are written in.

A function over the limits (80 lines, complexity 25) passes only when the
comment right above it starts a line with "Kept whole:" and says why.

Usage: function_sizes.py [--top N] [--check] <source root> <folder>...
  prints the N (10) largest by lines and by complexity, then those over the
  limits; --check fails (1) when one of those has no "Kept whole:" comment.
"""
import os
import re
import sys

MAX_LINES = 80
MAX_COMPLEXITY = 25
SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp", ".inl")
BRANCH = re.compile(r"\b(if|for|while|case|catch)\b|&&|\|\||\?")
NOT_FUNCTIONS = re.compile(r"^\s*(namespace|class|struct|union|enum)\b|=\s*$|\b(namespace|class|struct|enum)\s+\w*\s*$")
NAME_BEFORE_PARAMETERS = re.compile(r"([~\w:<>]+(?:operator\s*[^\s(]+)?)\s*\($")
REASON = "Kept whole:"


def blank(text):
    """The text with comments, strings and characters blanked (newlines kept), and the comments' lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def header_start(code, brace):
    """Where the text before `brace` that may be a function header starts: after the previous
    statement or block, passing over brace-initialised members of a constructor ("x{v}")."""
    k = brace - 1
    while k >= 0:
        c = code[k]
        if c in ";{":
            return k + 1
        if c == "}":
            opening = matching_open(code, k)
            before = code[:opening].rstrip()
            after = code[k + 1:brace + 1].lstrip()
            initializer = before and (before[-1].isalnum() or before[-1] in "_>") and after[:1] in (",", "{")
            if opening < 0 or not initializer:
                return k + 1  # the end of a block
            k = opening  # a braced initializer: part of the header
        k -= 1
    return 0


def matching_open(code, close):
    depth = 0
    for k in range(close, -1, -1):
        if code[k] == "}":
            depth += 1
        elif code[k] == "{":
            depth -= 1
            if depth == 0:
                return k
    return -1


def header_before(code, brace):
    """The text from the end of the previous statement or block up to `brace`."""
    return code[header_start(code, brace):brace]


def function_name(header):
    """The function a header defines, or None when the brace opens something else."""
    flat = re.sub(r"\s+", " ", header).strip()
    if not flat or NOT_FUNCTIONS.search(flat) or flat.startswith("#"):
        return None
    # A constructor's initializer list: the header ends with the parameter list before it.
    init_list = re.search(r"\)\s*(?:noexcept\s*)?:(?!:)", flat)
    if init_list:
        flat = flat[:init_list.start() + 1]
    # Strip what may stand between the parameter list and the body.
    flat = re.sub(r"\s*(const|noexcept|override|final|mutable|&|&&)\s*$", "", flat)
    flat = re.sub(r"\s*->\s*[\w:<>,\s*&]+$", "", flat)
    depth = 0
    for k in range(len(flat) - 1, -1, -1):
        if flat[k] == ")":
            depth += 1
        elif flat[k] == "(":
            depth -= 1
            if depth == 0:
                before = flat[:k + 1]
                # A constructor's initializer list: the name comes before the ":".
                init = re.search(r"\)\s*:\s*[\w:]+\s*\($", before)
                if init:
                    return function_name(flat[:flat.rfind(":", 0, init.end())])
                m = NAME_BEFORE_PARAMETERS.search(before)
                if not m or m.group(1) in ("if", "for", "while", "switch", "catch", "return", "sizeof"):
                    return None
                return m.group(1)
        elif depth == 0 and flat[k] not in " ":
            if k == len(flat) - 1:
                return None  # the header does not end in a parameter list
    return None


def functions_in(path, text):
    """(name, first line, lines, complexity, reason given) of each function defined in `text`."""
    code = blank(text)
    found = []
    stack = []  # for each open brace: the function it opens, or None
    for m in re.finditer(r"[{}]", code):
        if m.group() == "{":
            name = None
            if not any(stack):
                name = function_name(header_before(code, m.start()))
            stack.append((name, m.start()) if name else None)
        elif stack:
            opened = stack.pop()
            if opened:
                name, start = opened
                body = code[start:m.end()]
                first = code.count("\n", 0, start) + 1
                lines = body.count("\n") + 1
                complexity = 1 + len(BRANCH.findall(body))
                found.append((f"{path}:{first}", name, lines, complexity, has_reason(text, code, start)))
    return found


def has_reason(text, code, brace):
    """Whether the comment block just above the function's header holds a "Kept whole:" line."""
    start = header_start(code, brace)
    first = start + len(code[start:brace]) - len(code[start:brace].lstrip())
    above = text[:first].rstrip().split("\n")
    for line in reversed(above[-12:]):
        stripped = line.strip()
        if not stripped.startswith("//"):
            break
        if stripped.lstrip("/ ").startswith(REASON):
            return True
    return False


def scan(root, folders):
    result = []
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(dirpath, f)
                    with open(path, encoding="utf-8", errors="replace") as src:
                        rel = os.path.relpath(path, root).replace(os.sep, "/")
                        result.extend(functions_in(rel, src.read()))
    return result


def main(argv):
    args = argv[1:]
    top, check = 10, False
    while args and args[0].startswith("--"):
        if args[0] == "--top" and len(args) > 1:
            top, args = int(args[1]), args[2:]
        elif args[0] == "--check":
            check, args = True, args[1:]
        else:
            break
    if len(args) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = scan(args[0], args[1:])
    for title, key in (("lines", 2), ("complexity", 3)):
        print(f"largest by {title}:")
        for where, name, lines, complexity, _ in sorted(found, key=lambda f: -f[key])[:top]:
            print(f"  {lines:4d} lines  {complexity:3d} complexity  {name}  ({where})")
    over = [f for f in found if f[2] > MAX_LINES or f[3] > MAX_COMPLEXITY]
    unexplained = [f for f in over if not f[4]]
    print(f"over {MAX_LINES} lines or complexity {MAX_COMPLEXITY}: {len(over)}, "
          f"{len(unexplained)} without a \"{REASON}\" comment")
    for where, name, lines, complexity, reason in over:
        print(f"  {'' if reason else 'UNEXPLAINED '}{name} ({where}): {lines} lines, complexity {complexity}")
    return 1 if check and unexplained else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
