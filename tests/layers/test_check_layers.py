#!/usr/bin/env python3
"""The layering check must name every breach planted in fixture_src, and nothing it may do."""
import subprocess
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
checker = here.parents[1] / "tools" / "layers" / "check_layers.py"
run = subprocess.run([sys.executable, str(checker), str(here / "fixture_src")],
                     capture_output=True, text=True)
expected = (here / "expected_breaches.txt").read_text().splitlines()
found = run.stdout.splitlines()
if run.returncode != 1 or found != expected:
    print("exit code", run.returncode)
    print("missing:", *[l for l in expected if l not in found], sep="\n  ")
    print("unexpected:", *[l for l in found if l not in expected], sep="\n  ")
    sys.exit(1)
print(f"{len(found)} planted breaches reported")
