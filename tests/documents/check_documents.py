#!/usr/bin/env python3
"""The player's documents against the programs and the game's facts.

The programs' --help is the one list of options. Every document that lists the options (the
manual, docs/playing.md, the Windows readme) names each option of both programs, shows each
value's argument as the help does (MINUTES, N, vga|square) and says its range and numeric
default as the help does. No document (those three, the README, the software centre's entry,
the two Debian descriptions) names an option that neither program has, gives a placeholder the
help does not, a number outside an option's range, or another range or default. Wherever a
document counts the rooms, the evidence, the witnesses, the minutes or the screen's cells, it
gives the numbers of packaging/game_facts.cmake, and those agree with the game (the time
limit's default in --help, the rooms of its map).

Each problem is one line naming the document and what is wrong; status 1 if there is any, 77
(skipped) if a tool it needs is missing.

  check_documents.py BUILD_DIR SOURCE_DIR --summary TEXT --fact NAME=WORD...
"""

from __future__ import annotations

import argparse
import os
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

PROGRAMS = ("ashwicket", "ashwicket-window")

# Programs other than the game's whose options the documents show (README: `cmake --build`).
OTHER_TOOLS = ("cmake", "ctest", "cpack")

NUMBER_WORDS = {
    word: value
    for value, word in enumerate(
        "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
        "fifteen sixteen seventeen eighteen nineteen twenty".split())
}
NUMBER_WORDS.update({"thirty": 30, "forty": 40, "fifty": 50, "sixty": 60, "ninety": 90})

# The counted facts: how a document says each, and the name of its --fact.
COUNTED_FACTS = (
    ("rooms", r"([\w-]+) rooms\b"),
    ("evidence", r"([\w-]+) pieces of evidence\b"),
    ("witnesses", r"([\w-]+) witnesses\b"),
    ("minutes", r"([\w-]+) minutes of real time\b"),
)


@dataclass
class Option:
    name: str
    argument: str = ""  # as the help shows it; empty for a switch
    low: int | None = None
    high: int | None = None
    default: int | None = None
    programs: list[str] = field(default_factory=list)
    help: str = ""

    @property
    def choices(self) -> list[str]:
        return self.argument.split("|") if "|" in self.argument else []


@dataclass
class Document:
    title: str
    text: str
    lists_options: bool = False


def number(word: str) -> int | None:
    word = word.lower()
    return int(word) if word.isdigit() else NUMBER_WORDS.get(word)


def read_help(path: Path) -> str:
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    done = subprocess.run([str(path), "--help"], capture_output=True, text=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=60, check=False)
    if done.returncode != 0:
        sys.exit(f"{path} --help ended with status {done.returncode}: {done.stderr.strip()}")
    return done.stdout


# "      --time-limit MINUTES    minutes to solve ..." and "  -h, --help ...", with the help's
# further lines indented to its column.
HELP_LINE = re.compile(r"^  (?:-\w, |    )--([a-z-]+)(?: (\S+))?\s+(.*)$")


def options_of(helps: dict[str, str]) -> dict[str, Option]:
    options: dict[str, Option] = {}
    for program, text in helps.items():
        describing = None  # the option whose help goes on, as the first program to have it says
        for line in text.splitlines():
            found = HELP_LINE.match(line)
            if found:
                name, argument, words = found.groups()
                describing = None if name in options else Option(name, argument or "", help=words)
                options.setdefault(name, describing).programs.append(program)
            elif describing is not None and line.startswith(" " * 20) and line.strip():
                describing.help += " " + line.strip()
            else:
                describing = None
    for option in options.values():
        if (span := re.search(r"(\d+) to (\d+)", option.help)):
            option.low, option.high = int(span[1]), int(span[2])
        if (default := re.search(r"default: (\d+)", option.help)):
            option.default = int(default[1])
    return options


def render_manual(path: Path) -> str:
    # As man shows it, in long lines without hyphenation, so that a paragraph is one line.
    command = ["groff", "-man", "-Tascii", "-P-cbou", "-rLL=2000n", "-rHY=0", str(path)]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"groff cannot render {path}: {done.stderr.strip()}")
    return done.stdout


