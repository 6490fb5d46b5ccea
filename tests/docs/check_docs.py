#!/usr/bin/env python3
"""Checks that README.md and docs/*.md cite tests and files that exist.

    check_docs.py ROOT

ROOT is the source tree. For each page it reads the inline code spans (not
fenced blocks) and the links, and reports, as PAGE:LINE: PROBLEM, every

  - cited test whose file is not under tests/, or whose suite and test that
    file does not define. The forms, in a code span:
        FILE: Suite.Test                      TEST or TEST_F
        FILE: Prefix/Suite.Test/Instance      TEST_P, instantiated by
                                              INSTANTIATE_TEST_SUITE_P(Prefix, Suite, ...),
                                              the instance named by the string "Instance"
        FILE: Prefix/Suite.Test/*             every instance
        FILE: Suite.*                         any test of the suite
        Suite.Test (and the forms above)      bare: in the file cited last
                                              before it under the same heading
        .../Instance                          another instance of the test
                                              cited just before
  - file cited alone in a table's Tests column (under tests/), or path under
    a top folder of the tree, that does not exist; fuzz target named as
    "FILE (fuzz target NAME)" that tests/fuzz/CMakeLists.txt does not make
    from that file;
  - relative link or picture whose file does not exist, or whose #anchor is
    no heading of that page.

Exit code 0 when there is nothing to report, 1 otherwise.
"""

import bisect
import glob
import os
import re
import sys

TEST_FILE = re.compile(r"[\w./-]+\.(?:cpp|cc|h)")
TEST_NAME = re.compile(r"(?:(?P<prefix>\w+)/)?(?P<suite>\w+)\.(?P<test>\w+|\*)(?:/(?P<instance>\w+|\*))?")
CITATION = re.compile(r"(?P<file>" + TEST_FILE.pattern + r"): (?P<name>\S+)")
BARE_NAME = re.compile(r"(?:[A-Z]\w*/)?[A-Z]\w*\.(?:[A-Z]\w*|\*)(?:/(?:\w+|\*))?")
# A span naming a source file and something after it, read as a citation.
SOURCE_COLON = re.compile(r"\.(?:cpp|cc|h):")
OTHER_INSTANCE = re.compile(r"\.\.\./(?P<instance>\w+)")
PATH = re.compile(r"[\w.-]+(?:/[\w.*-]+)+/?")
LINK = re.compile(r"!?\[[^\]]*\]\((?P<target>[^)\s]+)(?:\s+\"[^\"]*\")?\)")
HEADING = re.compile(r"#{1,6} +(?P<title>.*?) *#*$")
FENCE = re.compile(r" {0,3}(```|~~~)")

# C++ source: comments are dropped, string literals kept (instance names).
CPP_TOKEN = re.compile(
    r'(?P<raw>(?<!\w)R"(?P<delimiter>[^(\s]{0,16})\((?:.|\n)*?\)(?P=delimiter)")'
    r'|(?P<string>"(?:\\.|[^"\\\n])*")'
    r"|(?P<char>'(?:\\.|[^'\\\n])*')"
    r"|(?P<comment>//[^\n]*|/\*(?:.|\n)*?\*/)"
)
TEST_DEFINITION = re.compile(r"\b(?P<kind>TEST|TEST_F|TEST_P)\s*\(\s*(?P<suite>\w+)\s*,\s*(?P<test>\w+)\s*\)")
INSTANTIATION = re.compile(r"\bINSTANTIATE_TEST_SUITE_P\s*\(\s*(?P<prefix>\w+)\s*,\s*(?P<suite>\w+)\s*,")


