// The text view as a player who types whole lines meets it, and the log as a screen reader
// meets it in both views: lines answer pages and the prompt, each update of the log arrives as
// one element, the prompt never stands in it, and each command stands above its answer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, chooseView, waitForScreen, atPrompt, readLog, waitForLog } from './page_driver.js';
import { unable } from './engine.js';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Notes every change to the log's list of children: the elements each one added and removed,
// and the canvas's paints so far (a paint for each pass of the game at the prompt).
const watchLog = (page) => page.addInitScript(() => {
  window.logChanges = [];
  window.paints = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    ++window.paints;
    return put.apply(this, args);
  };
  addEventListener('DOMContentLoaded', () => {
    new MutationObserver((records) => {
      for (const r of records) {
        window.logChanges.push({ added: [...r.addedNodes].map((n) => n.className || n.nodeName),
                                 removed: r.removedNodes.length, paints: window.paints });
      }
    }).observe(document.getElementById('log'), { childList: true });
  });
});

async function send(page, line) {
  await page.fill('#line', line);
  await page.press('#line', 'Enter');
}

// The line's placeholder, and the description a screen reader says on coming back to the line
// (kept as it was while the field has the focus, so that it is not read out over the log).
const hints = (page) => page.evaluate(() => {
  const line = document.getElementById('line');
  const focused = document.activeElement;
  focused?.blur();
  const words = [line.placeholder, line.getAttribute('aria-description')];
  focused?.focus();
  return words;
});

// The story's last line, in both views; the page's own key line follows it only in the screen view.
const kStoryEnd = 'Calls like that usually mean one thing: somebody is already dead.';
const kCue = 'Press Enter to go on.';

