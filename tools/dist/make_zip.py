#!/usr/bin/env python3
"""Writes a zip whose bytes depend only on the files' contents and names.

    make_zip.py ZIP FOLDER EPOCH

Every file under FOLDER goes in, under its path relative to FOLDER's parent (so
the archive unpacks into a folder of FOLDER's name), sorted by that path, with
the time EPOCH (seconds, UTC), the same permissions and no extra fields.
"""
import os
import sys
import time
import zipfile


def main(zip_path, folder, epoch):
    folder = os.path.normpath(folder)
    base = os.path.dirname(folder)
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]  # a zip time starts in 1980
    names = []
    for parent, dirs, files in os.walk(folder):
        for name in files:
            names.append(os.path.relpath(os.path.join(parent, name), base).replace(os.sep, "/"))
    with zipfile.ZipFile(zip_path, "w") as archive:
        for name in sorted(names):
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3
            entry.external_attr = 0o100644 << 16
            with open(os.path.join(base, name), "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
