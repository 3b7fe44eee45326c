// The browser page as GNOME Orca speaks it, in both views: the same turns played in each, every
// page and room heard whole, in its written order and once; a command typed on a page carried
// out; the prompt never spoken as a word; and the last 30 seconds of a one-minute game heard on
// time. Runs inside session.sh (scripts/test-orca.sh). ORCA_TRANSCRIPT=1 prints what Orca
// spoke in each test.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { atPrompt, waitForScreen } from '../page_driver.js';
import { Listener, loadGame, normalise, openChromium, press, transcript, type } from './orca_driver.js';

const kOpening = [
  'Sunday, August 20th, 1988. I recieved a call from an old friend of',
  "mine on the force. He didn't say much, only that I was needed at once",
  'at an old inn just off the highway. I knew the place by reputation.',
  "During the week it's a stopover for travelling families on their way",
  "to somewhere better. On the weekends it's another story: the kind of",
  'place where shady deals are struck and nobody asks any questions.',
  "I asked him what happened. He said he couldn't tell me over the phone.",
  'Twenty minutes later a squad car was waiting outside my door, and it',
  "took me straight to the crime scene. I didn't need to be told more.",
  'Calls like that usually mean one thing: somebody is already dead.',
  'Press any key to Continue...',
];
const kParkingLot = [
  'Corvellane, Episode Two: Ashwicket. Written by: Orvandel.',
  'If you are stuck just type HELP.',
  "It's a cold night. The flashing lights of the squad car wash the inn",
  'in an eerie red and blue glow. Death hangs heavy in the air.',
  'The parking lot is nearly empty.',
  'Exits: SOUTH.',
];
const kOfficerGrant = [
  "It's going to be a hard night, Detective. A few of the guests heard",
  'screams and then a single gunshot, but nobody saw a thing. Apart from',
  'the front door, the only way out of here is the back, and that door',
  'would have set off the alarm. It never went off. If you ask me,',
  'whoever did this is still inside.',
];
const kEntrance = [
  'You are standing at the entrance of the inn. OFFICER GRANT keeps',
  'watch by the door. The night is silent and eerie, the kind of night',
  'when you wish you had stayed at home.',
  'Exits: NORTH OR EAST.',
];
const kExits = ['NORTH OR EAST', 'PRESS ANY KEY...'];  // LOOK at the entrance
const kHelp = [
  'HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...',
  'LOOK - CHECK FOR AVAILABLE EXITS',
  'NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION',
  'EXAMINE (OBJECT) - EXAMINE AN OBJECT',
  'USE (OBJECT) - USE AN OBJECT',
  'READ (OBJECT) - READ AN OBJECT',
  'TAKE (OBJECT) - TAKE OR MOVE AN OBJECT',
  'TALK - TALK TO SOMEONE',
  "PRESENT EVIDENCE - WHEN YOU THINK YOU'VE SOLVED THE CASE",
  'INVENTORY - VIEW YOUR INVENTORY',
  'HELP - VIEW THIS SCREEN',
  'END - END GAME',
  'PRESS ANY KEY...',
];

// A page's own line asking for any key, as each view has it: the text view, where only Enter
// goes on, says its cue in its place, so that a page ends with one cue.
const kKeyLines = ['Press any key to Continue...', 'PRESS ANY KEY...', 'Press any key to continue'];
const asHeardIn = (view, lines) =>
  (view === 'text' ? lines.map((line) => (kKeyLines.includes(line) ? 'Press Enter to go on.' : line)) : lines);

// A game's turns: what is sent (a command, or Return), whether the game must be at its prompt
// first, and what the player must then hear. In the text view a command typed on a page is
// the page's Enter and the command at once; in the screen view a page takes one key.
const kTurns = {
  screen: [
    { send: 'Return', heard: kParkingLot },
    { send: 'talk to officer grant', atPrompt: true, heard: kOfficerGrant },
    { send: 'Return', heard: [] },
    { send: 'help', atPrompt: true, heard: kHelp },
    { send: 'Return', heard: [] },
    { send: 'south', atPrompt: true, heard: kEntrance },
    { send: 'look', atPrompt: true, heard: kExits },
  ],
  text: [
    { send: 'Return', heard: kParkingLot },
    { send: 'talk to officer grant', atPrompt: true, heard: kOfficerGrant },
    { send: 'help', heard: kHelp },
    { send: 'south', heard: kEntrance },
    { send: 'look', atPrompt: true, heard: kExits },
  ],
};

// The warnings of a one-minute game, with the moment each is due (seconds after the opening
// page is left), and how late Orca may say one: a listener must hear it while it is still true.
const kWarnings = [['30 seconds left.', 30], ['10 seconds left.', 50]];
const kLate_s = 4;
const kEarly_s = 1;  // the clock starts when the page takes the key, a moment before it is sent

if (!process.env.ORCA_DEBUG_LOG) throw new Error('Orca is not listening: run this through scripts/test-orca.sh');
const listener = new Listener(process.env.ORCA_DEBUG_LOG);
let chromium;

// Orca's texts since `mark`, as one line, and where each written line first is in it; fails
// unless every line is heard once and in the order written.
function assertHeardInOrder(mark, lines, what) {
  const spoken = listener.since(mark);
  const heard = normalise(spoken.join(' '));
  let previous = -1;
  for (const line of lines) {
    const words = normalise(line);
    const at = heard.indexOf(words);
    const problem = at < 0 ? 'was not spoken'
        : heard.indexOf(words, at + 1) >= 0 ? 'was spoken more than once'
        : at < previous ? 'was spoken out of order' : null;
    assert.equal(problem, null, `In ${what}, "${line}" ${problem}. Orca spoke:\n${transcript(spoken)}`);
    previous = at;
  }
}

