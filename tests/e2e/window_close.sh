#!/usr/bin/env bash
# shellcheck disable=SC2015  # "check && pass || fail" is safe: pass always succeeds
# Ending the window version, on a virtual X server: closing the window (the window manager's
# request, Alt+F4, destroyed from outside) ends it with status 0 and nothing on stderr; SIGTERM
# and SIGQUIT end it by that signal; a killed connection ends it with one line of ours and the
# transcript's last line; a transcript whose reader leaves is reported not complete at the end
# (status 1). Under a real window manager: full screen through it, and its close.
# Usage: window_close.sh BUILD_DIR   (see window_lib.sh for what it needs)
source "$(dirname "$0")/window_lib.sh"

start_xvfb 1280x1024

# --- Closing the window --------------------------------------------------------------------
# What a window manager does for the close button: a WM_DELETE_WINDOW message to the window.
CLOSER=$WORK/close_window
cat >"$WORK/close_window.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc != 2) return 2;
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
EOF
if cc -o "$CLOSER" "$WORK/close_window.c" -lX11 2>/dev/null; then
  # With a transcript and an unusual time limit, which the title names.
  if start_game --time-limit 45 --transcript "$WORK/transcript.txt"; then
    eventually 10 story_page
    title_is "Ashwicket (time limit: 45 minutes)" && pass "the title names a 45-minute limit" ||
      fail "title with --time-limit 45: $(xdotool getwindowname "$WID")"
    "$CLOSER" "$WID"
    wait_for_exit 10
    [[ $STATUS == 0 ]] && pass "the close button's request ends the game with status 0" ||
      fail "close request: status $STATUS"
    [[ $(head -n 1 "$WORK/transcript.txt") == "Time limit: 45 minutes." &&
       $(tail -n 1 "$WORK/transcript.txt") == "The game ended: the window was closed." ]] &&
      grep -qxF "Press any key to Continue..." "$WORK/transcript.txt" &&
      pass "the transcript holds the opening page and how the game ended" ||
      fail "transcript: $(head -c 300 "$WORK/transcript.txt")"
  fi
else
  skip "close button: no C compiler with Xlib headers to send the request"
fi

if start_game; then
  eventually 10 story_page
  xdotool key x
  eventually 10 countdown_shown
  xdotool key alt+F4
  wait_for_exit 10
  [[ $STATUS == 0 ]] && pass "Alt+F4 at the prompt ends the game with status 0" ||
    fail "Alt+F4: status $STATUS"
fi

# Alt+F4 as soon as the window is there, again and again: SDL's own wake-up message to the
# window may reach the server after the window is gone, which must not cost an X error.
closes=0
for _ in $(seq 10); do
  start_game || break
  xdotool key alt+F4
  wait_for_exit 10
  [[ $STATUS == 0 && ! -s $WORK/game.err ]] || break
  closes=$((closes + 1))
done
[[ $closes == 10 ]] && pass "Alt+F4 right after the start, 10 times: status 0, nothing on stderr" ||
  fail "Alt+F4 right after the start: status $STATUS after $closes good closes: $(head -c 300 "$WORK/game.err")"

# The window destroyed from outside, as a crashed window manager or xdotool does it.
if start_game; then
  eventually 10 story_page
  xdotool windowclose "$WID"
  wait_for_exit 10
  [[ $STATUS == 0 && ! -s $WORK/game.err ]] &&
    pass "window destroyed from outside: status 0, nothing on stderr" ||
    fail "window destroyed from outside: status $STATUS: $(head -c 300 "$WORK/game.err")"
fi

# Without a pictures folder the screenshot goes to the current folder, and the title names it in
# full; in a folder that cannot take it, the title says it was not saved, and why.
mkdir -p "$WORK/bare"
if HOME=$WORK/bare XDG_CONFIG_HOME=$WORK/bare/.config start_game; then
  eventually 10 story_page
  xdotool key ctrl+F12
  for _ in $(seq 50); do compgen -G "$WORK/run/ashwicket-*.png" >/dev/null && break; sleep 0.1; done
  png=$(compgen -G "$WORK/run/ashwicket-*.png" | head -1)
  [[ -n $png ]] && pass "no pictures folder: $(basename "$png") in the current folder" ||
    fail "no pictures folder: no screenshot in the current folder"
  for _ in $(seq 50); do title_is "Screenshot saved: $png" && break; sleep 0.1; done
  title_is "Screenshot saved: $png" && pass "no pictures folder: the title names the file in full" ||
    fail "no pictures folder: title '$(xdotool getwindowname "$WID")'"
  xdotool key alt+F4
  wait_for_exit 10
fi
if XDG_PICTURES_DIR=/proc/1 HOME=$WORK/bare XDG_CONFIG_HOME=$WORK/bare/.config start_game; then
  eventually 10 story_page
  xdotool key ctrl+F12
  not_saved() { [[ $(xdotool getwindowname "$WID") == "Screenshot not saved: cannot write /proc/1/ashwicket-"*": No such file or directory" ]]; }
  for _ in $(seq 50); do not_saved && break; sleep 0.1; done
  not_saved && pass "unusable pictures folder: $(xdotool getwindowname "$WID")" ||
    fail "unusable pictures folder: title '$(xdotool getwindowname "$WID")'"
  compgen -G "$WORK/run/ashwicket-*.png" | grep -qv "$(basename "$png")" &&
    fail "unusable pictures folder: saved in the current folder all the same" ||
    pass "unusable pictures folder: nothing saved elsewhere"
  xdotool key alt+F4
  wait_for_exit 10
