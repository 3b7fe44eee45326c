#!/usr/bin/env python3
"""The documents' check on small documents with one fault each: it names the fault in one line,
and lets pass what a player's document may say (an abbreviation, another tool's option, a file
name or a prose word after an option, a number that is no option's range)."""

import unittest

from check_documents import Document, check_facts, check_options, check_ranges, options_of

TEXT_HELP = """Usage: ashwicket [OPTION]...
Play it.

      --time-limit MINUTES    minutes to solve the case, 1 to 999 (default: 30)
      --transcript FILE       write the game's text to FILE as it is played
      --width N               re-flow the game's plain lines at N columns,
                                20 to 200 (for braille displays)
      --plain                 play in plain lines
  -h, --help                  show this help and exit

More in the manual.
"""
WINDOW_HELP = """Usage: ashwicket-window [OPTION]...

      --time-limit MINUTES    minutes to solve the case, 1 to 999 (default: 30)
      --look vga|square       vga: 9-dot cells at 4:3, as on a PC (default);
                                square: 8-dot cells on square pixels
  -h, --help                  show this help and exit
"""
OPTIONS = options_of({"ashwicket": TEXT_HELP, "ashwicket-window": WINDOW_HELP})

# A document that lists every option rightly, for the cases to spoil.
GOOD_LIST = """--time-limit MINUTES (1 to 999, default: 30), --transcript FILE,
--width N (20 to 200), --plain, --look vga|square, -h, --help."""


def problems(text, lists_options=False):
    document = Document("doc", text, lists_options)
    return (check_options(document, OPTIONS) + check_ranges(document, OPTIONS) +
            check_facts(document, {"rooms": "eighteen", "evidence": "five", "witnesses": "seven",
                                   "minutes": "thirty"}, (80, 25)))


class HelpIsRead(unittest.TestCase):
    def test_each_options_argument_range_default_and_programs(self):
        got = {name: (o.argument, o.low, o.high, o.default, o.programs)
               for name, o in OPTIONS.items()}
        self.assertEqual(got, {
            "time-limit": ("MINUTES", 1, 999, 30, ["ashwicket", "ashwicket-window"]),
            "transcript": ("FILE", None, None, None, ["ashwicket"]),
            "width": ("N", 20, 200, None, ["ashwicket"]),  # its range on the help's second line
            "plain": ("", None, None, None, ["ashwicket"]),
            "help": ("", None, None, None, ["ashwicket", "ashwicket-window"]),
            "look": ("vga|square", None, None, None, ["ashwicket-window"]),
        })


class Documents(unittest.TestCase):
    def test_each_fault_is_one_line_naming_it(self):
        cases = [
            (GOOD_LIST, True, []),
            (GOOD_LIST.replace("--plain, ", ""), True,
             ["doc lacks --plain (an option of ashwicket)"]),
            ("--colour and --time-limit 45.", False,
             ["doc names --colour, which neither program has"]),
            (GOOD_LIST.replace("--width N", "--width COLUMNS"), True,
             ["doc gives --width the argument COLUMNS; the help says N",
              "doc names --width without its argument, N"]),
            ("Try --time-limit=1000 or --look ega.", False,
             ["doc gives --time-limit 1000, outside 1 to 999",
              "doc gives --look ega, not vga or square"]),
            (GOOD_LIST.replace("(20 to 200)", "(20 to 100)"), True,
             ["doc gives --width the range 20 to 100; the help says 20 to 200"]),
            (GOOD_LIST.replace("default: 30", "default 45"), True,
             ["doc gives --time-limit the default 45; the help says 30"]),
            (GOOD_LIST.replace("(20 to 200)", ""), True,
             ["doc does not say --width's range, 20 to 200"]),
            ("Walk its nineteen rooms in 80 columns by 24 rows, with 6 pieces of evidence.", False,
             ["doc says 'nineteen rooms'; the game's facts say eighteen",
              "doc says '6 pieces of evidence'; the game's facts say five",
              "doc says '80 columns by 24 rows'; the screen is 80x25"]),
        ]
        for text, lists_options, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(problems(text, lists_options), expected)

    def test_what_a_document_may_say(self):
        cases = [
            "Any prefix that names it alone: --time is ambiguous, --time-l is not.",
            "cmake --build build -j2 && ./build/ashwicket --time-limit 60",
            "--transcript game.txt writes it; unless --time-limit says otherwise.",
            # The range and default of the option named last before them in the paragraph.
            "--width N For braille: the plain text (--plain, --transcript) re-flowed, 20 to 200.",
            "Walk the eighteen rooms of an 80x25 text console in thirty minutes of real time.",
            # A range in another paragraph, or a list item, is not the option's.
            "--width N re-flows.\n\nIt waits 1 to 5 seconds.\n- between 2 to 3 turns",
        ]
        for text in cases:
            with self.subTest(text=text):
                self.assertEqual(problems(text), [])


if __name__ == "__main__":
    unittest.main()
