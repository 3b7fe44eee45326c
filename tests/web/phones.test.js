// The page on the sizes of today's phones and a tablet, touch on, and on a desktop: the view it
// opens in, nothing wider than the screen, the line above the on-screen keyboard, the focus ring
// clear of the picture, and targets a finger can hit.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, chooseView, waitForText, waitForLog } from './page_driver.js';
import { unable } from './engine.js';

const kDevices = [
  { what: 'small Android phone', viewport: { width: 360, height: 780 }, scale: 3, touch: true },
  { what: 'iPhone', viewport: { width: 390, height: 844 }, scale: 3, touch: true },
  { what: 'Pixel 7', viewport: { width: 412, height: 915 }, scale: 2.625, touch: true },
  { what: 'iPhone Pro Max', viewport: { width: 430, height: 932 }, scale: 3, touch: true },
  { what: 'Pixel 7 on its side', viewport: { width: 915, height: 412 }, scale: 2.625, touch: true },
  { what: 'tablet', viewport: { width: 820, height: 1180 }, scale: 2, touch: true },
  { what: 'desktop', viewport: { width: 1366, height: 768 }, scale: 1, touch: false },
];
const kLeastTarget_px = 44;

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const open = (device, beforeLoad) => openGame(browser, { viewport: device.viewport, scale: device.scale,
                                                          touch: device.touch, mobile: device.touch, beforeLoad });

// The size of each control a player presses, and of the text view's line; a check box's label
// is the target that holds it.
const targets = (page) => page.evaluate(() => [...document.querySelectorAll('#bar button, #bright-switch, #line')]
  .filter((element) => element.getClientRects().length > 0 && !element.closest('[hidden]'))
  .map((element) => {
    const box = element.getBoundingClientRect();
    return { id: element.id, width: box.width, height: box.height };
  }));

test('the first view, nothing wider than the screen, and targets a finger can hit', async (t) => {
  if (unable(t, 'devices')) return;
  for (const device of kDevices) {
    const { page, errors, context } = await open(device);
    await waitForLog(page, (text) => text.startsWith('Calls like that'), `${device.what}: the opening page`);
    const got = await page.evaluate(() => ({
      view: document.body.classList.contains('text-view') ? 'text' : 'screen',
      sideways: document.documentElement.scrollWidth > innerWidth,
      focus: document.activeElement.id,
    }));
    assert.deepEqual(got, { view: device.touch ? 'text' : 'screen', sideways: false,
                            focus: device.touch ? 'line' : 'keys' }, device.what);
    const small = (await targets(page)).filter((t) => t.width < kLeastTarget_px || t.height < kLeastTarget_px);
    if (device.touch) assert.deepEqual(small, [], device.what);
    // The log keeps most of the page: the bar and the line together take under a third of it.
    if (device.touch) {
      const logShare = await page.$eval('#log', (log) => log.getBoundingClientRect().height / innerHeight);
      assert.ok(logShare > 2 / 3, `${device.what}: the log has ${(logShare * 100).toFixed(0)}%`);
    }
    await page.screenshot({ path: `test-results/first-view-${device.viewport.width}x${device.viewport.height}.png` });
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// The phone's keyboard takes the lower part of the screen and leaves a smaller visual viewport;
// a pinch zoom does the same to it, and the emulated phone has no keyboard of its own.
test('the line stays above the on-screen keyboard, in the visual viewport', async (t) => {
  if (unable(t, 'devices', 'protocol')) return;
  for (const device of kDevices.filter((d) => d.touch)) {
    const { page, context } = await open(device);
    await waitForLog(page, (text) => text.startsWith('Calls like that'), `${device.what}: the opening page`);
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2 });
    await page.waitForFunction(() => visualViewport.height < innerHeight * 0.6);
    await page.waitForFunction(() => {
      const line = document.getElementById('line').getBoundingClientRect();
      return line.top >= visualViewport.offsetTop && line.bottom <= visualViewport.offsetTop + visualViewport.height + 1;
    }, null, { timeout: 5000 }).catch(async () => {
      const where = await page.evaluate(() => [document.getElementById('line').getBoundingClientRect().bottom,
                                               visualViewport.offsetTop, visualViewport.height]);
      assert.fail(`${device.what}: the line's bottom at ${where[0]}, the visible part from ${where[1]}, ${where[2]} high`);
    });
    await context.close();
  }
});

// The ring is drawn around the picture: the canvas looks the same with the focus and without it.
test('the focus ring is clear of the picture, at every size', async (t) => {
  if (unable(t, 'devices')) return;
  for (const device of kDevices) {
    const { page, context } = await open(device, chooseView('screen'));
    await waitForText(page, 'Press any key');
    const box = await page.$eval('#screen', (canvas) => {
      const r = canvas.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    const ring = await page.$eval('#screen', (canvas) => {
      const style = getComputedStyle(canvas);
      const r = canvas.getBoundingClientRect();
      const stage = canvas.parentElement.getBoundingClientRect();
      const out = parseFloat(style.outlineOffset) + parseFloat(style.outlineWidth);
      return { shown: style.outlineStyle !== 'none', offset: parseFloat(style.outlineOffset),
               inside: r.left - out >= stage.left && r.right + out <= stage.right &&
                       r.top - out >= stage.top && r.bottom + out <= stage.bottom };
    });
    assert.deepEqual(ring, { shown: true, offset: ring.offset, inside: true }, device.what);
    assert.ok(ring.offset >= 0, `${device.what}: the ring ${-ring.offset} px into the picture`);
    const focused = await page.screenshot({ clip: box });
    await page.evaluate(() => document.activeElement.blur());
    await page.waitForFunction(() => getComputedStyle(document.getElementById('screen')).outlineStyle === 'none');
    const unfocused = await page.screenshot({ clip: box });
    assert.ok(focused.equals(unfocused), `${device.what}: the ring changed pixels of the picture`);
    await context.close();
  }
});