fi

# The connection to the display killed (xdotool windowkill, xkill): one line in the game's own
# name rather than Xlib's, and the transcript's last line.
if start_game --transcript "$WORK/killed.txt"; then
  eventually 10 story_page
  xdotool windowkill "$WID"
  wait_for_exit 10
  [[ $STATUS == 1 && $(cat "$WORK/game.err") == "ashwicket-window: lost the connection to the display $DISPLAY" ]] &&
    pass "connection killed: status 1, one line: $(cat "$WORK/game.err")" ||
    fail "connection killed: status $STATUS: $(head -c 300 "$WORK/game.err")"
  [[ "$(tail -n 1 "$WORK/killed.txt")" == "The game ended: lost the connection to the display $DISPLAY." ]] &&
    pass "connection killed: the transcript says how it ended" ||
    fail "connection killed: the transcript ends with '$(tail -n 1 "$WORK/killed.txt")'"
fi

# The transcript's reader goes away: the game plays on, and at the end says the transcript is
# not complete (status 1), instead of dying of SIGPIPE.
mkfifo "$WORK/reader.fifo"
head -c 50 "$WORK/reader.fifo" >/dev/null &
READER_PID=$!
if start_game --transcript "$WORK/reader.fifo"; then
  wait "$READER_PID"
  xdotool key x
  eventually 10 countdown_shown && pass "reader gone: the game plays on" || fail "reader gone: no prompt"
  xdotool key alt+F4
  wait_for_exit 10
  [[ $STATUS == 1 && $(cat "$WORK/game.err") == "ashwicket-window: the transcript '$WORK/reader.fifo' is not complete: Broken pipe" ]] &&
    pass "reader gone: status 1, one line: $(cat "$WORK/game.err")" ||
    fail "reader gone: status $STATUS: $(head -c 300 "$WORK/game.err")"
fi

# Terminate while the game runs: the window closes, the process ends by the signal.
if start_game; then
  eventually 10 story_page
  xdotool key x
  eventually 10 countdown_shown
  kill -TERM "$GAME_PID"
  wait_for_exit 10
  [[ $STATUS == 143 && ! -s $WORK/game.err ]] &&
    pass "SIGTERM at the prompt: ended by it (status 143), nothing on stderr" ||
    fail "SIGTERM at the prompt: status $STATUS: $(head -c 300 "$WORK/game.err")"
fi

# Quit (Ctrl-\ where it was started) as terminate, the transcript's last line included. A
# script's background jobs start with quit ignored: put back to its default for this game.
if DEFAULT_SIGNALS=QUIT start_game --transcript "$WORK/quit.txt"; then
  eventually 10 story_page
  xdotool key x
  eventually 10 countdown_shown
  kill -QUIT "$GAME_PID"
  wait_for_exit 10
  [[ $STATUS == 131 && ! -s $WORK/game.err ]] &&
    pass "SIGQUIT at the prompt: ended by it (status 131), nothing on stderr" ||
    fail "SIGQUIT at the prompt: status $STATUS: $(head -c 300 "$WORK/game.err")"
  [[ "$(tail -n 1 "$WORK/quit.txt")" == "The game ended: stopped by signal 3 (Quit)." ]] &&
    pass "SIGQUIT at the prompt: the transcript says how it ended" ||
    fail "SIGQUIT at the prompt: the transcript ends with '$(tail -n 1 "$WORK/quit.txt")'"
fi

# --- Under a window manager, where there is one to run -------------------------------------
if command -v openbox >/dev/null && command -v wmctrl >/dev/null; then
  openbox >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && wmctrl -l >/dev/null 2>&1 && break; sleep 0.1; done
  LOOK=square
  if start_game --look square && eventually 10 story_page; then
    cp "$WORK/shot.png" "$WORK/story.png"
    convert "$WORK/story.png" -sample 50% "$WORK/story_1x.png"  # the page at 1x, for page_at
    xdotool key alt+Return
    if eventually 20 page_at 1280 1024 2; then
      pass "window manager: Alt+Enter makes the window full screen, page at 2x between bars"
    else
      fail "window manager: no full-screen page (window $(size))"
    fi
    xdotool key alt+Return
    if eventually 20 back_to_window; then
      pass "window manager: Alt+Enter again gives the window back"
    else
      fail "window manager: not back to the window ($(size))"
    fi
    wmctrl -c Ashwicket
    wait_for_exit 10
    if [[ $STATUS == 0 ]]; then
      pass "window manager: closing the window ends the game with status 0"
    else
      fail "window manager close: status $STATUS; openbox $(kill -0 "$WM_PID" 2>/dev/null &&
        echo running || echo gone): $(head -c 300 "$WORK/openbox.log")"
    fi
  fi
  kill "$WM_PID" 2>/dev/null
  wait "$WM_PID" 2>/dev/null
else
  skip "under a window manager: openbox and wmctrl are not installed"
fi

finish
