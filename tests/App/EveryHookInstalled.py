#!/usr/bin/env python3
"""Every hand-off a library declares for a higher one to fill is filled by the
program: each static Install.../Set...Source/Maker/... of a class in src/ is
called somewhere in src/ other than its own definition, or stands below as a
deliberate exception with its reason. A hook nothing installs leaves its
feature off for every writer, however well its tests fill it."""
import os
import re
import sys

# Seams that only tests fill: the program keeps the default behind them.
EXCEPTIONS = {
    ("OVTickClock", "SetSource"): "tests run time forward; the program reads the real clock",
    ("OVAutoUpdater", "SetNowSource"): "tests fix today's date; the program reads the clock",
    ("OMContextMenuImp", "SetMenuRunner"): "tests answer the menu; the program pops it up",
    ("OMPrinterSession", "SetPrinterSource"): "tests hand a printer; the program asks Qt",
    ("OMPrintSession", "SetDialogRunner"): "tests answer the print dialog; the program shows it",
    ("OMApplicationLauncher", "SetOpener"): "tests catch what would open; the program asks the desktop",
    ("OMNamesDatabaseDialogController", "SetNameSource"): "tests hand names; the program reads its file",
}

HOOK = re.compile(
    r"^\s*static\s+[\w:<>,\s\*&]*?\b(Install\w*|Set\w*(?:Source|Maker|Factory|Shower|Runner|Opener))\s*\(")


def main(root):
    src = os.path.join(root, "src")
    texts = {}
    for folder, _, files in os.walk(src):
        for name in files:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    texts[path] = f.read()
    hooks = []
    for path, text in texts.items():
        if path.endswith(".h"):
            stem = os.path.basename(path)[:-2]
            for line in text.splitlines():
                m = HOOK.match(line)
                if m:
                    hooks.append((stem, m.group(1)))
    missing = []
    for stem, fn in sorted(set(hooks)):
        qualified = re.compile(r"\b%s::%s\s*\(" % (stem, fn))
        # A definition starts its line: the return type stands at column 0.
        definition = re.compile(r"^\S[^\n;]*\b%s::%s\s*\(" % (stem, fn), re.M)
        unqualified = re.compile(r"(?<![\w:.>])%s\s*\(" % fn)
        subclass = re.compile(r"public\s+%s\b" % stem)
        called = False
        for path, text in texts.items():
            if len(qualified.findall(text)) > len(definition.findall(text)):
                called = True
            elif os.path.basename(path) == stem + ".cpp" or subclass.search(
                    text + texts.get(path[:-4] + ".h", "") if path.endswith(".cpp") else text):
                body = definition.sub("", text)
                if os.path.basename(path) != stem + ".h" and unqualified.search(body):
                    called = True
            if called:
                break
        if called and (stem, fn) in EXCEPTIONS:
            missing.append("%s::%s is installed now: take it off the exceptions" % (stem, fn))
        elif not called and (stem, fn) not in EXCEPTIONS:
            missing.append("%s::%s is declared but nothing in src/ fills it" % (stem, fn))
    for line in missing:
        print(line)
    print("%d hooks, %d deliberate exceptions" % (len(set(hooks)), len(EXCEPTIONS)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")))
