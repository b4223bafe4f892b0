#!/usr/bin/env python3
"""Writes NAME.br and NAME.gz beside every file of the built site that shrinks by compression.

A static host or scripts/web serve then answers with the smallest copy the browser accepts,
without compressing anything at request time.
    web-precompress.py SITE_FOLDER
"""
import gzip
import os
import subprocess
import sys

SUFFIXES = (".br", ".gz")
# A copy that saves less than this share of the file is not worth the host's disk or a lookup.
MIN_SAVING = 0.05


def compressed_copies(data):
    yield ".gz", gzip.compress(data, compresslevel=9, mtime=0)
    yield ".br", subprocess.run(["brotli", "--best", "--stdout", "-"], input=data,
                                stdout=subprocess.PIPE, check=True).stdout


def precompress(path):
    with open(path, "rb") as original:
        data = original.read()
    for suffix, packed in compressed_copies(data):
        copy = path + suffix
        if len(packed) <= len(data) * (1 - MIN_SAVING):
            with open(copy, "wb") as out:
                out.write(packed)
        elif os.path.exists(copy):
            os.remove(copy)  # a stale copy of an earlier build would be served instead


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for folder, _, names in os.walk(sys.argv[1]):
        for name in names:
            if not name.endswith(SUFFIXES):
                precompress(os.path.join(folder, name))


if __name__ == "__main__":
    main()
