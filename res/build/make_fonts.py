#!/usr/bin/env python3
"""Renames free fonts to the program's family names, and gathers their licence texts.

Usage: make_fonts.py <output folder> <licence output> <notices> then groups of
       <source font> <output name> <family> <style> <weight>
"""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

# Name ids: family, subfamily, unique id, full name, PostScript name, typographic family and subfamily.
FAMILY, SUBFAMILY, UNIQUE, FULL, POSTSCRIPT, TYPO_FAMILY, TYPO_SUBFAMILY = 1, 2, 3, 4, 6, 16, 17
RENAMED = (FAMILY, SUBFAMILY, UNIQUE, FULL, POSTSCRIPT, TYPO_FAMILY, TYPO_SUBFAMILY)


def rename(source, output, family, style, weight):
    font = TTFont(source)
    names = font["name"]
    names.names = [record for record in names.names if record.nameID not in RENAMED]
    postscript = (family + "-" + style).replace(" ", "")
    for name_id, text in ((FAMILY, family), (SUBFAMILY, "Regular"), (UNIQUE, postscript + ";Vistrel"),
                          (FULL, family + " " + style), (POSTSCRIPT, postscript), (TYPO_FAMILY, family),
                          (TYPO_SUBFAMILY, style)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    font["OS/2"].usWeightClass = weight
    font.save(output)


def licence_paragraph(copyright_file, licence):
    """The text of one 'License:' paragraph of a Debian copyright file, unwrapped from its field indentation."""
    lines, inside = [], False
    for line in Path(copyright_file).read_text(encoding="utf-8").splitlines():
        if line.startswith("License: ") and line[len("License: "):].strip() == licence and not inside:
            inside = True
            continue
        if inside:
            if not line.startswith(" "):
                break
            text = line[1:]
            lines.append("" if text.strip() == "." else text)
    return "\n".join(lines).strip() + "\n"


def main():
    out, licence_out, notices = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    args = sys.argv[4:]
    out.mkdir(parents=True, exist_ok=True)
    for i in range(0, len(args), 5):
        source, name, family, style, weight = args[i:i + 5]
        rename(source, out / name, family, style, int(weight))
    ofl = licence_paragraph("/usr/share/doc/fonts-inter/copyright", "OFL-1.1")
    apache = licence_paragraph("/usr/share/doc/fonts-jetbrains-mono/copyright", "Apache-2")
    # The notice points at Debian's copy of the licence, which the program's users may not have: ship it whole.
    apache += "\n" + Path("/usr/share/common-licenses/Apache-2.0").read_text(encoding="utf-8")
    licence_out.write_text(
        notices.read_text(encoding="utf-8") + "Fonts\n\n"
        "\"Zaradozi Rovozuv\" and \"Vevezeze Dudi\" are renamed builds of Inter, "
        "Copyright 2016-2022 The Inter Project Authors, licensed under the SIL Open Font License, Version 1.1.\n"
        "\"Rerizuvadev Uriz\" is a renamed build of JetBrains Mono, Copyright 2020 JetBrains s.r.o., "
        "distributed by Debian under the Apache License, Version 2.0.\n\n"
        "SIL Open Font License, Version 1.1\n\n" + ofl + "\n\nApache License, Version 2.0\n\n" + apache,
        encoding="utf-8")


if __name__ == "__main__":
    main()
