#!/usr/bin/env python3
"""Fails on an #include that runs against the layers of docs/architecture.md.

Usage: check-layers.py [SOURCE_DIR]   (the top of the tree; its parent folder by default)
Every #include "folder/..." of a file is checked against what the file's own layer may use.
"""
import pathlib
import re
import sys

PLATFORM = ["sjis", "profile", "ui", "fonts", "clock", "files", "shell", "inet", "unlha32", "pdf", "gdi", "spooler", "version"]


def platform(*modules):
    return {"platform/" + m for m in modules}


# Each layer and the layers it may include (its own is always allowed); bridge/ only for the layers
# whose targets link RMirelAccess.
ALLOWED = {
    "app/resources": set(),
    "app/data": {"app/resources"} | platform(*PLATFORM),
    "app/figures": {"app/data", "app/resources"} | platform(*PLATFORM),
    "app/review": {"app/figures", "app/data", "app/resources"} | platform(*PLATFORM),
    "app/output": {"app/figures", "app/data", "app/resources"} | platform(*PLATFORM),
    "app/raceform": {"app/figures", "app/data", "app/resources", "bridge"} | platform(*PLATFORM),
    "app/render": {"engine/include"} | platform(*PLATFORM),
    "app/screens": {"app/render", "app/review", "app/raceform", "app/output", "app/figures", "app/data", "app/resources", "bridge"}
    | platform(*PLATFORM),
    "app/shell": {"app/render", "app/review", "app/output", "app/figures", "app/data", "app/resources"} | platform(*PLATFORM),
    "app/windows": {"app/shell", "app/screens", "app/render", "app/review", "app/raceform", "app/output", "app/figures",
                    "app/data", "app/resources", "bridge"} | platform(*PLATFORM),
    "app/print": {"app/shell", "app/render", "app/review", "app/raceform", "app/output", "app/figures", "app/data",
                  "app/resources", "bridge"} | platform(*PLATFORM),
    "app/main.cpp": {"app/shell"} | platform(*PLATFORM),
    "platform/sjis": set(),
    "platform/profile": set(),
    "platform/ui": platform("profile"),
    "platform/fonts": set(),
    "platform/clock": set(),
    "platform/files": set(),
    "platform/shell": set(),
    "platform/inet": platform("ui"),
    "platform/unlha32": platform("sjis", "files"),
    "platform/pdf": set(),
    "platform/gdi": platform("pdf"),
    "platform/spooler": platform("gdi"),
    "platform/version": set(),
    "engine/include": set(),
    "bridge": {"engine/include"} | platform("gdi", "spooler", "sjis", "profile"),
    "tools/datagen": platform("sjis"),
    "tools/mfmc": {"engine/forms"} | platform("sjis"),
}

# The engine's inner layers, each with the layers right below it; a layer may include every layer
# below it, the C header and the platform modules the engine uses.
ENGINE_BELOW = {
    "exports": ["instance"],
    "instance": ["formpage"],
    "formpage": ["graph"],
    "graph": ["render"],
    "render": ["outputs", "barcodes", "images", "text"],
    "outputs": ["devices", "forms"],
    "devices": [],
    "forms": [],
    "barcodes": [],
    "images": [],
    "text": [],
}
ENGINE_PLATFORM = platform("sjis", "gdi", "spooler", "ui", "profile", "files", "fonts")


def engine_below(layer):
    below = set()
    for lower in ENGINE_BELOW[layer]:
        below |= {lower} | engine_below(lower)
    return below


for _layer in ENGINE_BELOW:
    ALLOWED["engine/" + _layer] = {"engine/" + lower for lower in engine_below(_layer)} | {"engine/include"} | ENGINE_PLATFORM

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".h", ".cpp", ".in")


def layer_of(relative):
    """The longest layer name the path starts with."""
    best = None
    for layer in ALLOWED:
        if relative == layer or relative.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def target_layer(include):
    """The layer an include names: its first two folders, or the first of a header beside them."""
    parts = include.split("/")
    if len(parts) < 2:
        return None  # a sibling header or a generated one (ui_X.h)
    return "/".join(parts[:2]) if parts[0] in ("app", "platform", "tools", "bridge", "engine") and len(parts) > 2 else parts[0]


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = []
    for folder in ("app", "platform", "engine", "bridge", "tools"):
        for path in sorted((top / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            relative = path.relative_to(top).as_posix()
            layer = layer_of(relative)
            if layer is None:
                if path.parent == top / "engine":
                    faults.append(f"{relative}: the engine's sources live in the folders of its layers")
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = target_layer(match.group(1))
                if target is None or target == layer or target in ALLOWED[layer]:
                    continue
                faults.append(f"{relative}:{number}: {layer} may not include {match.group(1)}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers (docs/architecture.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
