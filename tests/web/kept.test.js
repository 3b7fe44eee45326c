// The game kept in the page's storage: a reload mid-game brings the offer in both views, Y goes
// on where the game was with what was taken; what cannot be read in the storage is set aside,
// said in one line, and a new game starts without an error.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, waitForText, waitForScreen, typeCommand, atPrompt, waitForLog } from './page_driver.js';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const kQuestion = 'Press Y to resume it, or N to start a new game.';
// What the page's storage holds under its name for this page's kept game, and beside it.
const readKept = (page) => page.evaluate(() => {
  const name = `ashwicket kept game ${location.origin}${location.pathname}`;
  return [localStorage.getItem(name), localStorage.getItem(`${name} (unreadable)`)];
});

test('a reload mid-game: the offer on the screen and in the log, Y, the same room and the ticket', async () => {
  const { page, errors, context } = await openGame(browser);
  await waitForText(page, 'Press any key to Continue...');
  await page.keyboard.press('Space');
  for (const command of ['south', 'east', 'take train ticket']) {
    await waitForScreen(page, atPrompt, 'the prompt');
    await typeCommand(page, command);
    await waitForScreen(page, (s) => !s.text.includes(command.toUpperCase()), 'the next turn');
  }
  await waitForScreen(page, atPrompt, 'the prompt after the take');
  const [kept] = await readKept(page);
  assert.match(kept, /^ashwicket kept game\nversion 1\nroom 3\ncarried 00010\n/);

  await page.reload();
  const offer = await waitForText(page, kQuestion);
  assert.match(offer.rows[2].trimEnd(), /^Your last game was interrupted, with 29 minutes \d+ seconds left\.$/);
  await page.screenshot({ path: 'test-results/kept-offer.png' });
  // The text view's log has the same question, for a reader or a phone.
  const log = await waitForLog(page, (text) => text === kQuestion, 'the question');
  assert.ok(log.some((entry) => /^Your last game was interrupted, with 29 minutes/.test(entry.text ?? '')));

  await page.keyboard.press('y');
  await waitForScreen(page, atPrompt, 'the prompt of the resumed game');
  await waitForText(page, 'You are standing before the check in desk.');
  await typeCommand(page, 'inventory');
  await waitForText(page, 'Train Ticket');
  assert.deepEqual(errors, []);
  await context.close();
});

test('garbage in the storage: set aside, said in one line, and a new game', async () => {
  const { page, errors, context } = await openGame(browser);
  await waitForText(page, 'Press any key to Continue...');
  await page.evaluate(() => localStorage.setItem(`ashwicket kept game ${location.origin}${location.pathname}`,
                                                '{"not": "a game"}'));
  await page.reload();
  const opening = await waitForText(page, 'Press any key to Continue...');
  assert.ok(opening.text.includes("The kept game is unreadable (not a kept game): set aside in the page's storage."),
            opening.text);
  assert.deepEqual(await readKept(page), [null, '{"not": "a game"}']);
  await page.keyboard.press('Space');
  await waitForScreen(page, atPrompt, 'the first prompt of a new game');
  assert.deepEqual(errors, []);
  await context.close();
});
