"""The layer check itself: the real tree passes, and an include that goes up or sideways fails even when the
module's CMake file declares it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-layers.py")
# What the check reads: the module folders and the README; content, builds and packages are left out.
SKIP = shutil.ignore_patterns(".*", "build*", "content", "node_modules", "*.png", "*.json")


def run(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="pinband-layers-")
        self.tree = os.path.join(self.tmp, "tree")
        shutil.copytree(ROOT, self.tree, ignore=SKIP)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def plant(self, module, source, include, declare):
        path = os.path.join(self.tree, module, source)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(f'#include "{include}"\n' + text)
        cmake = os.path.join(self.tree, module, "CMakeLists.txt")
        with open(cmake, encoding="utf-8") as f:
            text = f.read()
        with open(cmake, "w", encoding="utf-8") as f:
            f.write(text.replace(f"pinband_{module} DEPS", f"pinband_{module} DEPS {declare}", 1))

    def test_the_real_tree_passes(self):
        self.assertEqual(run(self.tree), (0, []))

    def test_a_declared_include_upwards_or_sideways_fails(self):
        cases = [
            ("puzzle", "PrefabController.cpp", "levels/LevelSettings.h", "pinband_levels", "from the layer above it"),
            ("economy", "CurrencyManager.cpp", "screens/UIManager.h", "pinband_screens", "from the layer beside it"),
            ("kit", "SaveManager.cpp", "game/Harness.h", "pinband_game", "from the layer above it"),
        ]
        for module, source, include, declare, words in cases:
            with self.subTest(include=include):
                self.tearDown()
                self.setUp()
                self.plant(module, source, include, declare)
                status, lines = run(self.tree)
                self.assertEqual(status, 1)
                self.assertEqual(lines[0], f"{module}/{source}:1: {module} includes {include}, {words}")
                self.assertEqual(lines[-1], "1 layer fault(s)")

    def test_a_module_without_a_rank_and_a_stale_picture_fail(self):
        os.makedirs(os.path.join(self.tree, "extras"))
        with open(os.path.join(self.tree, "extras", "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write("pinband_module(pinband_extras DEPS pinband_kit pinband_platform)\n")
        with open(os.path.join(self.tree, "extras", "Extra.cpp"), "w", encoding="utf-8") as f:
            f.write('#include "kit/DebugsController.h"\n')
        readme = os.path.join(self.tree, "README.md")
        with open(readme, encoding="utf-8") as f:
            text = f.read()
        with open(readme, "w", encoding="utf-8") as f:
            f.write(text.replace("             puzzle/\n", "             puzzle/  boardprep/\n", 1))
        status, lines = run(self.tree)
        self.assertEqual(status, 1)
        self.assertIn("extras/CMakeLists.txt: the module has no rank in GAME_LAYERS (scripts/check-layers.py)", lines)
        self.assertIn("README.md: the layer picture differs from the layers here (print it with --picture)", lines)


if __name__ == "__main__":
    unittest.main()