test('lines answer the game: Enter leaves a page, a command typed on a page runs after it, each command stands above its answer, and no prompt is in the log', async (t) => {
  if (unable(t, 'scripts', 'protocol')) return;
  const { page, errors, context } = await openGame(browser, { beforeLoad: (p) => { chooseView('text')(p); watchLog(p); } });
  await waitForLog(page, (text) => text === kStoryEnd, 'the opening page');
  // The field with the focus says nothing of the wait on load: the page's cue is heard once,
  // after the story, from the log.
  assert.deepEqual(await page.$eval('#line', (line) => [document.activeElement === line, line.placeholder,
                                                         line.getAttribute('aria-description')]), [true, '', null]);
  assert.deepEqual(await hints(page), ['', 'Press Enter to go on.']);
  await send(page, '');
  await waitForLog(page, (text) => text === 'Exits: SOUTH.', 'the first room');
  await waitForScreen(page, atPrompt, 'the prompt');
  assert.deepEqual(await hints(page), ['Type a command', 'Type a command, then Enter.']);

  await send(page, 'help');
  await waitForLog(page, (text) => text === 'END - END GAME', 'the help page');
  // Typed on the help page: the page goes, then the command runs.
  await send(page, 'south');
  await waitForLog(page, (text) => text.startsWith('You are standing at the entrance'), 'the entrance');
  await send(page, 'look');
  await waitForLog(page, (text) => text === 'NORTH OR EAST', 'the look page');

  // Each command, as the game took it, right above its answer; the one typed on the help page
  // right after the page it left, with no turn between.
  const log = (await readLog(page)).map((e) => e.text ?? `> ${e.command}`);
  const at = (line) => log.indexOf(line);
  const south = at('> SOUTH');
  assert.ok(log[at('> HELP') + 1] === 'HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...' &&
            log[south - 1] === 'Press Enter to go on.' &&
            log[south + 1].startsWith('You are standing at the entrance') &&
            log[at('> LOOK') + 1] === 'NORTH OR EAST', log.join('\n'));
  // Each page ends with one cue, the text view's: its own line asking for any key is not there.
  assert.deepEqual(log.filter((line) => /press (any key|enter)/i.test(line)), Array(3).fill(kCue), log.join('\n'));
  assert.equal(log[log.indexOf(kStoryEnd) + 1], kCue);
  const prompts = (await readLog(page)).filter((e) => e.text !== undefined && /^\s*>/.test(e.text));
  assert.deepEqual(prompts, [], 'the field is the prompt: none in the log');

  // The commands are in the accessibility tree for reading back, out of the live region (so
  // typing one announces only its answer), and their prompt sign is for the eye alone.
  const commands = await page.$$eval('#log .command:not(:empty)', (all) => all.map((c) => ({
    live: c.closest('[aria-live]').getAttribute('aria-live'), hidden: c.closest('[aria-hidden]') !== null,
    sign: c.firstElementChild.getAttribute('aria-hidden') })));
  assert.deepEqual(commands, Array(3).fill({ live: 'off', hidden: false, sign: 'true' }));
  const tree = await page.locator('#log').ariaSnapshot();
  assert.ok(tree.indexOf('SOUTH') < tree.indexOf('You are standing at the entrance'), tree);
  assert.doesNotMatch(tree, /: ">/);

  // Each update was added as one element, the help page's thirteen lines too; nothing else
  // but the empty place for the next command was ever added.
  const changes = await page.evaluate(() => window.logChanges);
  for (const change of changes) {
    assert.ok(change.added.length <= 1, JSON.stringify(change));
    for (const added of change.added) assert.match(added, /^(update|command)$/);
  }
  const helpLines = await page.$$eval('#log .update', (all) => all.find((u) => u.textContent.startsWith('HERE ARE'))
    .querySelectorAll('br').length + 1);
  assert.ok(helpLines >= 13, `${helpLines} lines in the help page's update`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a long command is taken whole, in a pass or two, however long it is', async (t) => {
  if (unable(t, 'scripts')) return;
  const { page, context } = await openGame(browser, { beforeLoad: (p) => { chooseView('text')(p); watchLog(p); } });
  await waitForLog(page, (text) => text === kCue, 'the opening page');
  await send(page, '');
  await waitForScreen(page, atPrompt, 'the prompt');
  for (const command of ['talk to officer grant', `examine ${'very '.repeat(40)}old car`]) {
    const before = await page.evaluate(() => [window.paints, window.logChanges.length]);
    await send(page, command);
    await page.waitForFunction(([n]) => window.logChanges.slice(n).some((c) => c.added.includes('update')), [before[1]]);
    // One key a pass, the command would take a paint for each of its characters. Taken whole it
    // takes a pass or two, but a busy machine paints the countdown a few more times while the
    // answer is on its way: the bound sits well between the two.
    const paints = await page.evaluate(([n]) => window.logChanges.slice(n).find((c) => c.added.includes('update')).paints, [before[1]]);
    const most = Math.max(12, command.length / 2);
    assert.ok(paints - before[0] <= most, `${command.length} characters: ${paints - before[0]} paints before the answer (${most} at most)`);
    // A page ends with the cue, in the same update.
    const log = await readLog(page);
    if (log.at(-1).text === kCue) await send(page, '');
    await waitForScreen(page, atPrompt, 'the prompt again');
  }
  await context.close();
});

test('the screen view is heard too: the log is in the accessibility tree, and a switch of view adds nothing to it', async (t) => {
  if (unable(t, 'scripts', 'protocol')) return;
  const { page, errors, context } = await openGame(browser, { beforeLoad: (p) => { chooseView('screen')(p); watchLog(p); } });
  await waitForLog(page, (text) => text === 'Press any key to Continue...', 'the opening page');
  await page.keyboard.press('Enter');
  await waitForLog(page, (text) => text === 'Exits: SOUTH.', 'the first room');
  const tree = await page.locator('#log').ariaSnapshot();
  assert.match(tree, /log "What the game says"[^]*Sunday, August 20th, 1988[^]*Exits: SOUTH\./);
  assert.match(await page.getAttribute('#screen', 'aria-label'), /hears its text from the log/);
  assert.deepEqual(await hints(page), ['Type a command', 'Type a command, then Enter.']);
  // The screen view's field: a short name, so that a braille display has room for what is
  // typed beside it; what it does, in its description.
  const keys = await page.$eval('#keys', (field) => {
    field.blur();
    return [field.labels[0].textContent, field.getAttribute('aria-description')];
  });
  assert.ok(keys[0].length <= 20, `the field's name is ${keys[0].length} characters: ${keys[0]}`);
  assert.equal(keys[1], 'Type a command, then Enter. The screen shows what you type.');

  const before = await page.evaluate(() => window.logChanges.length);
  for (const view of ['view-text', 'view-screen', 'view-text']) await page.click(`#${view}`);
  assert.deepEqual(await page.evaluate((n) => window.logChanges.slice(n), before), []);
  assert.equal(await page.locator('#log').ariaSnapshot(), tree);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the help line fits the device: no Tab or Alt+Enter on a touch screen', async (t) => {
  if (unable(t, 'devices')) return;
  for (const { what, options, keys } of [
    { what: 'phone', options: { viewport: { width: 390, height: 844 }, touch: true, mobile: true }, keys: false },
    { what: 'laptop', options: {}, keys: true },
  ]) {
    const { page, context } = await openGame(browser, options);
    await waitForLog(page, (text) => text === kStoryEnd, 'the opening page');
    const how = await page.textContent('#how');
    assert.match(how, /^Type a command, then Enter; HELP lists them\./, what);
    assert.equal(/Tab|Alt\+Enter/.test(how), keys, `${what}: ${how}`);
    await context.close();
  }
});
