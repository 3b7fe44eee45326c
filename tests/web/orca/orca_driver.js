// Plays the browser page with a real screen reader listening, on the desktop session.sh made:
// the machine's Chromium in a window of its own (playwright-core only watches it, over the
// DevTools port), real key presses through xdotool so that Orca sees the focus and the typing,
// and what Orca spoke, read from its debug log as it is written.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, openSync, readFileSync, readSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { StringDecoder } from 'node:string_decoder';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium } from 'playwright-core';
import { kChromiumArgs, pagePath } from '../page_driver.js';

// For anything Orca or the page does by itself, however busy the machine: Orca, logging
// everything it does, may fall well behind a turn.
export const kPatience_ms = 45000;

// One spoken text per "SPEECH OUTPUT: '...'" line, after Orca's time stamp and before the voice
// it was spoken in ({...} or [{...}]). A text with line breaks runs over several lines.
const kSpeechStart = "SPEECH OUTPUT: '";
const kSpeechEnd = /'\s*(\{.*\}|\[.*\])?$/;

// What Orca has spoken so far, each text with the moment this side first saw it. The log grows
// all the time (Orca logs everything it does): each poll reads only what was added.
export class Listener {
  constructor(logPath) {
    this.file = openSync(logPath, 'r');
    this.offset = 0;
    this.buffer = Buffer.alloc(1 << 20);
    this.decoder = new StringDecoder('utf8');
    this.rest = '';  // the last line, until its end is written
    this.open = null;  // a spoken text whose closing quote is on a later line
    this.heard = [];  // { text, at_ms }
  }

  poll() {
    const now = Date.now();
    for (let read; (read = readSync(this.file, this.buffer, 0, this.buffer.length, this.offset)) > 0;) {
      this.offset += read;
      const lines = (this.rest + this.decoder.write(this.buffer.subarray(0, read))).split('\n');
      this.rest = lines.pop();
      for (const line of lines) this.take(line, now);
    }
    return this.heard;
  }

  take(line, now) {
    if (this.open === null) {
      const at = line.indexOf(kSpeechStart);
      if (at < 0) return;
      this.open = line.slice(at + kSpeechStart.length);
    } else {
      this.open += `\n${line}`;
    }
    const end = this.open.match(kSpeechEnd);
    if (end) {
      this.heard.push({ text: this.open.slice(0, end.index), at_ms: now });
      this.open = null;
    }
  }

  // Where the next spoken text will be: the start of what a step is to be judged on.
  mark() {
    return this.poll().length;
  }

  since(mark) {
    return this.poll().slice(mark).map((spoken) => spoken.text);
  }

  // Polls until a text heard since `mark` includes `words`; gives that text and its moment.
  async waitFor(words, mark, what = `"${words}"`, timeout_ms = kPatience_ms) {
    const deadline = Date.now() + timeout_ms;
    for (;;) {
      const found = this.poll().slice(mark).find((spoken) => normalise(spoken.text).includes(normalise(words)));
      if (found) return found;
      if (Date.now() > deadline) {
        throw new Error(`Waited ${timeout_ms} ms for Orca to speak ${what}; it spoke:\n${transcript(this.since(mark))}`);
      }
      await sleep(100);
    }
  }
}

// Spoken texts compare with the written ones with their blanks and line breaks as single spaces.
export function normalise(text) {
  return text.replace(/\s+/g, ' ').trim();
}

export function transcript(texts) {
  return texts.length ? texts.map((text) => `  '${text}'`).join('\n') : '  (nothing)';
}

const gameUrl = (query = '') => pathToFileURL(pagePath).href + query;

// The machine's Chromium in a window, with a fresh profile, exposing its pages to Orca. It
// opens on the game, as from a link: opened on an empty tab, the keyboard would be in the
// address bar, and the first Enter would load the page again.
export async function openChromium() {
  const profile = mkdtempSync(path.join(tmpdir(), 'chromium-profile.'));
  const args = [...kChromiumArgs, '--force-renderer-accessibility', `--user-data-dir=${profile}`,
                '--remote-debugging-port=0', '--window-position=0,0', '--window-size=1280,1000',
                gameUrl()];
  const process_ = spawn(process.env.CHROMIUM ?? '/usr/bin/chromium', args, { stdio: 'ignore' });
  const exited = new Promise((resolve) => process_.once('exit', resolve));
  const close = async () => {
    if (process_.exitCode === null && process_.signalCode === null) {
      process_.kill('SIGTERM');
      const timer = setTimeout(() => process_.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(profile, { recursive: true, force: true });
  };
  try {
    // Chromium writes the port it chose, then the browser's path, once it listens.
    const portFile = `${profile}/DevToolsActivePort`;
    const deadline = Date.now() + kPatience_ms;
    while (!existsSync(portFile) || readFileSync(portFile, 'utf8').split('\n').length < 2) {
      if (process_.exitCode !== null) throw new Error(`Chromium ended at once (status ${process_.exitCode})`);
      if (Date.now() > deadline) throw new Error('Chromium did not open its DevTools port');
      await sleep(100);
    }
    const port = readFileSync(portFile, 'utf8').split('\n')[0];
    const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
    const page = browser.contexts()[0].pages()[0];
    // A later load would cut this first one short.
    await page.waitForURL(/ashwicket\.html/, { timeout: kPatience_ms });
    await page.waitForLoadState('load', { timeout: kPatience_ms });
    // Every game these tests load is a fresh one: the page keeps a game a test leaves in the
    // middle, and would offer it back to the next.
    await page.addInitScript(() => {
      for (const name of Object.keys(localStorage)) {
        if (name.startsWith('ashwicket kept game')) localStorage.removeItem(name);
      }
    });
    return { page, close };
  } catch (error) {
    await close();
    throw error;
  }
}

// Loads the game and gives its window the keyboard.
export async function loadGame(page, query = '') {
  await page.goto(gameUrl(query), { timeout: kPatience_ms });
  const windows = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--name', 'Ashwicket'],
                               { timeout: kPatience_ms }).toString().trim().split('\n');
  execFileSync('xdotool', ['windowfocus', '--sync', windows[windows.length - 1]], { timeout: kPatience_ms });
}

// Real key presses, to whatever has the focus: a command as typed, or one named key.
export function type(text) {
  execFileSync('xdotool', ['type', '--delay', '40', text], { timeout: kPatience_ms });
}

export function press(key) {
  execFileSync('xdotool', ['key', key], { timeout: kPatience_ms });
}
