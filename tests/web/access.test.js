// The page for phones, low vision, keyboards and screen readers: readable sizes, the focus and
// Tab, brighter text, calm motion, the text view, the end of a game, the page's own checks by
// axe-core, and the error banner and tiny windows.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { launch, openGame, chooseView, waitForText, waitForScreen, readScreen, jumpClock, typeCommand, atPrompt, waitForLog } from './page_driver.js';
import { unable } from './engine.js';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function toPrompt(page) {
  await waitForText(page, 'Press any key to Continue...');
  await page.keyboard.press('Enter');
  await waitForScreen(page, atPrompt, 'the prompt');
}

// WCAG's contrast ratio of two [r, g, b] colours.
function contrast(a, b) {
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

function worstContrast(screen) {
  let worst = Infinity;
  for (const row of screen.colours) {
    for (const cell of row) {
      if (cell.fg.join() !== cell.bg.join()) worst = Math.min(worst, contrast(cell.fg, cell.bg));
    }
  }
  return worst;
}

async function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    return { id: element.id, tag: element.tagName, type: element.type ?? null,
             label: element.labels?.[0]?.textContent.trim() ?? element.getAttribute('aria-label'),
             editable: element.tagName === 'INPUT' && !element.readOnly && !element.disabled };
  });
}

