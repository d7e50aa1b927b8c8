#!/usr/bin/env python3
"""The layer check's group rule, on small source trees built here."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layers"


def tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def page(uses):
    if uses is None:
        return "# Architecture\n\n### Groups of the features\n\nNo list.\n\n## Later\n\n```\nx\n```\n"
    return "# Architecture\n\n### Groups of the features\n\n```\n" + "\n".join(uses) + "\n```\n"


GRID_USES_POSTING = {
    "src/features/editor/posting/lineamounts.h": "#pragma once\n",
    "src/features/editor/grid/detailgrid.cpp": '#include "features/editor/posting/lineamounts.h"\n',
}
CIRCLE = {**GRID_USES_POSTING,
          "src/features/editor/grid/detailgrid.h": "#pragma once\n",
          "src/features/editor/posting/lineamounts.cpp": '#include "features/editor/grid/detailgrid.h"\n'}


class GroupRule(unittest.TestCase):
    def run_check(self, files, uses):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            tree(root, files)
            tree(root, {"docs/architecture.md": page(uses)})
            done = subprocess.run([sys.executable, str(CHECK), str(root / "src")],
                                  capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_listed_uses_pass(self):
        files = {**GRID_USES_POSTING,
                 "src/features/editor/editorhost.h": "#pragma once\n",
                 "src/features/editor/grid/gridkeys.cpp": '#include "features/editor/editorhost.h"\n',
                 # Between features the layer rule answers, not the list.
                 "src/features/masters/items/itemspage.cpp": '#include "features/masters/items/x.h"\n'}
        code, out = self.run_check(files, ["editor/grid -> editor, editor/posting"])
        self.assertEqual(code, 0, out)

    def test_refusals(self):
        cases = [
            ("an unlisted use", GRID_USES_POSTING, [], "does not list"),
            ("a listed use no longer made", GRID_USES_POSTING,
             ["editor/grid -> editor/posting", "editor/grid -> editor/cover"], "no longer does"),
            ("a circle", CIRCLE,
             ["editor/grid -> editor/posting", "editor/posting -> editor/grid"], "use one another"),
            ("a relative include unlisted", {
                "src/features/editor/posting/lineamounts.h": "#pragma once\n",
                "src/features/editor/grid/detailgrid.cpp": '#include "../posting/lineamounts.h"\n'},
             [], "does not list"),
            ("a line neither use nor circle", GRID_USES_POSTING,
             ["editor/grid -> editor/posting", "editor/grid => editor/cover"], "neither a use"),
            ("no list under the heading", GRID_USES_POSTING, None, "no fenced list"),
            ("a named circle no longer one", GRID_USES_POSTING,
             ["editor/grid -> editor/posting", "circle: editor/grid, editor/posting"], "no longer one"),
            ("a feature including another", {
                "src/features/masters/items/itemspage.h": "#pragma once\n",
                "src/features/editor/grid/detailgrid.cpp": '#include "features/masters/items/itemspage.h"\n'},
             [], "features/editor includes"),
        ]
        for what, files, uses, said in cases:
            with self.subTest(what):
                code, out = self.run_check(files, uses)
                self.assertEqual(code, 1, out)
                self.assertIn(said, out)

    def test_a_named_circle_passes(self):
        code, out = self.run_check(CIRCLE, ["editor/grid -> editor/posting", "editor/posting -> editor/grid",
                                           "circle: editor/grid, editor/posting"])
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
