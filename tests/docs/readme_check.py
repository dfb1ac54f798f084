#!/usr/bin/env python3
"""The README a new user reads: its two set-up commands, what a first start without the
portal's servers shows, where the program keeps its files and how to remove them, and how
to see the program working against the sample portal."""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parents[2]
readme = (root / "README.md").read_text(encoding="utf-8")
problems = []

# The set-up section starts with its two commands: install and run, then test.
setup = readme.split("## On a fresh machine", 1)[-1].split("\n## ", 1)[0]
setup_commands = re.findall(r"^    (bash scripts/\S+)", setup, re.M)[:2]
if setup_commands != ["bash scripts/run.sh", "bash scripts/test.sh"]:
    problems.append(f"the set-up commands are {setup_commands}")

# A first start without the servers shows no ticker bar: the main window's top pane shows
# the "Brak połączenia" picture. The README says so, and the code still does it.
offline = "Brak połączenia"
offline_line = " ".join(readme.split(f'"{offline}"', 1)[0].split()[-12:])
if f'"{offline}"' not in readme:
    problems.append(f'no line on what a first start without the servers shows ("{offline}")')
elif "top pane" not in offline_line:
    problems.append(f'it does not say that the top pane shows "{offline}": "{offline_line}"')
pane_pages = (root / "pages/PanePages.cpp").read_text(encoding="utf-8")
art = (root / "scripts/make-art.py").read_text(encoding="utf-8")
if '"brak.gif"' not in pane_pages or f'add("brak.gif", gif(status_card("{offline}"' not in art:
    problems.append(f'the top pane no longer shows the "{offline}" picture brak.gif')

# Where the program keeps its files: every name the README gives is one the code uses.
files = {
    "~/.config/Brolavek.conf": ("app/AppConfig.cpp", '"/Brolavek.conf"'),
    "Brolavek.key": ("app/AppConfig.cpp", '"/Brolavek.key"'),
    "~/.local/share/Brolavek/": ("app/CacheFolders.cpp", '"/Brolavek/"'),
    "~/.config/autostart/brolavek.desktop": ("platform/Autostart.cpp", '"/brolavek.desktop"'),
}
for named, (source, literal) in files.items():
    if f"`{named}`" not in readme:
        problems.append(f"it does not say where the program keeps {named}")
    if literal not in (root / source).read_text(encoding="utf-8"):
        problems.append(f"{source} no longer names {literal}, which the README gives")

# The removal it shows reads the manifest of the build folder that run.sh installs from.
run = (root / "scripts/run.sh").read_text(encoding="utf-8")
manifest = "build-release/install_manifest.txt"
if manifest not in readme or "cmake --install build-release" not in run:
    problems.append(f"no removal through {manifest}, the manifest of run.sh's install")

# The demonstration it points to exists.
if "    bash scripts/demo.sh" not in readme or not (root / "scripts/demo.sh").is_file():
    problems.append("no working pointer to bash scripts/demo.sh")

for problem in problems:
    print("README:", problem)
sys.exit(1 if problems else 0)
