#!/usr/bin/env python3
"""Writes the package's Debian changelog, gzipped as Debian wants it (-9, no
name or time in the header), from the project's CHANGELOG.md: a
"## VERSION (YYYY-MM-DD)" heading starts an entry, and each "- " item below it,
with its indented continuation lines, becomes one "  * " item wrapped to 78
columns.
Usage: debian_changelog.py CHANGELOG.md PACKAGE "NAME <ADDRESS>" OUTPUT.gz"""
import datetime
import email.utils
import gzip
import re
import sys
import textwrap

HEADING = re.compile(r"## (\d[^ ]*) \((\d{4}-\d{2}-\d{2})\)$")


def entries(lines):
    """[(version, date, [item text])] in the file's order."""
    found = []
    for number, line in enumerate(lines, 1):
        heading = HEADING.match(line)
        if heading:
            found.append((heading.group(1), heading.group(2), []))
        elif line.startswith("#") and found:
            sys.exit(f"CHANGELOG.md:{number}: not a '## VERSION (YYYY-MM-DD)' heading: {line}")
        elif found and line.startswith("- "):
            found[-1][2].append(line[2:].strip())
        elif found and found[-1][2] and line.startswith("  ") and line.strip():
            found[-1][2][-1] += " " + line.strip()
    if not found:
        sys.exit("CHANGELOG.md holds no '## VERSION (YYYY-MM-DD)' entry")
    return found


def debian_changelog(found, package, maintainer):
    text = ""
    for version, date, items in found:
        when = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        text += f"{package} ({version}) stable; urgency=medium\n\n"
        for item in items:
            text += textwrap.fill(item, width=78, initial_indent="  * ", subsequent_indent="    ",
                                  break_on_hyphens=False) + "\n"
        text += f"\n -- {maintainer}  {email.utils.format_datetime(when)}\n\n"
    return text.rstrip("\n") + "\n"


def main(source, package, maintainer, output):
    with open(source, encoding="utf-8") as changelog:
        found = entries(changelog.read().splitlines())
    text = debian_changelog(found, package, maintainer)
    with open(output, "wb") as out:
        out.write(gzip.compress(text.encode("utf-8"), compresslevel=9, mtime=0))


if __name__ == "__main__":
    main(*sys.argv[1:])