// Waits until every line has been spoken (in whatever order Orca happened to speak them).
async function hearAll(mark, lines, what) {
  for (const line of lines) await listener.waitFor(line, mark, `"${line}" (${what})`);
}

function send(keys) {
  if (keys === 'Return') {
    press('Return');
  } else {
    type(keys);
    press('Return');
  }
}

// A fresh game in the view the page opens in, its opening page heard whole and in order: its
// cue once, after the story (the field that has the focus on load does not say it first).
async function openGame(query, view) {
  const mark = listener.mark();
  await loadGame(chromium.page, query);
  const opening = asHeardIn(view, kOpening);
  await hearAll(mark, opening, 'the opening story');
  assertHeardInOrder(mark, opening, 'the opening story');
  return mark;
}

function assertNoPromptSpoken(mark) {
  const spoken = listener.since(mark);
  const greater = spoken.filter((text) => /\bgreater\b/i.test(text));
  assert.deepEqual(greater, [], `Orca spoke the prompt as a word. It spoke:\n${transcript(spoken)}`);
}

function report(t, mark) {
  if (process.env.ORCA_TRANSCRIPT) console.log(`${t.name}: Orca spoke:\n${transcript(listener.since(mark))}`);
}

// Orca's echo of the keys the player types: a character, or a key's name.
const isKeyEcho = (line) => /^(\S|space|return)$/.test(line);

// Fails if a line of the game's text was spoken twice in one turn (from its key to the next).
function assertNothingTwice(from, to, what) {
  const spoken = listener.since(from).slice(0, to - from);
  const lines = spoken.flatMap((text) => text.split('\n')).map(normalise).filter((line) => line && !isKeyEcho(line));
  const twice = lines.filter((line, i) => lines.indexOf(line) !== i);
  assert.deepEqual(twice, [], `In ${what}, lines were spoken twice. Orca spoke:\n${transcript(spoken)}`);
}

async function playTurns(t, view) {
  const start = await openGame('', view);
  try {
    const marks = [];
    for (const turn of kTurns[view]) {
      if (turn.atPrompt) await waitForScreen(chromium.page, atPrompt, 'the prompt');
      marks.push(listener.mark());
      send(turn.send);
      const what = `the answer to ${turn.send}`;
      if (turn.heard.length === 0) continue;
      const heard = asHeardIn(view, turn.heard);
      await hearAll(marks.at(-1), heard, what);
      assertHeardInOrder(marks.at(-1), heard, what);
    }
    assertNoPromptSpoken(start);
    // The last turn is only judged on what it must say: whatever follows it is not yet spoken.
    for (let i = 0; i + 1 < marks.length; ++i) {
      assertNothingTwice(marks[i], marks[i + 1], `the answer to ${kTurns[view][i].send}`);
    }
  } finally {
    report(t, start);
  }
}

async function hearLastSeconds(t, view) {
  const start = await openGame('?time-limit=1', view);
  try {
    const mark = listener.mark();
    press('Return');
    const started_ms = Date.now();
    for (const [words, due_s] of kWarnings) {
      const spoken = await listener.waitFor(words, mark, `"${words}"`, (due_s + 30) * 1000);
      const late_s = (spoken.at_ms - started_ms) / 1000 - due_s;
      if (process.env.ORCA_TRANSCRIPT) console.log(`"${words}" was spoken ${late_s.toFixed(1)} s after it was due`);
      assert.ok(late_s >= -kEarly_s && late_s <= kLate_s,
                `"${words}" was spoken ${late_s.toFixed(1)} s after it was due. Orca spoke:\n` +
                transcript(listener.since(mark)));
    }
    // The closing page's last line ("Continue" on the opening page has a capital).
    const [closing] = asHeardIn(view, ['Press any key to continue']);
    await listener.waitFor(closing, mark, 'the closing page', 30000);
    assertNoPromptSpoken(start);
  } finally {
    report(t, start);
  }
}

before(async () => {
  chromium = await openChromium();
});

after(async () => {
  await chromium?.close();
});

// The screen view first: a fresh profile on a wide window opens in it.
describe('screen view', () => {
  test('the opening story, a witness, the help page and a room are heard in order', (t) => playTurns(t, 'screen'));
  test('the last 30 seconds of a one-minute game are heard on time', (t) => hearLastSeconds(t, 'screen'));
});

// Switched to mid-game; the games after it open in it, as the page remembers the choice.
describe('text view', () => {
  test('switched to mid-game, it does not read the game so far again', async (t) => {
    const start = await openGame('', 'screen');
    try {
      press('Return');
      await hearAll(start, kParkingLot, 'the first room');
      await waitForScreen(chromium.page, atPrompt, 'the prompt');
      const mark = listener.mark();
      await chromium.page.click('#view-text');
      await chromium.page.waitForFunction(() => document.activeElement?.id === 'line');
      // The answer to a command shows when Orca has spoken what the switch made it speak.
      send('look');
      await listener.waitFor('Press Enter to go on.', mark, 'the answer to look');
      const spoken = normalise(listener.since(mark).join(' '));
      const again = [...kOpening, ...kParkingLot].filter((line) => spoken.includes(normalise(line)));
      assert.deepEqual(again, [], `The switch read the game again. Orca spoke:\n${transcript(listener.since(mark))}`);
    } finally {
      report(t, start);
    }
  });
  test('the same turns are heard in order, and a command typed on a page is carried out', (t) => playTurns(t, 'text'));
  test('the last 30 seconds of a one-minute game are heard on time', (t) => hearLastSeconds(t, 'text'));
});
