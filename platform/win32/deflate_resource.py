#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Deflates a picture into the form in which the Windows program carries it as a DEFLATED
resource: its size in bytes as 8 little-endian bytes, then the zlib stream of its bytes.

    deflate_resource.py resources/exit.bmp build/ui/exit.bmp.deflated
"""

import os
import struct
import sys
import zlib


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PICTURE OUTPUT", file=sys.stderr)
        return 64
    with open(argv[1], "rb") as source:
        data = source.read()
    with open(argv[2] + ".new", "wb") as out:
        out.write(struct.pack("<Q", len(data)) + zlib.compress(data, 9))
    os.replace(argv[2] + ".new", argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
