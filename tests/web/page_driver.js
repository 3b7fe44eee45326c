// Drives build-web/ashwicket.html in the engine the tests run in (engine.js): opens it from
// disk, reads its picture back as text with the game's own font, and waits for what a test
// expects to see.
import { launch as launchEngine, presetStorage } from './engine.js';
import { readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.ASHWICKET_WEB_BUILD ?? path.resolve(here, '../../build-web');
export const pagePath = path.join(buildDir, 'ashwicket.html');
// The font the game carries, kept with the sources.
const fontSource = path.resolve(here, '../../src/frontends/common/font_8x16.cpp');

export const kPatience_ms = 20000;  // for anything the page does by itself, however busy the machine

// The font's rows, as "0x00, 0x7E, ..." per character, keyed for reading cells back.
function loadGlyphs() {
  const glyphs = {};
  for (const line of readFileSync(fontSource, 'utf8').split('\n')) {
    const match = line.match(/^\s*\{([^}]*)\},\s*\/\/ 0x([0-9A-F]{2})/);
    if (!match) continue;
    const code = parseInt(match[2], 16);
    const key = match[1].split(',').map((b) => parseInt(b, 16)).join(',');
    // Blank and look-alike glyphs read as their printable ASCII character.
    if (!(key in glyphs) || (code >= 0x20 && code < 0x7f)) glyphs[key] = code;
  }
  return glyphs;
}
const glyphs = loadGlyphs();

// Headless, and quiet: no GPU, no network of its own, no updates or sync in the background.
export const kChromiumArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                              '--disable-background-networking', '--disable-component-update',
                              '--disable-sync'];

export function launch() {
  return launchEngine(kChromiumArgs);
}

// Moves the page's clock on by `duration` ('mm:ss') at once, as a laptop lid closed for that
// long would. The clock is paused around the jump: jumping while it also runs on by itself
// can lose a timer the game is sleeping on, and the game would never wake. It pauses a second
// ahead, since the page's clock runs on while the pause is on its way.
export async function jumpClock(page, duration) {
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
  await page.clock.fastForward(duration);
  await page.clock.resume();
}

// A fresh page with the game, and the script errors it reports.
// For openGame's beforeLoad: the page opens in this view, as if the player had chosen it.
export const chooseView = (view) => (page) => presetStorage(page, 'ashwicket.view', view);

export async function openGame(browser, { query = '', clock = false, viewport, touch = false, mobile = false,
                                         beforeLoad, scale, media } = {}) {
  const context = await browser.newContext({
    viewport: viewport ?? { width: 1300, height: 860 },
    hasTouch: touch,
    isMobile: mobile,
    deviceScaleFactor: scale,
    ...media,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  if (clock) await page.clock.install();
  if (beforeLoad) await beforeLoad(page);
  await page.goto(pathToFileURL(pagePath).href + query);
  return { page, errors, context };
}

// The picture as 25 rows of text, plus the colours of each cell as [fg, bg] RGB triples. Cells
// are 9 dots wide; the first 8 are the glyph.
export async function readScreen(page) {
  return page.evaluate((glyphs) => {
    const canvas = document.getElementById('picture');
    const data = canvas.getContext('2d').getImageData(0, 0, 720, 400).data;
    const rows = [];
    const colours = [];
    for (let row = 0; row < 25; ++row) {
      let text = '';
      const rowColours = [];
      for (let column = 0; column < 80; ++column) {
        const pixel = (x, y) => {
          const i = ((row * 16 + y) * 720 + column * 9 + x) * 4;
          return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        };
        // The background is the colour of the glyph's top-left pixel, blank in every glyph of
        // the game's texts; anything else is ink.
        const bg = pixel(0, 0);
        let fg = bg;
        const bits = [];
        for (let y = 0; y < 16; ++y) {
          let byte = 0;
          for (let x = 0; x < 8; ++x) {
            const p = pixel(x, y);
            if (p !== bg) {
              byte |= 0x80 >> x;
              fg = p;
            }
          }
          bits.push(byte);
        }
        const code = glyphs[bits.join(',')];
        text += code === undefined ? '\u0000' : String.fromCharCode(code);
        const rgb = (c) => [c >> 16 & 255, c >> 8 & 255, c & 255];
        rowColours.push({ fg: rgb(fg), bg: rgb(bg) });
      }
      rows.push(text);
      colours.push(rowColours);
    }
    return { rows, colours, text: rows.join('\n') };
  }, glyphs);
}

// Polls until `check` (given the screen) returns something truthy; fails with the last screen.
// A prompt with nothing typed yet: the game reads keys from now on (it drops keys typed ahead).
export const atPrompt = (screen) => screen.rows.some((row) => /^> *$/.test(row));

export async function waitForScreen(page, check, what, timeout_ms = kPatience_ms) {
  const deadline = Date.now() + timeout_ms;
  let screen;
  for (;;) {
    screen = await readScreen(page);
    const result = check(screen);
    if (result) return screen;
    if (Date.now() > deadline) {
      throw new Error(`Waited ${timeout_ms} ms for ${what}; the screen shows:\n${screen.rows.join('\n')}`);
    }
    await page.waitForTimeout(50);
  }
}

export function waitForText(page, text, timeout_ms) {
  return waitForScreen(page, (screen) => screen.text.includes(text), `"${text}"`, timeout_ms);
}

// Types a command as a player does: one key event per character, then Enter.
export async function typeCommand(page, command) {
  await page.keyboard.type(command, { delay: 5 });
  await page.keyboard.press('Enter');
}

// The log as a reader meets it, in order: each update's paragraphs (an update is one element,
// its paragraphs apart by line breaks), and each command written back, marked as such.
export function readLog(page) {
  return page.$eval('#log', (log) => {
    const read = [];
    for (const element of log.children) {
      if (element.classList.contains('command')) {
        if (element.textContent !== '') read.push({ command: element.textContent.replace(/^> /, '') });
        continue;
      }
      let text = '';
      for (const node of element.childNodes) {
        if (node.nodeName === 'BR') {
          read.push({ text });
          text = '';
        } else {
          text += node.textContent;
        }
      }
      read.push({ text });
    }
    return read;
  });
}

// Waits until the log has a paragraph for which `check` (given its text) is true.
export async function waitForLog(page, check, what, timeout_ms = kPatience_ms) {
  const deadline = Date.now() + timeout_ms;
  for (;;) {
    const log = await readLog(page);
    if (log.some((entry) => entry.text !== undefined && check(entry.text))) return log;
    if (Date.now() > deadline) {
      throw new Error(`Waited ${timeout_ms} ms for ${what} in the log:\n${log.map((e) => e.text ?? `> ${e.command}`).join('\n')}`);
    }
    await page.waitForTimeout(50);
  }
}
