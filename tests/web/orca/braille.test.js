// What a player reading a 40-cell braille display finds, through Orca: in plain play in a
// terminal the display at rest shows the page's cue, or the prompt after a command, and with
// --width 40 every line read back fits the display whole; in the browser's text view it shows
// the command field by its short name, with what is typed. Runs inside session.sh
// (scripts/test-orca.sh). BRAILLE_TRANSCRIPT=1 prints what the display showed at each step.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { brailleLines, displayKey, kCells, lastBrailleLine, openPlainPlay, waitForCells } from './braille_driver.js';
import { kPatience_ms, loadGame, openChromium, press, type } from './orca_driver.js';
import { chooseView } from '../page_driver.js';

if (!process.env.BRAILLE_TMUX) throw new Error('No braille display: run this through scripts/test-orca.sh');

function shown(step, display) {
  if (process.env.BRAILLE_TRANSCRIPT) console.log(`${step.padEnd(36)}|${display.padEnd(kCells)}|`);
}

// How long a press of the display's key may take to show, before it is taken as let go by.
const kKeyPatience_ms = 8000;

// Sends a line (or Enter alone), then waits until the display at rest shows `rest`.
async function sendLine(line, rest, step) {
  if (line) type(line);
  press('Return');
  shown(step, await waitForCells((display) => display === rest, `"${rest}" (${step})`));
}

// What a press of the display's Up shows: the line above (from one line of the terminal to the
// one above), whole as Orca made it, and the window of it on the display: where the line starts,
// or where Orca panned to on a longer one. Orca may log a passing line on the way, and may let
// a key go by while it is busy with the terminal: a press that shows nothing new is repeated.
async function lineAbove() {
  const deadline = Date.now() + kPatience_ms;
  const before = lastBrailleLine();
  for (;;) {
    displayKey('Up');
    let line;
    try {
      const display = await waitForCells((onDisplay) => {
        line = lastBrailleLine().replace(/ ?\$l$/, '');
        // An empty line shows no text; any other, some of its own (the display may lag Orca).
        const text = onDisplay.replace(/ ?\$l?$/, '').trim();
        const showsLine = line.trim() === '' ? text === '' : text !== '' && line.includes(text);
        return lastBrailleLine() !== before && showsLine;
      }, 'the line above', kKeyPatience_ms);
      return { line, display };
    } catch (error) {
      if (Date.now() > deadline) throw error;
    }
  }
}

// A short game in a terminal: the display at rest at each page and after each command, and
// the lines above the prompt read back with the display's own keys after `south`.
async function playPlain(options) {
  const game = await openPlainPlay(options);
  try {
    shown('the opening page', await waitForCells((display) => display === 'Press any key to Continue...',
                                                  'the opening page\'s cue'));
    await sendLine('', '>', 'the first turn');
    await sendLine('south', '>', 'after south');
    // The entrance's text and the first room's, which the game writes in lines of up to 70
    // characters, from the prompt up.
    const read = [];
    for (let i = 0; i < 10; ++i) {
      const { line, display } = await lineAbove();
      shown(`read back ${i + 1}`, display);
      read.push({ line, display });
    }
    assert.ok(read.some(({ line }) => line.startsWith('You are standing at the entrance')),
              read.map(({ line }) => line).join('\n'));
    await sendLine('help', 'PRESS ANY KEY...', 'the help page');
    await sendLine('quit', 'Press any key to continue', 'the end');
    return read;
  } finally {
    await game.close();
  }
}

describe('plain play in a terminal', () => {
  test('at rest the display shows the page\'s cue, and the prompt after a command', () => playPlain([]));

  test('at --width 40 every line read back fits the display whole', async () => {
    for (const { line, display } of await playPlain(['--width', String(kCells)])) {
      assert.ok(line.length <= kCells, `"${line}" is ${line.length} characters: more than the display`);
      assert.ok(display.startsWith(line), `the display shows "${display}" of "${line}"`);
    }
  });
});

describe('the text view', () => {
  let chromium;
  before(async () => {
    chromium = await openChromium();
    await chooseView('text')(chromium.page);
  });
  after(async () => {
    await chromium?.close();
  });

  // Each update of the log is shown for a while as Orca's message, from its first words (found
  // in Orca's log: it may come and go between two looks at the display); then the display comes
  // back to the field.
  const kField = 'Command  $l';
  async function sendAndRead(line, opening, step) {
    const mark = brailleLines().length;
    if (line) type(line);
    press('Return');
    const deadline = Date.now() + kPatience_ms;
    let message;
    while (!(message = brailleLines().slice(mark).find(({ line: l }) => l.trimStart().startsWith(opening)))) {
      if (Date.now() > deadline) throw new Error(`Waited ${kPatience_ms} ms for Orca to show "${opening}" (${step})`);
      await sleep(100);
    }
    shown(`${step}: the message`, message.visible ?? '');
    shown(`${step}: at rest`, await waitForCells((display) => display === kField, 'the command field'));
  }

  test('at rest the display shows the command field by its short name, and what is typed in it', async () => {
    await loadGame(chromium.page);
    shown('the opening page: at rest', await waitForCells((display) => display === kField, 'the command field'));
    await sendAndRead('', '29 minutes', 'the first turn');
    await sendAndRead('south', 'You are standing at the entrance', 'after south');
    await sendAndRead('help', 'HERE ARE SOME BASIC COMMANDS', 'the help page');
    type('so');
    shown('typing "so"', await waitForCells((display) => display === 'Command so $l', 'what is typed'));
    press('BackSpace');
    press('BackSpace');
    await waitForCells((display) => display === kField, 'the empty field');
    // The quit page is only its line asking for a key: here the view's cue.
    await sendAndRead('quit', 'Press Enter to go on.', 'the end');
  });
});
