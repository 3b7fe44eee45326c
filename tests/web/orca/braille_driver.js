// The 40-cell braille display of the desktop session.sh made (BRLTTY's tt driver in a tmux
// pane), read as a player's fingers read it, and worked with its own keys; and plain play in
// xfce4-terminal (Orca reads it; xterm it cannot), typed to with real key presses.
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';
import { kPatience_ms } from './orca_driver.js';

export const kCells = 40;

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.ASHWICKET_BUILD ?? path.resolve(here, '../../../build');

function tmux(...args) {
  return execFileSync('tmux', ['-S', process.env.BRAILLE_TMUX, ...args], { timeout: kPatience_ms }).toString();
}

// The display's cells as text (the tt driver draws them on the pane's first line), without the
// blank cells after the text.
export function cells() {
  return tmux('capture-pane', '-p', '-t', process.env.BRAILLE_PANE).split('\n')[0].trimEnd();
}

// The display's own keys: Up and Down a line, Left and Right a window.
export function displayKey(key) {
  tmux('send-keys', '-t', process.env.BRAILLE_PANE, key);
}

// Polls the display until `check` (given its cells) is true; gives the cells.
export async function waitForCells(check, what, timeout_ms = kPatience_ms) {
  const deadline = Date.now() + timeout_ms;
  for (;;) {
    const shown = cells();
    if (check(shown)) return shown;
    if (Date.now() > deadline) throw new Error(`Waited ${timeout_ms} ms for the display to show ${what}; it shows "${shown}"`);
    await sleep(100);
  }
}

// Orca's lines for the display so far, from its debug log: each whole ("BRAILLE LINE:  '...'",
// which may be longer than the display) and the window of it the display shows ("VISIBLE:  '...',
// cursor=N"). A line ends in " $l" where the text it shows ends its line. A message of several
// lines (a live region's update) is logged up to its first line end.
export function brailleLines() {
  const shown = [];
  for (const text of readFileSync(process.env.ORCA_DEBUG_LOG, 'utf8').split('\n')) {
    const line = text.match(/BRAILLE LINE: {2}'(.*?)'?$/);
    if (line) shown.push({ line: line[1], visible: null });
    const visible = text.match(/VISIBLE: {2}'(.*?)'?(, cursor=\d+)?$/);
    if (visible && shown.length > 0) shown.at(-1).visible = visible[1];
  }
  return shown;
}

export function lastBrailleLine() {
  return brailleLines().at(-1)?.line ?? null;
}

// `ashwicket --plain` with these options, in an xfce4-terminal window of its own that has the
// keyboard. close() ends the window and the game with it.
export async function openPlainPlay(options = []) {
  const title = `ashwicket-plain-${process.pid}-${Date.now()}`;
  const terminal = spawn('xfce4-terminal', ['--disable-server', '--hide-menubar', '--hide-toolbar',
                                            '--hide-scrollbar', '--geometry=80x24', `--title=${title}`,
                                            '-x', path.join(buildDir, 'ashwicket'), '--plain', ...options],
                         { stdio: 'ignore' });
  const exited = new Promise((resolve) => terminal.once('exit', resolve));
  const close = async () => {
    if (terminal.exitCode === null && terminal.signalCode === null) {
      terminal.kill('SIGTERM');
      await exited;
    }
  };
  try {
    const windows = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--name', title],
                                 { timeout: kPatience_ms }).toString().trim().split('\n');
    execFileSync('xdotool', ['windowfocus', '--sync', windows.at(-1)], { timeout: kPatience_ms });
    return { close };
  } catch (error) {
    await close();
    throw error;
  }
}
