#!/usr/bin/env python3
"""Checks the layering of the sources under src/.

Rules:
  - core/, data/ and shared/ include nothing from modules/ or app/; core/ and data/ nothing from
    shared/ either (it holds pieces of screens);
  - data/ includes no service (core/services/);
  - a module (modules/<area>, or modules/activities/<name> and modules/general/<name>) includes no
    header of another module and names no QML file of another module.

Headers are included by their path from src/ ("core/navigation/navigator.h"), so a file's layer
shows in its includes; a bare name is looked up among the files of the tree. Prints one line per
breach and exits with 1 when there is any.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
QML_PATH = re.compile(r'"[^"\n]*?(modules/[A-Za-z0-9_/]+\.qml)"')
GROUPED = {"activities", "general"}


def module_of(rel: Path):
    parts = rel.parts
    if not parts or parts[0] != "modules" or len(parts) < 3:
        return None
    if parts[1] in GROUPED and len(parts) >= 4:
        return "/".join(parts[:3])
    return "/".join(parts[:2])


def layer_of(rel: Path):
    return rel.parts[0] if len(rel.parts) > 1 else ""


def breaches(src: Path):
    files = [p for p in src.rglob("*") if p.suffix in {".h", ".cpp", ".qml"} and p.is_file()]
    by_name = {}
    for p in files:
        by_name.setdefault(p.name, []).append(p.relative_to(src))
    out = []
    for p in sorted(files):
        rel = p.relative_to(src)
        text = p.read_text(encoding="utf-8", errors="replace")
        layer = layer_of(rel)
        module = module_of(rel)
        targets = []
        if p.suffix in {".h", ".cpp"}:
            for name in INCLUDE.findall(text):
                if "/" in name and (src / name).is_file():
                    found = [Path(name)]
                else:
                    found = by_name.get(Path(name).name, [])
                for target in found:
                    if target != rel:
                        targets.append(("includes", target))
        for path in QML_PATH.findall(text):
            targets.append(("names", Path(path)))
        for verb, target in targets:
            tlayer = layer_of(target)
            tmodule = module_of(target)
            why = None
            if layer in {"core", "data", "shared"} and tlayer in {"modules", "app"}:
                why = f"{layer}/ must not depend on {tlayer}/"
            elif layer in {"core", "data"} and tlayer == "shared":
                why = f"{layer}/ must not depend on shared/"
            elif layer == "data" and target.parts[:2] == ("core", "services"):
                why = "data/ must not depend on a service"
            elif module and tmodule and module != tmodule:
                why = f"{module} must not depend on {tmodule}"
            if why:
                out.append(f"{rel}: {verb} {target}: {why}")
    return out


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} SRC_DIR", file=sys.stderr)
        return 2
    found = breaches(Path(argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
