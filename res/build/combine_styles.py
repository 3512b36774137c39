#!/usr/bin/env python3
"""Joins the style sections of res/qss into the one sheet the program loads, in a fixed order."""
import sys
from pathlib import Path

SECTIONS = [
    "about", "achievements", "app_tour", "cart_details", "cart_search", "cheats", "controls", "core_selector",
    "device_switcher", "emulator", "firmware", "input_bindings", "integrations", "manage", "message_box", "navbar",
    "notifications", "photos", "search", "settings", "start_btn", "terms", "update", "vault", "window",
]


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    parts = [
        "/* Combined QSS file - Generated automatically */\n",
        "/* DO NOT EDIT MANUALLY - Edit individual files in res/qss/ */\n",
    ]
    for name in SECTIONS:
        parts.append(f"\n/* === {name}.qss === */\n")
        parts.append((source / f"{name}.qss").read_text(encoding="utf-8"))
    output.write_text("".join(parts), encoding="utf-8")


if __name__ == "__main__":
    main()
