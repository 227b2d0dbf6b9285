#!/usr/bin/env python3
"""Writes the seed archives of the fuzz_archive target into fuzz/corpus/fuzz_archive/, and the
archives that once failed its checks into fuzz/regressions/fuzz_archive/.

Well-formed archives come from zipfile; the hostile ones are written byte by byte, so that they
can claim what zipfile would never write: a link, names that climb out or are absolute, a name
given twice, a size that is a lie. Run it again after changing it and commit its output.
"""
import io
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "corpus", "fuzz_archive")
REGRESSIONS = os.path.join(HERE, "regressions", "fuzz_archive")

REGULAR = 0o100644
LINK = 0o120777


def entry(name, data, *, mode=REGULAR, deflate=False, claimed=None, crc=None):
    """One entry for raw(): the bytes as stored and what the headers claim about them."""
    name = name.encode() if isinstance(name, str) else name
    stored = data
    method = 0
    if deflate:
        z = zlib.compressobj(9, zlib.DEFLATED, -15)
        stored = z.compress(data) + z.flush()
        method = 8
    return {
        "name": name,
        "stored": stored,
        "method": method,
        "size": len(data) if claimed is None else claimed,
        "crc": zlib.crc32(data) if crc is None else crc,
        "mode": mode,
    }


def raw(entries):
    """A zip archive: local headers and data, then the central directory, made by Unix."""
    body = b""
    central = b""
    for e in entries:
        offset = len(body)
        common = struct.pack("<HHHHHIII", 20, 0, e["method"], 0, 0x21, e["crc"], len(e["stored"]), e["size"])
        body += struct.pack("<I", 0x04034B50) + common + struct.pack("<HH", len(e["name"]), 0) + e["name"] + e["stored"]
        central += (struct.pack("<IH", 0x02014B50, 0x0314) + common +
                    struct.pack("<HHHHHII", len(e["name"]), 0, 0, 0, 0, e["mode"] << 16, offset) + e["name"])
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), len(central), len(body), 0)
    return body + central + end


def with_zipfile(files, **options):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", **options) as z:
        for name, data, method in files:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            info.external_attr = (0o40755 if name.endswith("/") else REGULAR) << 16
            info.create_system = 3
            z.writestr(info, data)
    return buffer.getvalue()


def seeds():
    doc = b'{"name":"Colours","items":[{"name":"red"}]}'
    yield "stored-and-deflated.zip", with_zipfile([
        ("info/", b"", zipfile.ZIP_STORED),
        ("dict/colours.json", doc, zipfile.ZIP_STORED),
        ("module/hello.json", b'{"name":"Hello","cats":[]}' * 8, zipfile.ZIP_DEFLATED),
    ])
    yield "zip64.zip", with_zipfile([("dict/a.json", doc, zipfile.ZIP_DEFLATED)], allowZip64=True)
    yield "replaces-keep.zip", with_zipfile([("keep.txt", b"new content\n", zipfile.ZIP_STORED)])
    yield "empty.zip", raw([])
    yield "link.zip", raw([entry("dict/link.json", b"../../outside.json", mode=LINK), entry("dict/a.json", doc)])
    yield "climbing-names.zip", raw([entry("../outside.json", b"x"), entry("dict/../../escape.json", b"x"),
                                     entry("dict/./x/../good.json", doc)])
    yield "absolute-names.zip", raw([entry("/tmp/outside.json", b"x"), entry("C:/evil.json", b"x"),
                                     entry("dict\\..\\evil.json", b"x"), entry("ok.json", b"{}")])
    yield "repeated-name.zip", raw([entry("dict/a.json", b"first"), entry("dict/a.json", b"second")])
    yield "two-spellings.zip", raw([entry("dict/a.json", b"first"), entry("dict/./a.json", b"second")])
    yield "declares-4gib.zip", raw([entry("dict/a.json", doc), entry("dict/huge.json", b"tiny", claimed=0xFFFFFFFE)])
    yield "inflates-past-claim.zip", raw([entry("dict/bomb.json", bytes(65536), deflate=True, claimed=1024)])
    yield "bad-checksum.zip", raw([entry("dict/a.json", doc, crc=0x12345678)])
    yield "working-folder.zip", raw([entry(".update-x/planted", b"x"), entry("a.json", b"{}")])
    # Not UTF-8: libzip reads every name of the archive as CP437 then.
    yield "not-utf8-name.zip", raw([entry(b"dict/\xff\xfe.json", b"{}"), entry("ctl\x01name", b"x")])
    yield "control-in-name.zip", raw([entry("dict/a\nb.json", b"x"), entry("ok.json", b"{}")])


def reproducers():
    # Refused when the move into place fails, but what was moved before stays: the folders of a
    # folder entry that a later file entry collides with ...
    yield "partial-move-folders.zip", raw([entry("a/b/", b"", mode=0o40755), entry("a", b"file")])
    # ... and the files before an entry whose folder is a file of the content directory.
    yield "partial-move-files.zip", raw([entry("new.json", b"{}"), entry("keep.txt/x", b"x")])


def main():
    for folder, archives in ((SEEDS, seeds()), (REGRESSIONS, reproducers())):
        os.makedirs(folder, exist_ok=True)
        for name, data in archives:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
            print(f"{len(data):6d}  {os.path.relpath(os.path.join(folder, name), HERE)}")


if __name__ == "__main__":
    main()
