"""The records Steam keeps of its libraries, as text: where each library is
and which games it holds (libraryfolders.vdf in the install's steamapps and
config folders; libraryfolder.vdf at the top of each further library)."""


def vdf_text(value):
    return value.replace("\\", "\\\\")


def library_folders(libraries):
    """libraryfolders.vdf for [(path, [app ids])]."""
    lines = ['"libraryfolders"', "{"]
    for n, (path, apps) in enumerate(libraries):
        lines += ['\t"%d"' % n, "\t{", '\t\t"path"\t\t"%s"' % vdf_text(path), '\t\t"label"\t\t""',
                  '\t\t"contentid"\t\t"%d"' % (4611686018427387904 + n), '\t\t"totalsize"\t\t"0"',
                  '\t\t"apps"', "\t\t{"]
        lines += ['\t\t\t"%s"\t\t"%d"' % (app, 1 << 30) for app in apps]
        lines += ["\t\t}", "\t}"]
    lines.append("}")
    return ("\n".join(lines) + "\n").encode("utf-8")


def library_folder(contentid):
    """libraryfolder.vdf at the top of a further library."""
    return ('"libraryfolder"\n{\n\t"contentid"\t\t"%d"\n\t"label"\t\t""\n}\n' % contentid).encode("utf-8")


def write_records(d, program, install, libraries):
    text = library_folders(libraries)
    for folder in ("steamapps", "config"):
        d.file(program, "user", "library records", d.join(install, folder, "libraryfolders.vdf"), len(text), head=text)
    for n, (path, _) in enumerate(libraries[1:], start=1):
        record = library_folder(4611686018427387904 + n)
        d.file(program, "user", "library records", d.join(path, "libraryfolder.vdf"), len(record), head=record)