class TestFile:
    """What one test file defines."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        self.literals = set()

        def keep_code(match):
            if match.group("comment"):
                return " "
            if match.group("string"):
                self.literals.add(match.group("string")[1:-1])
            return match.group(0)

        code = CPP_TOKEN.sub(keep_code, text)
        self.tests = {(m["suite"], m["test"]): m["kind"] for m in TEST_DEFINITION.finditer(code)}
        self.instantiations = {(m["prefix"], m["suite"]) for m in INSTANTIATION.finditer(code)}

    def problem(self, name):
        """Why the test named so is not in this file, or None."""
        parts = TEST_NAME.fullmatch(name)
        if parts is None:
            return "cannot read a test name in '%s'" % name
        prefix, suite, test, instance = parts.group("prefix", "suite", "test", "instance")
        if prefix is not None and (prefix, suite) not in self.instantiations:
            return "no INSTANTIATE_TEST_SUITE_P(%s, %s, ...)" % (prefix, suite)
        if test == "*":
            if not any(s == suite for s, _ in self.tests):
                return "no test of suite %s" % suite
            return None
        kind = self.tests.get((suite, test))
        if kind is None:
            return "no TEST, TEST_F or TEST_P (%s, %s)" % (suite, test)
        if kind != "TEST_P":
            if prefix is not None or instance is not None:
                return "%s.%s is a %s: it has no instances" % (suite, test, kind)
            return None
        if prefix is None or instance is None:
            return "%s.%s is a TEST_P: name it Prefix/%s.%s/Instance" % (suite, test, suite, test)
        if instance != "*" and instance not in self.literals:
            return 'no instance "%s" among the strings of the file' % instance
        return None


def slug(title):
    """The anchor of a heading, as the usual Markdown renderers make it."""
    return re.sub(r"[^\w\- ]", "", title.strip().lower()).replace(" ", "-")


class Page:
    """A Markdown page: its text without fenced blocks, its code spans, headings and table cells."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as source:
            lines = source.read().split("\n")
        fenced = False
        kept = []
        self.headings = []  # (offset, anchor)
        offset = 0
        for line in lines:
            if FENCE.match(line):
                fenced = not fenced
                line = ""
            elif fenced:
                line = ""
            else:
                heading = HEADING.match(line)
                if heading:
                    self.headings.append((offset, slug(heading["title"])))
            kept.append(line)
            offset += len(line) + 1
        self.text = "\n".join(kept)
        self.line_starts = [0]
        for line in kept[:-1]:
            self.line_starts.append(self.line_starts[-1] + len(line) + 1)
        self.spans = list(self._code_spans())
        self.tests_cells = list(self._tests_cells())

    def line_of(self, offset):
        return bisect.bisect_right(self.line_starts, offset)

    def heading_before(self, offset):
        return bisect.bisect_right([o for o, _ in self.headings], offset)

    def anchors(self):
        return {anchor for _, anchor in self.headings}

    def _code_spans(self):
        """(start, end, content) of each inline code span, as CommonMark reads them."""
        position = 0
        while True:
            opening = re.compile(r"`+").search(self.text, position)
            if opening is None:
                return
            ticks = opening.group(0)
            closing = re.compile(r"(?<!`)" + ticks + r"(?!`)").search(self.text, opening.end())
            if closing is None:
                position = opening.end()
                continue
            content = self.text[opening.end():closing.start()].replace("\n", " ")
            if len(content) > 2 and content[0] == " " and content[-1] == " ":
                content = content[1:-1]
            yield opening.start(), closing.end(), content
            position = closing.end()

    def in_span(self, offset):
        return any(start <= offset < end for start, end, _ in self.spans)

    def _tests_cells(self):
        """(start, end) of each cell under a table header named Tests."""
        column = None
        offset = 0
        for line in self.text.split("\n"):
            if not line.startswith("|"):
                column = None
            else:
                pipes = [offset + i for i, c in enumerate(line) if c == "|" and not self.in_span(offset + i)]
                cells = [line[a - offset + 1:b - offset].strip() for a, b in zip(pipes, pipes[1:])]
                if column is None and "Tests" in cells:
                    column = cells.index("Tests")
                elif column is not None and column + 1 < len(pipes):
                    yield pipes[column] + 1, pipes[column + 1]
            offset += len(line) + 1

    def in_tests_cell(self, offset):
        return any(start <= offset < end for start, end in self.tests_cells)


