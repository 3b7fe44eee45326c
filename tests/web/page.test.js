// The page itself: it opens from disk, says what it is, draws the opening page in the game's
// colours, and keeps the browser's hands off the keys the game needs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { launch, openGame, chooseView, pagePath, waitForText, waitForScreen, readScreen } from './page_driver.js';
import { unable, engine, engineName, launch as launchIn } from './engine.js';
import { kChromiumArgs } from './page_driver.js';

const kDarkGrey = [85, 85, 85];
const kBlack = [0, 0, 0];

const chromiumBrowser = () => launchIn(kChromiumArgs, 'chromium');

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

test('opens from disk with a title, a language, a help line and the opening page in dark grey on black', async (t) => {
  if (unable(t, 'requests')) return;
  const requests = [];
  const { page, errors, context } = await openGame(browser, {
    beforeLoad: (p) => p.on('request', (request) => requests.push(request.url())),
  });
  const screen = await waitForText(page, 'Press any key to Continue...');
  // One file, and nothing fetched besides it.
  assert.deepEqual(requests.filter((url) => !url.startsWith('data:')), [page.url()]);
  assert.deepEqual(await context.cookies(), []);
  assert.equal(await page.evaluate(() => localStorage.length + sessionStorage.length), 0);
  assert.equal(await page.title(), 'Ashwicket');
  assert.equal(await page.getAttribute('html', 'lang'), 'en');
  assert.match(await page.textContent('#how'), /Type a command, then Enter[^]*Alt\+Enter: full screen/);
  assert.match(screen.rows[2], /^Sunday, August 20th, 1988\. I recieved a/);
  // Every cell with ink is dark grey on black; the page is black everywhere else.
  for (const row of screen.colours) {
    for (const cell of row) {
      assert.deepEqual(cell.bg, kBlack);
      if (cell.fg.join() !== kBlack.join()) assert.deepEqual(cell.fg, kDarkGrey);
    }
  }
  await page.screenshot({ path: 'test-results/opening.png' });
  assert.deepEqual(errors, []);
  await context.close();
});

// The opening page's picture, as a checksum of its pixels and the count of those with ink.
async function openingPixels(page) {
  await waitForText(page, 'Press any key to Continue...');
  return page.evaluate(() => {
    const data = document.getElementById('picture').getContext('2d').getImageData(0, 0, 720, 400).data;
    let hash = 0x811c9dc5;
    let ink = 0;
    for (let i = 0; i < data.length; ++i) {
      hash = Math.imul(hash ^ data[i], 0x01000193) >>> 0;
      if (i % 4 === 0 && (data[i] | data[i + 1] | data[i + 2]) !== 0) ++ink;
    }
    return { hash: hash.toString(16), ink };
  });
}

