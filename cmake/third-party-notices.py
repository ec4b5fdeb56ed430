#!/usr/bin/env python3
"""Writes the notices of the software of others that a program linked with a static Qt holds:
third-party-notices.py LINK.map ATTRIBUTIONS.json OUTPUT.txt PRODUCT

The linker's map names every object file the link took from Qt's libraries and object
libraries; the Qt build's record (scripts/lib/qt-attributions.py) names the parts of others
that each of them carries, with their licences' texts from the sources that were built. The
notices hold Qt's own and those of every part taken in, in CR LF lines, as Windows' editors
and the installer's licence page show them."""
import json
import re
import sys

RULE = "-" * 78


def linked_objects(link_map):
    """(library or object library, object file) for everything the map says was linked."""
    with open(link_map, encoding="utf-8", errors="replace") as file:
        text = file.read()
    linked = set()
    for library, member in re.findall(r"([^\s()/]+\.a)\(([^\s()]+)\)", text):
        linked.add((library, member))
    # Object libraries are installed as lib/objects-<config>/<target>/.../<file>.obj.
    for target, name in re.findall(r"/objects-[^/\s]+/([^/\s]+)/(?:[^\s]*/)?([^/\s]+\.obj)\b", text):
        linked.add(("objects/" + target, name))
    return linked


def credit(part):
    """FreeType's licence asks that the documentation say so, in its own words, with the year of
    the version used (the last year of its copyright)."""
    words = re.search(r'"""\n(Portions of this software.*?)\n"""', part["licence_text"], re.S)
    years = re.findall(r"\b(?:19|20)\d\d\b", part["copyright"])
    if not words or not years:
        raise SystemExit("FreeType's licence names no credit, or its copyright no year")
    return words.group(1).replace("<year>", max(years))


def heading(part):
    lines = [RULE, part["name"]]
    for label, key in (("Version", "version"), ("Homepage", "homepage")):
        if part.get(key):
            lines.append(f"{label}: {part[key]}")
    licence = part.get("licence") or part.get("licence_id")
    if part.get("licence_id") and part.get("licence_id") != licence:
        licence += f" ({part['licence_id']})"
    lines.append("Licence: " + licence)
    return lines


def main(link_map, attributions, output, product):
    with open(attributions, encoding="utf-8") as file:
        record = json.load(file)
    linked = linked_objects(link_map)
    used = sorted({part for (container, name) in linked
                   for part in record["objects"].get(container, {}).get(name, [])},
                  key=lambda part: record["parts"][part]["name"].lower())
    if not linked:
        raise SystemExit(f"{link_map} names no object file of a library")

    qt = record["qt"]
    lines = [
        f"{product} for Windows: the software of others in keywright.exe",
        "",
        f"keywright.exe is linked statically with {qt['name']} {qt['version']} and with the parts",
        "of others that Qt bundles, as listed below, each with its copyright and licence.",
        "",
    ]
    lines += [credit(record["parts"][part]) for part in used if part == "freetype"]
    lines += ["", *heading(qt),
              f"Built from {qt['sources']}. The GNU General Public License v3 that this licence",
              "adds its permissions to is in LICENSE.txt, beside this file.", "",
              qt["licence_text"].strip()]
    shown = {}
    for part_id in used:
        part = record["parts"][part_id]
        lines += ["", *heading(part)]
        if part["copyright"]:
            lines += [line.strip() for line in part["copyright"].splitlines()]
        text = part["licence_text"].strip()
        if text and text in shown:
            lines += ["", f"Its licence's text is that of {shown[text]} above."]
        elif text:
            shown[text] = part["name"]
            lines += ["", text]
    # With a byte order mark, so that the installer takes the text as UTF-8.
    with open(output, "w", encoding="utf-8-sig", newline="\r\n") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