def debian_descriptions(cpack_config: Path) -> list[Document]:
    text = cpack_config.read_text()
    documents = []
    for package, title in (("TERMINAL", "ashwicket's Debian description"),
                           ("WINDOW", "ashwicket-window's Debian description")):
        found = re.search(rf'set\(CPACK_DEBIAN_{package}_DESCRIPTION "((?:[^"\\]|\\.)*)"\)', text)
        if found is None:
            sys.exit(f"{cpack_config} holds no CPACK_DEBIAN_{package}_DESCRIPTION")
        documents.append(Document(title, re.sub(r"\\(.)", lambda m: {"n": "\n"}.get(m[1], m[1]),
                                                found[1])))
    return documents


def metainfo_of(build: Path) -> Path:
    found = sorted((build / "packaging").glob("*.metainfo.xml"))
    if len(found) != 1:
        sys.exit(f"{build}/packaging holds {len(found)} AppStream metainfo files, not one")
    return found[0]


def paragraphs(text: str) -> list[str]:
    # Blank lines part paragraphs, and a Markdown list's items part too.
    return re.split(r"\n\s*\n|\n(?=\s*[-*] )", text)


MENTION = re.compile(r"(?<![\w-])--([a-z][a-z-]*[a-z])(?:[ =]([A-Za-z0-9|]+))?")


def mentions(text: str):
    """Each option the text names for the game: (name, the word after it, its place)."""
    for found in MENTION.finditer(text):
        line_start = text.rfind("\n", 0, found.start()) + 1
        before = text[line_start:found.start()].split()
        if before and os.path.basename(before[-1].strip("`")) in OTHER_TOOLS:
            continue
        yield found[1], found[2] or "", found.start()


def check_options(document: Document, options: dict[str, Option]) -> list[str]:
    problems = []
    named = {}
    for name, word, _ in mentions(document.text):
        named.setdefault(name, []).append(word)
    for name, words in named.items():
        option = options.get(name)
        if option is None:
            if not any(known.startswith(name) for known in options):  # a prefix is an abbreviation
                problems.append(f"{document.title} names --{name}, which neither program has")
            continue
        for word in words:
            if not option.argument or not word:
                continue
            if word.isupper() or "|" in word:
                if word != option.argument:
                    problems.append(f"{document.title} gives --{name} the argument {word}; "
                                    f"the help says {option.argument}")
            elif word.isdigit() and option.low is not None and \
                    not option.low <= int(word) <= option.high:
                problems.append(f"{document.title} gives --{name} {word}, outside "
                                f"{option.low} to {option.high}")
            elif option.choices and word.islower() and word not in option.choices:
                problems.append(f"{document.title} gives --{name} {word}, not "
                                f"{' or '.join(option.choices)}")
    if not document.lists_options:
        return problems
    for option in options.values():
        if option.name not in named:
            problems.append(f"{document.title} lacks --{option.name} "
                            f"(an option of {' and '.join(option.programs)})")
        elif option.argument and option.argument not in named[option.name]:
            problems.append(f"{document.title} names --{option.name} without its argument, "
                            f"{option.argument}")
    return problems


def check_ranges(document: Document, options: dict[str, Option]) -> list[str]:
    """The ranges and defaults a document gives, each taken for the ranged option named last
    before it in the same paragraph."""
    problems = []
    said = {name: {"range": False, "default": False} for name in options}
    for paragraph in paragraphs(document.text):
        events = [(place, "option", name) for name, _, place in mentions(paragraph)
                  if name in options and options[name].low is not None]
        events += [(m.start(), "range", (int(m[1]), int(m[2])))
                   for m in re.finditer(r"\b(\d+) to (\d+)\b", paragraph)]
        events += [(m.start(), "default", int(m[1]))
                   for m in re.finditer(r"\bdefault(?::| is)? (\d+)\b", paragraph)]
        current = None
        for _, kind, value in sorted(events, key=lambda event: event[0]):
            if kind == "option":
                current = options[value]
            elif current is None:
                continue
            elif kind == "range":
                said[current.name]["range"] = True
                if value != (current.low, current.high):
                    problems.append(f"{document.title} gives --{current.name} the range "
                                    f"{value[0]} to {value[1]}; the help says "
                                    f"{current.low} to {current.high}")
            elif kind == "default":
                said[current.name]["default"] = True
                if value != current.default:
                    problems.append(f"{document.title} gives --{current.name} the default "
                                    f"{value}; the help says {current.default}")
    if document.lists_options:
        for option in options.values():
            if option.low is not None and not said[option.name]["range"]:
                problems.append(f"{document.title} does not say --{option.name}'s range, "
                                f"{option.low} to {option.high}")
            if option.default is not None and not said[option.name]["default"]:
                problems.append(f"{document.title} does not say --{option.name}'s default, "
                                f"{option.default}")
    return problems