test('the opening page\'s pixels are the same as in Chromium', async () => {
  const { page, errors, context } = await openGame(browser);
  const here = await openingPixels(page);
  assert.ok(here.ink > 5000, `${here.ink} pixels of ink`);
  if (engine !== 'chromium') {
    const chromium = await chromiumBrowser();
    try {
      const reference = await openGame(chromium);
      assert.deepEqual(here, await openingPixels(reference.page), `${engineName} and Chromium`);
    } finally {
      await chromium.close();
    }
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('plays from a static web host as well', async () => {
  const server = createServer(async (request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(await readFile(pagePath));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`http://127.0.0.1:${server.address().port}/ashwicket.html?time-limit=5`);
    await waitForText(page, 'Press any key to Continue...');
    await page.keyboard.press('Enter');
    await waitForScreen(page, (s) => /\b0?4:[0-5]\d\.\d{3}\b/.test(s.rows[1]), 'a five-minute countdown');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    server.close();
  }
});

test('the Full screen button and Alt+Enter switch full screen on and off', async () => {
  const { page, context } = await openGame(browser);
  await waitForText(page, 'Press any key');
  const isFull = () => page.evaluate(() => document.fullscreenElement !== null);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.equal(await isFull(), false);
  // The opening page is still waiting: neither reached the game as a key.
  assert.ok((await waitForText(page, 'Press any key')).rows[2].startsWith('Sunday'));
  await context.close();
});

test('fills the largest 4:3 area, centred, with a whole-number prescale, and refits when the window changes', async () => {
  const { page, context } = await openGame(browser, { viewport: { width: 1300, height: 860 } });
  await waitForText(page, 'Press any key');
  const layout = () => page.$eval('#screen', (c) => {
    const box = c.getBoundingClientRect();
    // The stage's content box: its padding is the focus ring's room.
    const outer = c.parentElement.getBoundingClientRect();
    const style = getComputedStyle(c.parentElement);
    const pad = ['Left', 'Top', 'Right', 'Bottom'].map((side) => parseFloat(style[`padding${side}`]));
    const stage = { left: outer.left + pad[0], top: outer.top + pad[1], right: outer.right - pad[2],
                    bottom: outer.bottom - pad[3] };
    Object.assign(stage, { width: stage.right - stage.left, height: stage.bottom - stage.top });
    return { size: [box.width, box.height], stage: [stage.width, stage.height], backing: [c.width, c.height],
             centred: Math.abs(box.left - stage.left - (stage.right - box.right)) <= 1 &&
                      Math.abs(box.top - stage.top - (stage.bottom - box.bottom)) <= 1 };
  });
  // The stage is as tall as the window less the bar; in both windows its height limits the screen.
  for (const viewport of [null, { width: 900, height: 700 }]) {
    if (viewport) {
      await page.setViewportSize(viewport);
      await page.waitForFunction(() => document.getElementById('screen').clientWidth < 900);
    }
    const got = await layout();
    const [width, height] = got.size;
    assert.ok(Math.abs(height - got.stage[1]) <= 1 && Math.abs(width - height * 4 / 3) <= 1,
              `${width}x${height} in ${got.stage}`);
    assert.deepEqual(got.backing, [720 * Math.max(1, Math.floor(width / 720)),
                                   400 * Math.max(1, Math.floor(height / 400))]);
    assert.ok(got.centred);
  }
  await context.close();
});

// The game tells the page what it waits for and how an update of the log ends by name, and
// hands it the picture's fit as named numbers: what the page does not know (one side renamed
// without the other) is a page error, which every test that counts errors fails on.
test('a wait, a cue or a picture fit the page does not know is a page error, and changes nothing else', async () => {
  const { page, errors, context } = await openGame(browser, { beforeLoad: chooseView('screen') });
  await waitForText(page, 'Press any key');
  const state = () => page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const updates = document.querySelectorAll('#log .update');
    return { waitingFor: page.waitingFor, lastUpdate: updates[updates.length - 1].textContent,
             canvas: [canvas.width, canvas.height, canvas.style.width, canvas.style.height] };
  });
  const cases = [
    { what: 'a wait', send: () => AshwicketPage.waiting('prompt'), error: /wait "prompt"/ },
    // The text itself still reaches the log, without a cue.
    { what: 'a cue', send: () => AshwicketPage.logUpdate('A line of the game.\n', 'pages'), error: /cue "pages"/,
      lastUpdate: 'A line of the game.' },
    { what: 'a fit', send: () => AshwicketPage.placePicture({ x: 0, y: 0, w: 720, h: 400, prescaleX: 1, prescaleY: 1 }),
      error: /picture fit/ },
  ];
  for (const c of cases) {
    const before = await state();
    const count = errors.length;
    await page.evaluate(c.send);
    for (const deadline = Date.now() + 5000; errors.length === count;) {
      assert.ok(Date.now() < deadline, `${c.what}: no page error`);
      await page.waitForTimeout(50);
      await page.evaluate(() => null);  // WebKit's errors come back with the next call
    }
    assert.equal(errors.length, count + 1, `${c.what}: ${errors.slice(count)}`);
    assert.match(errors[count], c.error, c.what);
    assert.deepEqual(await state(), { ...before, ...(c.lastUpdate && { lastUpdate: c.lastUpdate }) }, c.what);
  }
  await context.close();
});

// Laid out at a stand-in size and then fitted, the screen would jump as the page loads (a
// layout shift of 0.05 to 0.13 on these windows): its 4:3 box is there from the first layout.
// The bound is half the least of those: a busy machine has been seen to add 0.01 as the page
// loads, and the message names what moved.
test('the screen does not move as the page loads', async (t) => {
  if (unable(t, 'layoutShift', 'scripts')) return;
  for (const viewport of [{ width: 1366, height: 657 }, { width: 1920, height: 1080 }, { width: 1280, height: 800 }]) {
    const { page, context } = await openGame(browser, {
      viewport,
      beforeLoad: (p) => p.addInitScript(() => {
        window.layoutShift = 0;
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) {
            window.layoutShift += entry.value;
            for (const source of entry.sources) (window.shifted ??= []).push(source.node?.id || source.node?.nodeName);
          }
        }).observe({ type: 'layout-shift', buffered: true });
      }),
    });
    await waitForText(page, 'Press any key');
    // The fit that follows the game's start has been laid out and painted.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const [shift, shifted] = await page.evaluate(() => [window.layoutShift, window.shifted ?? []]);
    assert.ok(shift < 0.025, `${viewport.width}x${viewport.height}: a layout shift of ${shift} (${shifted.join(', ')})`);
    await context.close();
  }
});

test('Backspace edits the command and never leaves the page; Space and arrows do not scroll', async () => {
  const { page, errors, context } = await openGame(browser);
  await page.goto(page.url() + '?');  // a page to go back to, were Backspace to navigate
  await waitForText(page, 'Press any key');
  await page.keyboard.press('Enter');
  await waitForScreen(page, (s) => s.rows.some((r) => r.startsWith('> ')), 'the prompt');
  const url = page.url();
  await page.keyboard.type('lookx');
  for (const key of ['Backspace', 'Backspace', 'Backspace', 'Backspace', 'Backspace', 'Backspace']) {
    await page.keyboard.press(key);
  }
  await page.keyboard.type('look');
  await page.keyboard.press('Backspace');
  await waitForScreen(page, (s) => s.rows.some((r) => r.startsWith('> LOO ')), '"> LOO"');
  for (const key of ['Space', 'ArrowDown', 'PageDown', 'End']) await page.keyboard.press(key);
  assert.equal(page.url(), url);
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a tap on the screen gives the on-screen keyboard, and its text reaches the game', async (t) => {
  if (unable(t, 'devices')) return;
  const { page, context } = await openGame(browser, { touch: true, beforeLoad: chooseView('screen') });
  await waitForText(page, 'Press any key');
  await page.tap('#screen');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
  await page.keyboard.insertText('x');
  await waitForScreen(page, (s) => s.rows.some((r) => /^> *$/.test(r)), 'the prompt');
  // insertText sends the text field's input event alone, as phone keyboards do.
  await page.keyboard.insertText('help');
  await waitForScreen(page, (s) => s.rows.some((r) => r.startsWith('> HELP')), '"> HELP"');
  await context.close();
});

test('a bad time limit in the address is explained instead of a game', async () => {
  for (const value of ['0', '1000', 'ten', '5.5', '']) {
    const { page, errors, context } = await openGame(browser, { query: `?time-limit=${value}` });
    await page.waitForSelector('#error:not([hidden])');
    assert.match(await page.textContent('#error'), /time-limit must be a whole number of minutes from 1 to 999/);
    assert.ok(!(await readScreen(page)).text.includes('Press any key'), value);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