test('readable sizes: the screen view first only where its rows are 16 px or taller, the text view elsewhere; the screen filling 4:3 when chosen', async (t) => {
  if (unable(t, 'devices')) return;
  const cases = [
    // Browser zoom at 200% halves the window in CSS pixels and doubles the device pixel ratio.
    { what: 'phone upright', viewport: { width: 390, height: 844 }, scale: 3, view: 'text' },
    { what: 'phone on its side, touch', viewport: { width: 844, height: 390 }, scale: 3, touch: true, view: 'text' },
    { what: 'short window', viewport: { width: 1000, height: 420 }, scale: 1, view: 'text' },
    { what: 'window just tall enough', viewport: { width: 1000, height: 470 }, scale: 1, view: 'screen' },
    { what: 'laptop', viewport: { width: 1366, height: 657 }, scale: 1, view: 'screen' },
    { what: 'laptop at 200%', viewport: { width: 683, height: 328 }, scale: 2, view: 'text' },
    { what: 'laptop at 200%, the screen chosen', viewport: { width: 683, height: 328 }, scale: 2, chosen: 'screen', view: 'screen' },
    { what: 'full HD', viewport: { width: 1920, height: 1080 }, scale: 1, view: 'screen' },
  ];
  for (const c of cases) {
    const { page, errors, context } = await openGame(browser, { viewport: c.viewport, scale: c.scale, touch: c.touch,
                                                               mobile: c.touch, beforeLoad: c.chosen && chooseView(c.chosen) });
    await waitForText(page, 'Press any key');
    const got = await page.evaluate(() => {
      const stage = document.getElementById('stage');
      const canvas = document.getElementById('screen');
      const style = getComputedStyle(stage);
      return { text: document.body.classList.contains('text-view'),
               logFont: parseFloat(getComputedStyle(document.getElementById('log')).fontSize),
               stage: [stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
                       stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)],
               canvas: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height] };
    });
    assert.equal(got.text, c.view === 'text', c.what);
    if (c.view === 'text') {
      assert.ok(got.logFont >= 16, `${c.what}: text at ${got.logFont} px`);
    } else {
      // The largest 4:3 area of the stage, within a device pixel.
      const [width, height] = got.canvas;
      const [stageWidth, stageHeight] = got.stage;
      assert.ok(Math.abs(width / height - 4 / 3) < 0.01, `${c.what}: ${width}x${height} is not 4:3`);
      assert.ok(Math.abs(width - stageWidth) <= 1 || Math.abs(height - stageHeight) <= 1,
                `${c.what}: ${width}x${height} does not fill ${stageWidth}x${stageHeight}`);
      assert.ok(width <= stageWidth + 0.5 && height <= stageHeight + 0.5, c.what);
      if (c.what === 'laptop' || c.what === 'full HD') assert.ok(height / 25 >= 24, `${c.what}: rows of ${height / 25} px`);
      if (!c.chosen) assert.ok(height / 25 >= 16, `${c.what}: rows of ${height / 25} px`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('focus: on load in a labelled editable field, in both views; Tab and Shift+Tab move it at the prompt and on a page', async () => {
  for (const view of ['screen', 'text']) {
    const { page, context } = await openGame(browser, { beforeLoad: chooseView(view) });
    const field = view === 'text' ? 'line' : 'keys';
    await waitForText(page, 'Press any key');
    const onLoad = await focused(page);
    assert.deepEqual([onLoad.id, onLoad.type, onLoad.editable], [field, 'text', true], view);
    assert.ok(onLoad.label && onLoad.label.length > 3, `${view}: the field has a label`);

    for (const state of ['page', 'prompt']) {
      if (state === 'prompt') {
        if (view === 'text') await page.press('#line', 'Enter');
        else await page.keyboard.press('Enter');
        await waitForScreen(page, atPrompt, 'the prompt');
      }
      const before = (await readScreen(page)).rows.slice(2).join('\n');
      await page.keyboard.press('Tab');
      const next = (await focused(page)).id;
      assert.notEqual(next, field, `${view}, ${state}: Tab left the field`);
      await page.keyboard.press('Shift+Tab');
      assert.equal((await focused(page)).id, field, `${view}, ${state}: Shift+Tab came back`);
      // Neither reached the game: the page still waits, the prompt is still empty.
      assert.equal((await readScreen(page)).rows.slice(2).join('\n'), before, `${view}, ${state}`);
    }
    // Every control is reached by Tab, and each shows a focus ring.
    const reached = [];
    for (let i = 0; i < 8; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => {
        const element = document.activeElement;
        const style = getComputedStyle(element.id === 'keys' ? document.getElementById('screen') : element);
        return `${element.id}:${style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0}`;
      }));
    }
    for (const control of ['view-screen', 'view-text', 'bright', 'fullscreen']) {
      assert.ok(reached.includes(`${control}:true`), `${view}: ${control} reached with a ring: ${reached}`);
    }
    await context.close();
  }
});

test('the view buttons hand the keyboard to the field of the view chosen, pressed with a key too', async () => {
  const { page, errors, context } = await openGame(browser, { beforeLoad: chooseView('screen') });
  await toPrompt(page);
  // Enter and Space, as a screen reader's user presses a button; and a click.
  for (const [button, how, field] of [['view-text', 'Enter', 'line'], ['view-screen', 'Space', 'keys'],
                                      ['view-text', 'Space', 'line'], ['view-screen', 'click', 'keys']]) {
    await page.focus(`#${button}`);
    if (how === 'click') await page.click(`#${button}`);
    else await page.keyboard.press(how);
    assert.equal((await focused(page)).id, field, `${button} pressed with ${how}`);
  }
  // What is typed next is the game's: a command, not a screen reader's navigation keys.
  await page.focus('#view-text');
  await page.keyboard.press('Enter');
  await page.keyboard.type('look');
  await page.keyboard.press('Enter');
  await waitForLog(page, (text) => text === 'NORTH OR EAST' || text === 'SOUTH', 'the answer to look');
  assert.deepEqual(errors, []);
  await context.close();
});

test('an upright phone shows the whole placeholder of the text view at the prompt', async (t) => {
  if (unable(t, 'devices')) return;
  const { page, context } = await openGame(browser, { viewport: { width: 390, height: 844 }, scale: 3, touch: true, mobile: true });
  await waitForLog(page, (text) => text.startsWith('Calls like that'), 'the opening page');
  await page.press('#line', 'Enter');
  await waitForScreen(page, atPrompt, 'the prompt');
  const [placeholder, room] = await page.$eval('#line', (line) => {
    const style = getComputedStyle(line);
    const context2d = document.createElement('canvas').getContext('2d');
    context2d.font = `${style.fontSize} ${style.fontFamily}`;
    const inside = line.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return [line.placeholder, [context2d.measureText(line.placeholder).width, inside]];
  });
  assert.ok(placeholder.length > 0 && room[0] <= room[1], `"${placeholder}" is ${room[0]} px in ${room[1]} px`);
  await context.close();
});

test('brighter text: the switch, prefers-contrast: more and forced colours draw the text at 4.5:1 or better; the switch is remembered', async (t) => {
  if (unable(t, 'media')) return;
  const cases = [
    { what: 'as it comes', media: {}, bright: false },
    { what: 'the switch', media: {}, flip: true, bright: true },
    { what: 'prefers-contrast: more', media: { contrast: 'more' }, bright: true },
    { what: 'forced colours', media: { forcedColors: 'active' }, bright: true },
  ];
  for (const c of cases) {
    const { page, context } = await openGame(browser, { media: c.media });
    await waitForText(page, 'Press any key');
    if (c.flip) {
      await page.click('#bright');
      // A switch flipped with the mouse hands the keyboard back to the game.
      assert.equal((await focused(page)).id, 'keys');
    }
    const worst = worstContrast(await waitForScreen(
      page, (s) => (worstContrast(s) >= 4.5) === c.bright, `text ${c.bright ? 'bright' : 'as it comes'}`));
    assert.equal(await page.isChecked('#bright'), c.bright, c.what);
    if (c.bright) assert.ok(worst >= 4.5, `${c.what}: ${worst.toFixed(2)}:1`);
    if (c.flip) {
      await page.reload();
      await waitForScreen(page, (s) => worstContrast(s) >= 4.5, 'bright text after a reload');
      assert.equal(await page.isChecked('#bright'), true);
    }
    await context.close();
  }
});

test('reduced motion: the countdown is drawn about once a second, else some thirty times', async (t) => {
  if (unable(t, 'media', 'scripts')) return;
  for (const { motion, low, high } of [{ motion: 'reduce', low: 0.5, high: 2 }, { motion: 'no-preference', low: 25, high: Infinity }]) {
    const { page, context } = await openGame(browser, {
      media: { reducedMotion: motion },
      beforeLoad: (p) => p.addInitScript(() => {
        window.draws = 0;
        window.drawTimes = [];
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
          ++window.draws;
          window.drawTimes.push(performance.now());
          return put.apply(this, args);
        };
        window.addEventListener('keydown', () => { window.keyTime ??= performance.now(); }, true);
      }),
    });
    await toPrompt(page);
    const start = await page.evaluate(() => [window.draws, performance.now()]);
    await page.waitForTimeout(5000);
    const end = await page.evaluate(() => [window.draws, performance.now()]);
    const perSecond = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
    assert.ok(perSecond >= low && perSecond <= high, `${motion}: ${perSecond.toFixed(1)} draws a second`);
    // Typing still shows at once: the first frame after the keys comes before the next
    // second's frame would have. The keys go right after a frame, so that the next calm frame
    // is a whole second away, however busy the machine.
    await page.evaluate(() => new Promise((resolve) => {
      const seen = window.draws;
      const check = () => (window.draws > seen ? resolve() : setTimeout(check, 5));
      check();
    }));
    await page.evaluate(() => { window.keyTime = undefined; });
    await page.keyboard.type('he');
    await waitForScreen(page, (s) => s.rows.some((r) => r.startsWith('> HE')), '"> HE"');
    const [lastBefore, firstAfter] = await page.evaluate(() => [
      window.drawTimes.filter((t) => t < window.keyTime).pop(),
      window.drawTimes.find((t) => t >= window.keyTime)]);
    assert.ok(firstAfter - lastBefore < 950, `${motion}: ${(firstAfter - lastBefore).toFixed(0)} ms`);
    await context.close();
  }
});

