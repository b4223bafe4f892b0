#!/usr/bin/env python3
"""Writes the service worker of a built site: the page's eggchute-sw.js with the list of every
file of the build, its SHA-256 and size, and the build's id made from them. A new build thus
has a new worker, which the browser fetches at the next visit.
    web-offline.py SITE_FOLDER
"""
import hashlib
import json
import pathlib
import re
import sys

WORKER = "eggchute-sw.js"
# The line the page ships with, or one an earlier run wrote.
BUILD_LINE = re.compile(r"^const build = .*;$", re.M)
# Precompressed copies are the same files in another encoding, chosen by the server.
SKIPPED_SUFFIXES = (".br", ".gz")


def build_files(site):
    files = {}
    for path in sorted(site.rglob("*")):
        name = path.relative_to(site).as_posix()
        if not path.is_file() or name == WORKER or name.endswith(SKIPPED_SUFFIXES):
            continue
        data = path.read_bytes()
        files[name] = {"sha256": hashlib.sha256(data).hexdigest(), "size": len(data)}
    return files


def build_id(files):
    listing = "".join(f"{name} {entry['sha256']}\n" for name, entry in files.items())
    return hashlib.sha256(listing.encode()).hexdigest()[:16]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = pathlib.Path(sys.argv[1])
    worker = site / WORKER
    template = worker.read_text()
    if len(BUILD_LINE.findall(template)) != 1:
        sys.exit(f"web-offline: {worker} has no single 'const build = ...;' line to fill")
    files = build_files(site)
    if "index.html" not in files:
        sys.exit(f"web-offline: {site} has no index.html")
    build = {"id": build_id(files), "files": files}
    line = f"const build = {json.dumps(build)};"
    worker.write_text(BUILD_LINE.sub(lambda _: line, template))
    print(build["id"])


if __name__ == "__main__":
    main()
