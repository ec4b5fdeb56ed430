#!/usr/bin/env python3
"""Checks that the notices installed beside keywright.exe cover every part of others that the
program holds: check-notices.py LINK.map ATTRIBUTIONS.json NOTICES.txt

What the program holds is read afresh from the linker's map (the object files it took from Qt's
libraries) and the Qt build's record of the parts each object file carries. Each such part must
stand in the notices under its name, with its licence's text; each of Qt's bundled libraries
that the link took from must carry a part of its own; and Qt's licence must be there. Run by
check-installer-windows.sh; says what is missing and exits 1."""
import json
import re
import sys


def main(link_map, attributions, notices):
    with open(link_map, encoding="utf-8", errors="replace") as file:
        text = file.read()
    with open(attributions, encoding="utf-8") as file:
        record = json.load(file)
    with open(notices, encoding="utf-8-sig") as file:
        shown = file.read().replace("\r\n", "\n")

    linked = set(re.findall(r"([^\s()/]+\.a)\(([^\s()]+)\)", text))
    linked |= {("objects/" + target, name) for target, name in
               re.findall(r"/objects-[^/\s]+/([^/\s]+)/(?:\S*/)?([^/\s]+\.obj)\b", text)}
    missing = []
    parts = set()
    for library in sorted({library for library, _ in linked if library.startswith("libQt6Bundled")}):
        carried = {part for (lib, name) in linked if lib == library
                   for part in record["objects"].get(library, {}).get(name, [])}
        if not carried:
            missing.append(f"{library}, linked in, carries no part of others in the Qt build's record")
    for container, name in linked:
        parts.update(record["objects"].get(container, {}).get(name, []))
    for part_id in sorted(parts) + ["qt"]:
        part = record["qt"] if part_id == "qt" else record["parts"][part_id]
        licence = part["licence_text"].strip().replace("\r\n", "\n")
        if f"\n{part['name']}\n" not in shown:
            missing.append(f"{part['name']} ({part_id}) has no notice")
        elif licence and licence not in shown:
            missing.append(f"{part['name']} ({part_id}) is without its licence's text")
    if missing:
        print("\n".join(missing))
        sys.exit(1)
    print(f"{len(parts)} parts of others and Qt itself, each with its licence")


if __name__ == "__main__":
    main(*sys.argv[1:])
