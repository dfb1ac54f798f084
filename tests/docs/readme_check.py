#!/usr/bin/env python3
"""The README a new user reads: its two set-up commands, what a first start without the
portal's servers shows, and how to see the program working against the sample portal."""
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

# The text it names is the one the ticker bar shows without a connection.
offline = "Brak połączenia"
sources = "".join(p.read_text(encoding="utf-8") for p in (root / "ui").glob("*.cpp"))
if f'"{offline}"' not in readme:
    problems.append(f'no line on what a first start without the servers shows ("{offline}")')
if f'"{offline}"' not in sources:
    problems.append(f'the windows no longer show "{offline}"')

# The demonstration it points to exists.
if "    bash scripts/demo.sh" not in readme or not (root / "scripts/demo.sh").is_file():
    problems.append("no working pointer to bash scripts/demo.sh")

for problem in problems:
    print("README:", problem)
sys.exit(1 if problems else 0)
