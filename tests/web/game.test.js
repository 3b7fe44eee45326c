// Whole games in the page, typed with real key events: the winning walk with its closing pages
// and "Play again", and the time running out under the browser's clock control.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, waitForText, waitForScreen, typeCommand, jumpClock, atPrompt, readLog, waitForLog } from './page_driver.js';
import { unable } from './engine.js';

const kYellow = [255, 255, 85];
const kBlue = [0, 0, 170];

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});


// Every cell of the screen is blue, and every cell with ink is yellow.
function assertYellowOnBlue(screen) {
  for (const row of screen.colours) {
    for (const cell of row) {
      assert.deepEqual(cell.bg, kBlue);
      if (cell.fg.join() !== kBlue.join()) assert.deepEqual(cell.fg, kYellow);
    }
  }
}

test('a winning game: the walk to the desk, both closing pages, the end, and Play again', async () => {
  const { page, errors, context } = await openGame(browser);
  await page.evaluate(() => { window.stillTheSamePage = true; });
  await waitForText(page, 'Press any key to Continue...');
  await page.keyboard.press('Space');
  for (const [command, arrival] of [['south', 'NORTH OR EAST'], ['east', 'EAST OR WEST']]) {
    await waitForScreen(page, atPrompt, 'the prompt');
    await typeCommand(page, command);
    await waitForScreen(page, (s) => !s.text.includes(command.toUpperCase()), 'the next turn');
    // The look page names the exits of the room the player has reached.
    await waitForScreen(page, atPrompt, 'the next prompt');
    await typeCommand(page, 'look');
    await waitForText(page, arrival);
    await page.keyboard.press('x');
  }
  await waitForScreen(page, atPrompt, 'the prompt at the desk');
  await typeCommand(page, 'present evidence');

  const first = await waitForText(page, 'You walk down the long hallway');
  assertYellowOnBlue(first);
  await page.screenshot({ path: 'test-results/closing-page.png' });
  await page.keyboard.press('Enter');
  const second = await waitForText(page, 'Corvellane Episode 3: Tessolind.');
  assertYellowOnBlue(second);
  await page.keyboard.press('Enter');
  const last = await waitForScreen(page, (s) => s.rows[24].startsWith('Press any key to continue'),
                                   '"Press any key to continue" on the bottom row');
  assert.ok(last.text.includes('Corvellane Episode 3: Tessolind.'));
  assert.ok(await page.isHidden('#play-again'));
  await page.keyboard.press('Space');  // its release must not press Play again as well

  // A screen reader heard the game as plain lines, in order.
  const heard = (await readLog(page)).map((entry) => entry.text ?? '');
  const order = ['Sunday, August 20th, 1988. I recieved a', 'Exits: SOUTH.', 'Exits: NORTH OR EAST.',
                 'You walk down the long hallway', 'Corvellane Episode 3: Tessolind.',
                 'Press any key to continue'];
  let at = -1;
  for (const words of order) {
    const found = heard.findIndex((line, i) => i > at && line.startsWith(words));
    assert.ok(found > at, `"${words}" in the log after line ${at}:\n${heard.join('\n')}`);
    at = found;
  }
  assert.deepEqual(await page.$eval('#log', (log) => [log.getAttribute('role'), log.getAttribute('aria-live')]),
                   ['log', 'polite']);

  // The game is over: its last screen stays, saying so on its bottom row, and Play again starts
  // the next one in this page.
  await page.waitForSelector('#play-again:visible');
  assert.ok((await waitForText(page, 'The game is over.')).text.includes('Tessolind'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'play-again');
  assert.match(await page.textContent('#how'), /The game is over/);
  await page.keyboard.press('Enter');
  await waitForText(page, 'Press any key to Continue...');
  assert.equal(await page.evaluate(() => window.stillTheSamePage), true);
  await page.keyboard.press('Enter');
  await waitForScreen(page, atPrompt, 'the first prompt of the new game');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the time runs out at the prompt: the death page, on the clock of the page', async (t) => {
  if (unable(t, 'clock')) return;
  for (const { query, limit } of [{ query: '', limit: '30:00' }, { query: '?time-limit=2', limit: '02:00' }]) {
    const { page, errors, context } = await openGame(browser, { query, clock: true });
    await waitForText(page, 'Press any key to Continue...');
    await page.keyboard.press('Enter');
    await waitForScreen(page, atPrompt, 'the prompt');
    await page.keyboard.type('lo');
    await jumpClock(page, limit);
    const death = await waitForText(page, 'The power goes out');
    assert.ok(death.rows[24].startsWith('Press any key to continue'), query);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#play-again:visible');
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('a shorter time limit leaves time on the clock until it is used up, and the log says so', async (t) => {
  if (unable(t, 'clock')) return;
  const { page, context } = await openGame(browser, { query: '?time-limit=2', clock: true });
  await waitForText(page, 'Press any key to Continue...');
  assert.equal(await page.title(), 'Ashwicket (time limit: 2 minutes)');
  await page.keyboard.press('Enter');
  await waitForScreen(page, (s) => atPrompt(s) && /\b0?1:[0-5]\d\.\d{3}\b/.test(s.rows[1]),
                      'a countdown under two minutes');
  await jumpClock(page, '01:00');
  await waitForScreen(page, (s) => /\b0?0:[0-5]\d\.\d{3}\b/.test(s.rows[1]), 'under a minute left');
  assert.ok(!(await waitForScreen(page, atPrompt, 'the prompt')).text.includes('The power goes out'));
  // A screen reader hears the time pass while the prompt waits.
  await waitForLog(page, (text) => text === '1 minute left.', 'the announcement');
  await context.close();
});
