#!/usr/bin/python3
"""Prints what a Windows program's resources hold, one item a line: "icon"
for an icon group, Key=Value for each version string, and the manifest's
text. Usage: pe_resources.py PROGRAM.exe"""
import struct
import sys

RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 14, 16, 24


def sections(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit("not a PE file")
    count, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        sys.exit("not a 64-bit program")
    resource_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
    table = optional + optional_size
    found = []
    for i in range(count):
        _, size, rva, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
        found.append((rva, max(size, raw_size), raw))
    return resource_rva, found


def leaves(data, to_file, base, offset, path=()):
    """(type, name, language) path and bytes of every resource."""
    named, ids = struct.unpack_from("<HH", data, base + offset + 12)
    for i in range(named + ids):
        ident, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
        if target & 0x80000000:
            yield from leaves(data, to_file, base, target & 0x7FFFFFFF, path + (ident,))
        else:
            rva, size = struct.unpack_from("<II", data, base + target)
            start = to_file(rva)
            yield path + (ident,), data[start:start + size]


def version_strings(blob, offset=0, end=None):
    end = len(blob) if end is None else end
    while offset + 6 <= end:
        length, value_length, kind = struct.unpack_from("<HHH", blob, offset)
        if length == 0:
            return
        key_end = offset + 6
        while blob[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = blob[offset + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        if kind == 1 and value_length and key not in ("StringFileInfo", "VarFileInfo"):
            text = blob[value_start:value_start + 2 * value_length].decode("utf-16-le").rstrip("\0")
            yield f"{key}={text}"
            children = offset + length
        else:
            value_end = value_start + (value_length if kind == 0 else 2 * value_length)
            children = (value_end + 3) & ~3
        yield from version_strings(blob, children, offset + length)
        offset = (offset + length + 3) & ~3


def main(path):
    data = open(path, "rb").read()
    resource_rva, table = sections(data)

    def to_file(rva):
        for start, size, raw in table:
            if start <= rva < start + size:
                return rva - start + raw
        sys.exit(f"address {rva:#x} is in no section")

    for (kind, *_), blob in leaves(data, to_file, to_file(resource_rva), 0):
        if kind == RT_GROUP_ICON:
            print("icon")
        elif kind == RT_VERSION:
            for line in version_strings(blob):
                print(line)
        elif kind == RT_MANIFEST:
            print(blob.decode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1])