def check_facts(document: Document, facts: dict[str, str], screen: tuple[int, int]) -> list[str]:
    problems = []
    text = re.sub(r"\s+", " ", document.text)
    for fact, pattern in COUNTED_FACTS:
        for found in re.finditer(pattern, text, re.IGNORECASE):
            given = number(found[1])
            if given is not None and given != number(facts[fact]):
                problems.append(f"{document.title} says '{found[0]}'; the game's facts say "
                                f"{facts[fact]}")
    for found in re.finditer(r"\b(\d+)x(\d+) text|\b(\d+) columns by (\d+) rows", text):
        given = tuple(int(n) for n in found.groups() if n is not None)
        if given != screen:
            problems.append(f"{document.title} says '{found[0]}'; the screen is "
                            f"{screen[0]}x{screen[1]}")
    return problems


def check_facts_against_game(facts: dict[str, str], options: dict[str, Option],
                             source: Path) -> list[str]:
    problems = []
    limit = options.get("time-limit")
    if limit is None or limit.default != number(facts["minutes"]):
        problems.append(f"game_facts.cmake's {facts['minutes']} minutes are not --time-limit's "
                        f"default, {limit.default if limit else 'none'}")
    rooms = re.search(r"kRoomCount = (\d+);", (source / "src/game/game_state.h").read_text())
    if rooms is None or int(rooms[1]) != number(facts["rooms"]):
        problems.append(f"game_facts.cmake's {facts['rooms']} rooms are not the map's "
                        f"{rooms[1] if rooms else 'unknown number of'} (src/game/game_state.h)")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("source", type=Path)
    parser.add_argument("--summary", required=True)
    parser.add_argument("--fact", action="append", default=[], metavar="NAME=WORD")
    args = parser.parse_args()
    facts = dict(fact.split("=", 1) for fact in args.fact)
    missing = [fact for fact, _ in COUNTED_FACTS if fact not in facts]
    if missing:
        parser.error(f"no --fact for {', '.join(missing)}")
    screen_size = re.search(r"(\d+)x(\d+)", args.summary)
    if screen_size is None:
        parser.error("the summary names no screen size (COLUMNSxROWS)")
    screen = (int(screen_size[1]), int(screen_size[2]))
    if shutil.which("groff") is None:
        print("SKIP: groff is not installed (Debian: groff-base); it renders the manual")
        return 77

    build, source = args.build, args.source
    options = options_of({program: read_help(build / program) for program in PROGRAMS})
    documents = [
        Document("the manual", render_manual(build / "packaging/ashwicket.6"), True),
        Document("docs/playing.md", (source / "docs/playing.md").read_text(), True),
        Document("the Windows readme", (build / "packaging/windows-readme.txt").read_text(), True),
        Document("README.md", (source / "README.md").read_text()),
        Document("the AppStream metainfo", metainfo_of(build).read_text()),
        *debian_descriptions(build / "CPackConfig.cmake"),
    ]
    problems = check_facts_against_game(facts, options, source)
    for document in documents:
        problems += check_options(document, options)
        problems += check_ranges(document, options)
        problems += check_facts(document, facts, screen)
    for problem in problems:
        print(f"FAIL [documents]: {problem}")
    if problems:
        return 1
    print(f"ok   [documents] {len(documents)} documents agree with the {len(options)} options of "
          f"{' and '.join(PROGRAMS)} and with the game's facts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
