#!/usr/bin/env python3
"""Records what a finished Qt build took from others, for the notices of a program that links it
statically: qt-attributions.py SOURCES BUILD VERSION SOURCE-PACKAGE OUTPUT.json

Qt names each bundled part in a qt_attribution.json beside it: its name, version, licence,
copyright and licence file, and which files are the part (a Path, a list of Files, or else the
whole folder). A part counts as used by an object file where the build read one of its files to
make it: the compiler's own record of what it read (ninja's deps log, headers included), and the
inputs of the steps that generated its source (resources embedded by rcc, for one). The output
holds, for each library and object library the build made, which of its object files carry which
parts, each part with its licence's text as the sources give it, and Qt's own licence."""
import json
import os
import re
import subprocess
import sys


def read_text(path):
    with open(path, "rb") as file:
        data = file.read()
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("latin-1")


def attributions(sources):
    """Every part the sources name: (part, the paths that are the part)."""
    for folder, dirs, files in os.walk(sources):
        dirs.sort()
        if "qt_attribution.json" not in files:
            continue
        # Qt's files break their texts over lines and repeat a key where the last one counts.
        entries = json.loads(read_text(os.path.join(folder, "qt_attribution.json")), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            if "Path" in entry:
                scope = [entry["Path"]]
            elif "Files" in entry:
                scope = re.split(r"[\s,]+", entry["Files"].strip())
            else:
                scope = ["."]
            licence_file = entry.get("LicenseFile")
            part = {
                "name": entry["Name"],
                "version": entry.get("Version", ""),
                "homepage": entry.get("Homepage", ""),
                "licence": entry.get("License", ""),
                "licence_id": entry.get("LicenseId", ""),
                "copyright": entry.get("Copyright", "").strip(),
                "licence_text": read_text(os.path.join(folder, licence_file)) if licence_file else "",
            }
            yield entry["Id"], part, [os.path.normpath(os.path.join(folder, p)) for p in scope]


def unescape(path):
    return re.sub(r"\$(.)", r"\1", path)


def paths(text):
    return [unescape(p) for p in re.split(r"(?<!\$) ", text.strip()) if p]


def edges(build):
    """The build's steps from build.ninja: (outputs, inputs without the order-only ones)."""
    with open(os.path.join(build, "build.ninja"), encoding="utf-8") as file:
        text = file.read().replace("$\n", "")
    for line in text.splitlines():
        if not line.startswith("build "):
            continue
        # "build OUT | IMPLICIT-OUT: RULE IN | IMPLICIT-IN || ORDER-ONLY |@ VALIDATION"
        outputs, rest = re.split(r"(?<!\$):", line[len("build "):], maxsplit=1)
        rest = re.split(r"(?<!\$)\|\|", rest)[0].split("|@")[0]
        _, _, inputs = rest.strip().partition(" ")
        yield paths(outputs.replace(" | ", " ")), paths(inputs.replace(" | ", " "))


def compiler_deps(build):
    """What the compiler read for each object: ninja's deps log."""
    deps, current = {}, None
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True,
                             capture_output=True, text=True).stdout
    for line in listing.splitlines():
        if line and not line.startswith(" "):
            current = deps.setdefault(line.split(": #deps")[0], [])
        elif line.strip() and current is not None:
            current.append(line.strip())
    return deps


def main(sources, build, version, source_package, output):
    sources, build = os.path.realpath(sources), os.path.realpath(build)
    absolute = lambda path: os.path.normpath(os.path.join(build, path))
    parts, scopes = {}, []
    for part_id, part, scope in attributions(sources):
        parts[part_id] = part
        scopes += [(path, part_id) for path in scope]

    made_by = {}
    containers = {}
    for outputs, inputs in edges(build):
        for out in outputs:
            made_by[absolute(out)] = [absolute(i) for i in inputs]
        for out in outputs:
            if out.endswith(".a"):
                for obj in inputs:
                    containers[absolute(obj)] = os.path.basename(out)
    deps = {absolute(obj): [absolute(d) for d in read] for obj, read in compiler_deps(build).items()}

    def read_for(obj):
        """What the compiler read to make `obj`, and what made its sources where they were
        generated (the files that rcc embeds, for one)."""
        made_from = made_by.get(obj, [])
        return set(deps.get(obj, [])).union(made_from, *(made_by.get(s, []) for s in made_from))

    by_path = {}
    for path, part_id in scopes:
        by_path.setdefault(path, set()).add(part_id)
    parts_of_file = {}

    def parts_of(files):
        """The parts whose paths hold one of `files`."""
        found = set()
        for f in files:
            if f not in parts_of_file:
                ids, path = set(), f
                while path.startswith(sources + os.sep):
                    ids |= by_path.get(path, set())
                    path = os.path.dirname(path)
                parts_of_file[f] = ids
            found |= parts_of_file[f]
        return sorted(found)

    objects = {}
    for obj in made_by:
        if not obj.endswith(".obj"):
            continue
        # An object file of a library, or of an object library (installed under
        # lib/objects-<config>/<target>), which the program links as it is.
        container = containers.get(obj)
        if container is None:
            target = re.search(r"/CMakeFiles/([^/]+)\.dir/", obj)
            if not target:
                continue
            container = "objects/" + target.group(1)
        used = parts_of(read_for(obj))
        if used:
            objects.setdefault(container, {}).setdefault(os.path.basename(obj), [])
            member = objects[container][os.path.basename(obj)]
            member[:] = sorted(set(member) | set(used))

    used_ids = sorted({p for members in objects.values() for ids in members.values() for p in ids})
    record = {
        # Qt itself, whose files name their licences one by one: LGPL-3.0 is the one this
        # program takes it under.
        "qt": {
            "name": "Qt",
            "version": version,
            "homepage": "https://www.qt.io/",
            "sources": source_package,
            "licence": "GNU Lesser General Public License v3.0 only",
            "licence_id": "LGPL-3.0-only",
            "licence_text": read_text(os.path.join(sources, "LICENSES", "LGPL-3.0-only.txt"))
            if os.path.exists(os.path.join(sources, "LICENSES")) else "",
        },
        "parts": {part_id: parts[part_id] for part_id in used_ids},
        "objects": objects,
    }
    with open(output, "w", encoding="utf-8") as file:
        json.dump(record, file, indent=1, ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
