#!/usr/bin/env python3
"""check_docs.py on a small tree of its own: a page that cites each form
rightly passes, and each fault put into it is found, once, on its line."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_docs  # noqa: E402

TEST_SOURCE = r'''
// TEST(Commented, Out) is no test.
TEST(Plain, Works) {}
TEST_F(Fixture, Works) {}
TEST_P(Param, Works) {}
INSTANTIATE_TEST_SUITE_P(
    Cases, Param,
    ::testing::Values(Case{"First", 1}, Case{"Second", 2}));
const char* kJson = R"({"url": "http://x"})";  // the // inside the string is no comment
'''

FUZZ_CMAKE = "orvane_fuzz_target(reader_fuzz ReaderFuzz.cpp)\n"

# A page with every form rightly cited; {fault} is where a case puts its line.
GOOD_PAGE = '''# Page

See [the other page](other.md#a-section), ![a picture](picture.png) and [a site](https://example.org/x).

| Input | Tests |
|---|---|
| one | `unit/UnitTest.cpp: Plain.Works`; `Fixture.Works`; `Cases/Param.Works/*` |
| two | `unit/UnitTest.cpp: Cases/Param.Works/First`, `.../Second`; `Plain.*` |
| three | `fuzz/ReaderFuzz.cpp` (fuzz target `reader_fuzz`); the `reader_fuzz` seeds |

`tests/unit` and `scripts/x.sh` are there, `bin/tool` is installed, `` `Example.Name` `` and `[x](nowhere.md)` are examples.

```sh
ls `Not.Cited` [no](link.md)
```

{fault}
'''

# (the line put into the page, what the report must say)
FAULTS = [
    ("`unit/NoSuchTest.cpp: Plain.Works`", "tests/unit/NoSuchTest.cpp does not exist"),
    ("`unit/UnitTest.cpp: Plain.Misspelt`", "no TEST, TEST_F or TEST_P (Plain, Misspelt)"),
    ("`unit/UnitTest.cpp: Commented.Out`", "no TEST, TEST_F or TEST_P (Commented, Out)"),
    ("`unit/UnitTest.cpp: Param.Works`", "is a TEST_P"),
    ("`unit/UnitTest.cpp: Other/Param.Works/*`", "no INSTANTIATE_TEST_SUITE_P(Other, Param"),
    ("`unit/UnitTest.cpp: Cases/Param.Works/Third`", 'no instance "Third"'),
    ("`unit/UnitTest.cpp: Cases/Plain.Works/First`", "no INSTANTIATE_TEST_SUITE_P(Cases, Plain"),
    ("`unit/UnitTest.cpp: Plain.Works/First`", "it has no instances"),
    ("`unit/UnitTest.cpp: Nothing.*`", "no test of suite Nothing"),
    ("`unit/UnitTest.cpp: Plain.Works`; `Plain.Misspelt`", "Plain.Misspelt: no TEST"),
    ("`unit/UnitTest.cpp: Cases/Param.Works/First`; `.../Third`", 'no instance "Third"'),
    ("## Another heading\n\n`Plain.Works`", "no test file cited before it under this heading"),
    ("| Input | Tests |\n|---|---|\n| x | `fuzz/Missing.cpp` |", "tests/fuzz/Missing.cpp does not exist"),
    ("| Input | Tests |\n|---|---|\n| x | `fuzz/ReaderFuzz.cpp` (fuzz target `other_fuzz`) |",
     "makes no fuzz target other_fuzz"),
    ("`tests/unit/Gone.cpp`", "tests/unit/Gone.cpp does not exist"),
    ("`unit/UnitTest.cpp:Plain.Works`", "not a citation, which reads FILE: Suite.Test"),
    ("`unit/UnitTest.cpp: Plain.Works, Fixture.Works`", "not a citation, which reads FILE: Suite.Test"),
    ("| Input | Tests |\n|---|---|\n| x | `unit/UnitTest.cpp: Plain.Works`; `Plain.Works;` |",
     "Plain.Works;: neither a test, a test file nor a fuzz target"),
    ("| Input | Tests |\n|---|---|\n| x | the `other_fuzz` seeds |", "other_fuzz: neither a test"),
    ("[gone](gone.md)", "link to gone.md: no such file"),
    ("![gone](gone.png)", "link to gone.png: no such file"),
    ("[gone](other.md#no-section)", "link to other.md#no-section: no heading with that anchor"),
    ("[gone](#no-heading)", "link to #no-heading: no heading with that anchor"),
]


class CheckDocsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.write("tests/unit/UnitTest.cpp", TEST_SOURCE)
        self.write("tests/fuzz/ReaderFuzz.cpp", "")
        self.write("tests/fuzz/CMakeLists.txt", FUZZ_CMAKE)
        self.write("scripts/x.sh", "")
        self.write("docs/picture.png", "")
        self.write("docs/other.md", "# Other\n\n## A section\n")
        self.write("README.md", "# Read me\n\n[page](docs/page.md)\n")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def problems_with(self, fault):
        self.write("docs/page.md", GOOD_PAGE.replace("{fault}", fault))
        return check_docs.Checker(self.root).run()

    def test_a_page_citing_every_form_rightly_passes(self):
        self.assertEqual(self.problems_with(""), [])

    def test_each_fault_is_found_once_on_its_line(self):
        fault_line = GOOD_PAGE.split("\n").index("{fault}") + 1
        for fault, said in FAULTS:
            with self.subTest(fault=fault):
                problems = self.problems_with(fault)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(said, problems[0])
                where, line, _ = problems[0].split(":", 2)
                self.assertEqual(where, os.path.join("docs", "page.md"))
                self.assertEqual(int(line), fault_line + fault.count("\n"))


if __name__ == "__main__":
    unittest.main()
