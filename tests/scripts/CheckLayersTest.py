#!/usr/bin/env python3
"""The layer check on copies: the tree as it stands passes, a planted backwards include fails."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

TOP = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
CHECK = TOP / "scripts" / "check-layers.py"
FOLDERS = ("app", "platform", "engine", "bridge", "tools")


def run_check(top):
    return subprocess.run([sys.executable, str(CHECK), str(top)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.top = pathlib.Path(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def plant(self, relative, include):
        path = self.top / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        with path.open("a", encoding="utf-8") as file:
            file.write(f'#include "{include}"\n')

    def test_the_tree_passes_and_fails_on_an_include_planted_in_it(self):
        keep = shutil.ignore_patterns("*.png", "*.ui", "*.qrc", "*.txt", "*.md")
        for folder in FOLDERS:
            shutil.copytree(TOP / folder, self.top / folder, ignore=keep)
        clean = run_check(self.top)
        self.assertEqual(clean.returncode, 0, clean.stdout)
        lines = (self.top / "engine/render/Coordinates.cpp").read_text(encoding="utf-8").count("\n")
        self.plant("engine/render/Coordinates.cpp", "engine/instance/MlContext.h")
        result = run_check(self.top)
        self.assertEqual(result.returncode, 1)
        self.assertIn(
            f"engine/render/Coordinates.cpp:{lines + 1}: engine/render may not include engine/instance/MlContext.h",
            result.stdout)

    def test_engine_layers_include_only_downwards(self):
        cases = [
            ("engine/render/A.cpp", "engine/text/TextLayout.h", True),
            ("engine/render/A.cpp", "engine/outputs/SpoolFiles.h", True),
            ("engine/instance/A.cpp", "engine/forms/Form.h", True),
            ("engine/exports/A.cpp", "engine/instance/MlContext.h", True),
            ("engine/instance/A.cpp", "engine/exports/Exports.h", False),
            ("engine/formpage/A.cpp", "engine/graph/GraphCall.h", True),
            ("engine/graph/A.cpp", "engine/formpage/FormDrawing.h", False),
            ("engine/text/A.cpp", "engine/render/RenderTarget.h", False),
            ("engine/forms/A.cpp", "engine/render/Coordinates.h", False),
            ("engine/outputs/A.cpp", "engine/render/ImageItem.h", False),
            ("engine/devices/A.cpp", "engine/instance/HostApplication.h", False),
            ("engine/barcodes/A.cpp", "engine/images/DibReader.h", False),
            ("engine/render/A.cpp", "engine/Form.h", False),
            ("engine/forms/A.cpp", "platform/sjis/Sjis.h", True),
            ("engine/forms/A.cpp", "app/data/Race.h", False),
            ("tools/mfmc/A.cpp", "engine/forms/FormLayout.h", True),
            ("tools/mfmc/A.cpp", "engine/render/Coordinates.h", False),
            ("bridge/A.cpp", "engine/instance/MlContext.h", False),
            ("app/data/A.cpp", "app/figures/Figure.h", False),
            ("app/output/A.cpp", "bridge/RForm01.h", False),
            ("app/raceform/A.cpp", "bridge/RForm01.h", True),
            ("app/shell/A.cpp", "bridge/RReport.h", False),
            ("app/shell/A.cpp", "app/windows/MainDlg.h", False),
            ("app/shell/A.cpp", "app/print/PrintCommand.h", False),
            ("app/windows/A.cpp", "app/print/PrintCommand.h", False),
            ("app/print/A.cpp", "app/screens/SpeedSisuDlg.h", False),
        ]
        for relative, include, allowed in cases:
            with self.subTest(file=relative, include=include):
                shutil.rmtree(self.top)
                self.top.mkdir()
                self.plant(relative, include)
                result = run_check(self.top)
                self.assertEqual(result.returncode, 0 if allowed else 1, result.stdout)

    def test_a_source_in_the_engines_root_fails(self):
        self.plant("engine/Loose.cpp", "engine/include/mlreport.h")
        result = run_check(self.top)
        self.assertEqual(result.returncode, 1)
        self.assertIn("engine/Loose.cpp: the engine's sources live in the folders of its layers", result.stdout)


if __name__ == "__main__":
    unittest.main()
