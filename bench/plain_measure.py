#!/usr/bin/env python3
"""Measures `ashwicket --plain` from outside: its CPU while the prompt waits and while a page
waits, and what it writes meanwhile (nothing, between the time announcements); then how much
there is to listen to in a long game (bench/long_game.txt: every room, item, witness and
question): its words, and its minutes of speech at 175 words a minute.

Usage: plain_measure.py [--figures] [BUILD_DIR] [SECONDS_PER_PHASE]   (defaults: build, 10)
  --figures   print `name<TAB>value` lines for bench/run.sh instead of a readable summary
"""
import os
import select
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchlib  # noqa: E402


def read_until(proc, wanted, timeout_s=15.0):
    """Reads the game's output until `wanted` has appeared; returns everything read."""
    seen = b""
    deadline = time.monotonic() + timeout_s
    while wanted not in seen:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([proc.stdout], [], [], left)[0]:
            raise RuntimeError(f"no {wanted!r} from the game within {timeout_s:.0f} s")
        chunk = os.read(proc.stdout.fileno(), 65536)
        if not chunk:
            raise RuntimeError(f"the game ended before {wanted!r}")
        seen += chunk
    return seen


def quiet_phase(proc, seconds):
    """CPU share of the game over `seconds`, and the bytes it wrote meanwhile."""
    written = 0
    cpu_before = benchlib.cpu_seconds(proc.pid)
    start = time.monotonic()
    while (left := start + seconds - time.monotonic()) > 0:
        if select.select([proc.stdout], [], [], left)[0]:
            written += len(os.read(proc.stdout.fileno(), 65536))
    cpu = benchlib.cpu_seconds(proc.pid) - cpu_before
    return 100.0 * cpu / (time.monotonic() - start), written


LONG_GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "long_game.txt")
SPEECH_WORDS_PER_MINUTE = 175.0


def long_game_words(binary):
    """Words the long scripted game writes on standard output, piped in all at once."""
    with open(LONG_GAME, "rb") as script:
        done = subprocess.run([binary, "--plain"], stdin=script, capture_output=True,
                              timeout=60, check=False)
    if done.returncode != 0 or b"Corvellane Episode 3" not in done.stdout:
        raise RuntimeError(f"the long game did not reach its end (status {done.returncode})")
    return len(done.stdout.decode("utf-8", "replace").split())


def main(argv):
    figures_only = "--figures" in argv
    args = [a for a in argv if a != "--figures"]
    build = args[0] if args else "build"
    phase_s = float(args[1]) if len(args) > 1 else 10.0
    binary = os.path.join(build, "ashwicket")
    proc = subprocess.Popen([binary, "--plain"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    try:
        read_until(proc, b"Press any key to Continue...")
        proc.stdin.write(b"\n")
        proc.stdin.flush()
        read_until(proc, b"Exits: SOUTH.\n> ")
        prompt_cpu, prompt_bytes = quiet_phase(proc, phase_s)
        proc.stdin.write(b"help\n")
        proc.stdin.flush()
        read_until(proc, b"PRESS ANY KEY...")
        page_cpu, page_bytes = quiet_phase(proc, phase_s)
        proc.stdin.close()
        status = proc.wait(timeout=10)
    finally:
        if proc.poll() is None:
            proc.kill()
    words = long_game_words(binary)
    results = [
        ("plain.prompt_cpu_pct", prompt_cpu),
        ("plain.prompt_quiet_bytes", prompt_bytes),
        ("plain.page_wait_cpu_pct", page_cpu),
        ("plain.page_wait_bytes", page_bytes),
        ("plain.end_of_input_status", status),
        ("plain.long_game_words", words),
        ("plain.long_game_speech_min", words / SPEECH_WORDS_PER_MINUTE),
    ]
    for name, value in results:
        print(benchlib.format_figure(name, value) if figures_only else f"{name:28} {value:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