test('the text view plays: a command typed on its line and one typed on a page, Up recalls them as typed, and the view is remembered', async () => {
  // A window whose screen rows would be under 16 px opens in the text view.
  const { page, errors, context } = await openGame(browser, { viewport: { width: 1000, height: 420 } });
  await waitForText(page, 'Press any key');
  assert.equal(await page.evaluate(() => localStorage.length), 0);
  assert.equal(await page.evaluate(() => document.body.classList.contains('text-view')), true);
  await page.press('#line', 'Enter');
  await waitForScreen(page, atPrompt, 'the prompt');
  await page.fill('#line', 'Look');
  await page.press('#line', 'Enter');
  await waitForLog(page, (text) => text === 'SOUTH', 'the look page');
  // Typed while the look page waits: the page goes, and the command runs.
  await page.fill('#line', 'south');
  await page.press('#line', 'Enter');
  await waitForLog(page, (text) => text.startsWith('Exits: NORTH OR EAST.'), 'the entrance');
  await waitForScreen(page, atPrompt, 'the prompt again');
  await page.press('#line', 'ArrowUp');
  assert.equal(await page.inputValue('#line'), 'south');
  await page.press('#line', 'ArrowUp');
  assert.equal(await page.inputValue('#line'), 'Look');
  await page.press('#line', 'ArrowDown');
  await page.press('#line', 'ArrowDown');
  assert.equal(await page.inputValue('#line'), '');
  await page.click('#view-screen');
  // Reloaded mid-game, the page offers that game back; the view chosen is kept all the same.
  await page.reload();
  await waitForText(page, 'Press Y to resume it, or N to start a new game.');
  assert.equal(await page.evaluate(() => document.body.classList.contains('screen-view')), true);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the end is announced and shown, and neither the key that ended it nor a held key presses Play again', async (t) => {
  if (unable(t, 'clock')) return;
  for (const key of ['Space', 'Enter']) {
    const { page, context } = await openGame(browser, { query: '?time-limit=1', clock: true });
    await toPrompt(page);
    await jumpClock(page, '01:00');
    await waitForText(page, 'The power goes out');
    // The key that ends the game is held: it repeats, and is let go, with Play again focused.
    await page.keyboard.down(key);
    await page.waitForSelector('#play-again:visible');
    assert.equal((await focused(page)).id, 'play-again', key);
    await page.keyboard.down(key);
    await page.keyboard.up(key);
    for (const other of ['x', 'Space']) await page.keyboard.press(other);
    assert.ok(await page.isVisible('#play-again'), key);
    await waitForLog(page, (text) => text === 'The game is over. Play again starts a new one.', 'the end');
    const screen = await waitForScreen(page, (s) => s.rows[24].startsWith('The game is over.'), 'the end on the bottom row');
    assert.ok(screen.text.includes('The power goes out'), key);
    // A fresh press of Enter on Play again starts the next game, typed into a labelled field.
    await page.keyboard.press('Enter');
    await waitForText(page, 'Press any key to Continue...');
    const after = await focused(page);
    assert.deepEqual([after.id, after.editable], ['keys', true], key);
    await context.close();
  }
});

