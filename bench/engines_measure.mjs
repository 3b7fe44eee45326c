// Measures the browser page the same way in three engines, Chromium, Firefox ESR and WebKitGTK,
// driven as the page's tests drive them (tests/web/engine.js): the time from navigation to the
// opening page drawn, and the CPU of the whole browser (every process it runs) at the prompt
// and with an empty page.
//
//   node bench/engines_measure.mjs [--figures] [PAGE] [SECONDS_PER_PHASE] [ENGINE...]
//        (defaults: build-web/ashwicket.html, 10, chromium firefox webkit)
//   --figures   `name<TAB>value` lines on standard output for bench/run.sh, the report on
//               standard error
//
// Needs the packages of tests/web (npm ci there), and an X display for WebKit's MiniBrowser
// (bench/run.sh gives it a virtual one).
import { readFileSync, readdirSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';
import { launch } from '../tests/web/engine.js';
import { kChromiumArgs } from '../tests/web/page_driver.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const figuresOnly = args.includes('--figures');
const [pageArg, phaseArg, ...engineArgs] = args.filter((a) => a !== '--figures');
const pagePath = path.resolve(pageArg ?? path.join(here, '../build-web/ashwicket.html'));
const phase_s = Number(phaseArg ?? 10);
const engines = engineArgs.length > 0 ? engineArgs : ['chromium', 'firefox', 'webkit'];
// WebKitGTK on a display without a GPU (Xvfb) composites its pages through software GL, which
// costs it some 150 % of a core at the prompt against 12 % without compositing: the figure
// would measure Mesa's emulation of a GPU, not the page. The engine on a phone composites on
// its GPU; here it draws as it does on any machine without one.
process.env.WEBKIT_DISABLE_COMPOSITING_MODE ??= '1';
const kStarts = 3;  // navigations timed; the median is the figure
const kSettle_ms = 5000;

const say = (text) => (figuresOnly ? console.error(text) : console.log(text));
const figure = (name, value) => {
  if (figuresOnly) console.log(`${name}\t${value}`);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every process this one started, and theirs (a browser, its content processes, a driver),
// found through /proc's parent links.
function descendants() {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone since the listing */ }
  }
  const found = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (!found.has(pid) && found.has(parent)) {
        found.add(pid);
        grew = true;
      }
    }
  }
  found.delete(process.pid);
  return [...found];
}

// CPU seconds so far of a process, all its threads (schedstat's nanoseconds on the CPU).
function cpu_s(pid) {
  let total = 0;
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
    }
  } catch { /* ended */ }
  return total;
}

// The share of a core the browser's processes took over one phase; a process that comes or
// goes within it counts for the part it was seen in.
async function browserCpuOverPhase() {
  const before = new Map(descendants().map((pid) => [pid, cpu_s(pid)]));
  const start = performance.now();
  await sleep(phase_s * 1000);
  const seconds = (performance.now() - start) / 1000;
  let used = 0;
  // A process ending as it is read (a window of an earlier page closing) reads short: none
  // counts for less than nothing.
  for (const pid of descendants()) used += Math.max(0, cpu_s(pid) - (before.get(pid) ?? 0));
  return (100 * used) / seconds;
}

// The page's clock (from navigation start) when a poll from the driver first finds ink on the
// opening page's picture: the same way in every engine, to within a poll.
async function firstDraw(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 860 } });
  const page = await context.newPage();
  await page.goto(url);
  let drawn = null;
  for (const deadline = Date.now() + 30000; drawn === null && Date.now() < deadline;) {
    drawn = await page.evaluate(() => {
      const data = document.getElementById('picture').getContext('2d').getImageData(0, 0, 720, 400).data;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] || data[i + 1] || data[i + 2]) return performance.now();
      }
      return null;
    });
    if (drawn === null) await sleep(5);
  }
  await context.close();
  if (drawn === null) throw new Error('the opening page was not drawn in 30 s');
  return drawn;
}

const url = pathToFileURL(pagePath).href;
let failed = false;
for (const engine of engines) {
  const name = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' }[engine];
  let browser;
  try {
    browser = await launch(kChromiumArgs, engine);
    const starts = [];
    for (let i = 0; i < kStarts; ++i) starts.push(await firstDraw(browser, url));
    starts.sort((a, b) => a - b);
    const median = starts[Math.floor(starts.length / 2)];
    say(`${name}: the opening page drawn, median ${median.toFixed(1)} ms of ${starts.map((s) => s.toFixed(0)).join(', ')}`);
    figure(`web.${engine}.first_draw_ms`, median.toFixed(1));

    const empty = await browser.newContext({ viewport: { width: 1300, height: 860 } });
    await (await empty.newPage()).goto('about:blank');
    await sleep(kSettle_ms);
    const blank = await browserCpuOverPhase();
    await empty.close();
    say(`${name}: the browser with an empty page, ${phase_s} s: ${blank.toFixed(2)}% of a core`);
    figure(`web.${engine}.blank_browser_cpu_pct`, blank.toFixed(3));

    const context = await browser.newContext({ viewport: { width: 1300, height: 860 } });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('log').textContent.includes('Press any key'),
                               null, { timeout: 30000 });
    await sleep(kSettle_ms);
    await page.keyboard.press('Enter');
    await sleep(kSettle_ms);
    const prompt = await browserCpuOverPhase();
    await context.close();
    say(`${name}: the browser at the prompt, ${phase_s} s: ${prompt.toFixed(2)}% of a core`);
    figure(`web.${engine}.prompt_browser_cpu_pct`, prompt.toFixed(3));
  } catch (error) {
    console.error(`${name}: ${error.message}`);
    failed = true;
  } finally {
    await browser?.close();
  }
}
process.exit(failed ? 1 : 0);
