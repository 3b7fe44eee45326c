"""Starts GNOME Orca with its debug file written line by line.

Orca buffers the file it writes its debug log to, so a spoken text could sit in the buffer
until more log follows; the test reads what Orca spoke as it is spoken. Arguments are Orca's.
"""
import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"
debug_file = next((arg.split("=", 1)[1] for arg in sys.argv[1:] if arg.startswith("--debug-file=")), None)
open_buffered = builtins.open


def open_debug_file_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == debug_file and "w" in mode:
        buffering = 1
    return open_buffered(file, mode, buffering, *args, **kwargs)


builtins.open = open_debug_file_line_buffered
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