class Checker:
    def __init__(self, root):
        self.root = root
        self.test_files = {}
        self.top_folders = {
            name for name in os.listdir(root)
            if os.path.isdir(os.path.join(root, name)) and not name.startswith(("build", ".git"))
        }
        self.problems = []
        self.fuzz_target_names = None

    def report(self, page, offset, problem):
        where = os.path.relpath(page.path, self.root)
        self.problems.append("%s:%d: %s" % (where, page.line_of(offset), problem))

    def test_file(self, name):
        """The file's definitions, or None when there is no such file under tests/."""
        if name not in self.test_files:
            path = os.path.join(self.root, "tests", name)
            self.test_files[name] = TestFile(path) if os.path.isfile(path) else None
        return self.test_files[name]

    def check_test(self, page, offset, file_name, name):
        test_file = self.test_file(file_name)
        if test_file is None:
            self.report(page, offset, "tests/%s does not exist (cited for %s)" % (file_name, name))
            return
        problem = test_file.problem(name)
        if problem:
            self.report(page, offset, "tests/%s: %s: %s" % (file_name, name, problem))

    def fuzz_targets(self):
        """The names of the fuzz targets tests/fuzz/CMakeLists.txt makes."""
        if self.fuzz_target_names is None:
            with open(os.path.join(self.root, "tests", "fuzz", "CMakeLists.txt"), encoding="utf-8") as cmake:
                self.fuzz_target_names = set(re.findall(r"orvane_fuzz_target\(\s*(\w+)", cmake.read()))
        return self.fuzz_target_names

    def check_fuzz_target(self, page, offset, file_name, target):
        with open(os.path.join(self.root, "tests", "fuzz", "CMakeLists.txt"), encoding="utf-8") as cmake:
            made = re.search(r"orvane_fuzz_target\(\s*%s\s+%s\b" % (re.escape(target), re.escape(os.path.basename(file_name))),
                             cmake.read())
        if made is None:
            self.report(page, offset, "tests/fuzz/CMakeLists.txt makes no fuzz target %s from %s" % (target, file_name))

    def check_citations(self, page):
        file_name = None  # the file cited last under the current heading
        name = None       # the test cited last
        heading = 0
        spans = page.spans
        for index, (start, end, content) in enumerate(spans):
            if page.heading_before(start) != heading:
                heading, file_name, name = page.heading_before(start), None, None
            citation = CITATION.fullmatch(content)
            other = OTHER_INSTANCE.fullmatch(content)
            if citation:
                file_name, name = citation["file"], citation["name"]
                self.check_test(page, start, file_name, name)
            elif BARE_NAME.fullmatch(content) or other:
                if other:
                    last = TEST_NAME.fullmatch(name or "")
                    if last is None:
                        self.report(page, start, "%s follows no test name" % content)
                        continue
                    name = name[:last.start("instance") - 1] if last["instance"] else name
                    name += "/" + other["instance"]
                else:
                    name = content
                if file_name is None:
                    self.report(page, start, "%s: no test file cited before it under this heading" % content)
                else:
                    self.check_test(page, start, file_name, name)
            elif page.in_tests_cell(start) and TEST_FILE.fullmatch(content):
                if not os.path.isfile(os.path.join(self.root, "tests", content)):
                    self.report(page, start, "tests/%s does not exist" % content)
                elif index + 1 < len(spans) and page.text[end:spans[index + 1][0]] == " (fuzz target ":
                    self.check_fuzz_target(page, start, content, spans[index + 1][2])
            elif PATH.fullmatch(content) and content.split("/")[0] in self.top_folders:
                if not glob.glob(os.path.join(self.root, content)):
                    self.report(page, start, "%s does not exist" % content)
            elif SOURCE_COLON.search(content):
                self.report(page, start, "%s: not a citation, which reads FILE: Suite.Test" % content)
            elif page.in_tests_cell(start) and content not in self.fuzz_targets():
                if not (index > 0 and page.text[spans[index - 1][1]:start] == " (fuzz target "):
                    self.report(page, start, "%s: neither a test, a test file nor a fuzz target" % content)

    def check_links(self, page, pages):
        for link in LINK.finditer(page.text):
            if page.in_span(link.start()):
                continue
            target = link["target"]
            if re.match(r"[a-z][a-z0-9+.-]*:", target):
                continue  # an address with a scheme: http:, mailto:
            path, _, anchor = target.partition("#")
            full = os.path.normpath(os.path.join(os.path.dirname(page.path), path)) if path else page.path
            if not os.path.exists(full):
                self.report(page, link.start(), "link to %s: no such file" % target)
            elif anchor and full.endswith(".md"):
                linked = pages.get(full) or Page(full)
                if anchor not in linked.anchors():
                    self.report(page, link.start(), "link to %s: no heading with that anchor" % target)

    def run(self):
        paths = [os.path.join(self.root, "README.md")] + sorted(glob.glob(os.path.join(self.root, "docs", "*.md")))
        pages = {os.path.normpath(path): Page(path) for path in paths if os.path.isfile(path)}
        for page in pages.values():
            self.check_citations(page)
            self.check_links(page, pages)
        return sorted(self.problems, key=lambda problem: (problem.split(":")[0], int(problem.split(":")[1])))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check_docs.py ROOT\n")
        return 2
    problems = Checker(os.path.abspath(argv[1])).run()
    for problem in problems:
        print(problem)
    if problems:
        print("check_docs: %d problem(s) in the docs' citations and links" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