test('axe-core finds nothing at the opening page, the prompt and the end, in both views', async (t) => {
  if (unable(t, 'clock')) return;
  for (const view of ['screen', 'text']) {
    const { page, context } = await openGame(browser, { query: '?time-limit=1', clock: true, beforeLoad: chooseView(view) });
    const check = async (where) => {
      await page.addScriptTag({ content: axeSource });
      const { violations } = await page.evaluate(() => window.axe.run(document));
      assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`), [], `${view}, ${where}`);
    };
    await waitForText(page, 'Press any key');
    await check('opening page');
    await page.keyboard.press('Enter');
    await waitForScreen(page, atPrompt, 'the prompt');
    await check('prompt');
    await jumpClock(page, '01:00');
    await waitForText(page, 'The power goes out');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#play-again:visible');
    await check('end');
    await context.close();
  }
});

test('a refused time limit is echoed safely inside the page, and the footer does not ask for typing', async () => {
  const cases = [
    { query: `?time-limit=${'7'.repeat(600)}`, echo: `"${'7'.repeat(40)}\u2026"` },
    { query: '?time-limit=5%000', echo: '"5%000"' },
    { query: '?time-limit=+5', echo: '"+5"' },
    { query: '?time-limit=%E2%82%AC', echo: '"\u20AC"' },
    { query: '?time-limit=%zz', echo: '"%zz"' },
  ];
  for (const c of cases) {
    const { page, errors, context } = await openGame(browser, { query: c.query, viewport: { width: 390, height: 500 } });
    await page.waitForSelector('#error:not([hidden])');
    const text = await page.textContent('#error');
    assert.ok(text.endsWith(`not ${c.echo}.`), `${c.query.slice(0, 30)}: ${text}`);
    const box = await page.$eval('#error', (e) => {
      const r = e.getBoundingClientRect();
      return { inside: r.left >= 0 && r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight,
               sideways: document.documentElement.scrollWidth > innerWidth };
    });
    assert.deepEqual(box, { inside: true, sideways: false }, c.query.slice(0, 30));
    assert.doesNotMatch(await page.textContent('#how'), /[Tt]ype/);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('a tiny window still lays the screen out, and never scrolls sideways', async (t) => {
  if (unable(t, 'narrow')) return;
  for (const viewport of [{ width: 120, height: 90 }, { width: 200, height: 150 }, { width: 500, height: 120 }]) {
    const { page, errors, context } = await openGame(browser, { viewport, beforeLoad: chooseView('screen') });
    await waitForText(page, 'Press any key');
    const got = await page.evaluate(() => {
      const canvas = document.getElementById('screen').getBoundingClientRect();
      return { width: canvas.width, height: canvas.height, sideways: document.documentElement.scrollWidth > innerWidth };
    });
    assert.ok(got.width > 0 && got.height > 0, `${viewport.width}x${viewport.height}: ${got.width}x${got.height}`);
    assert.equal(got.sideways, false, `${viewport.width}x${viewport.height}`);
    await typeCommand(page, '');
    await waitForScreen(page, atPrompt, 'the prompt');
    assert.deepEqual(errors, []);
    await context.close();
  }
});
