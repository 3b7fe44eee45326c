// Measures the browser page from outside, in the machine's Chromium: the page's weight (raw
// and gzipped), the time from navigation to the opening page on the canvas, and the CPU the
// page costs while a page waits for a key and at the prompt: in the screen view, with reduced
// motion, and in the text view; and in the text view, the time from Enter to the answer in the
// log for a short and a long command.
//
//   node bench/web_measure.mjs [--figures] [PAGE] [SECONDS_PER_PHASE]
//        (defaults: build-web/ashwicket.html, 10)
//   --figures   `name<TAB>value` lines on standard output for bench/run.sh, the report on
//               standard error
//
// Needs playwright-core from tests/web (npm ci there) and Chromium at /usr/bin/chromium
// (CHROMIUM= to use another).
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../tests/web/package.json'));
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const figuresOnly = args.includes('--figures');
const [pageArg, phaseArg] = args.filter((a) => a !== '--figures');
const pagePath = path.resolve(pageArg ?? path.join(here, '../build-web/ashwicket.html'));
const phase_s = Number(phaseArg ?? 10);
const kStarts = 5;  // navigations timed; the median is the figure
const kSettle_ms = 5000;

const say = (text) => (figuresOnly ? console.error(text) : console.log(text));
const figure = (name, value) => {
  if (figuresOnly) console.log(`${name}\t${value}`);
};

// First non-black pixel on the canvas, as the page's own clock sees it from navigation start:
// the frame after the first putImageData that brings ink.
const kFirstFrameProbe = () => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (window.firstFrame_ms === undefined) {
      const pixels = this.getImageData(0, 0, 640, 400).data;
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i] || pixels[i + 1] || pixels[i + 2]) {
          window.firstFrame_ms = null;
          requestAnimationFrame(() => { window.firstFrame_ms = performance.now(); });
          break;
        }
      }
    }
  };
};

// CPU seconds so far of the browser's processes of one type ('renderer', 'GPU'), from the
// browser's own process list. With one page open there is one renderer.
async function processCpu_s(browserSession, type) {
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === type).reduce((sum, p) => sum + p.cpuTime, 0);
}

// Over one phase, as shares of a core: the page's own work (the DevTools protocol's
// TaskDuration: every task on the page's main thread, script, drawing and all), its renderer
// process in all (compositor and raster threads too) and the GPU process.
async function cpuOverPhase(page, browserSession, pageSession) {
  const taskDuration_s = async () => {
    const { metrics } = await pageSession.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const read = async () => [await taskDuration_s(), await processCpu_s(browserSession, 'renderer'),
                            await processCpu_s(browserSession, 'GPU'), performance.now() / 1000];
  const before = await read();
  await page.waitForTimeout(phase_s * 1000);
  const after = await read();
  const share = (i) => (100 * (after[i] - before[i])) / (after[3] - before[3]);
  return { page: share(0), renderer: share(1), gpu: share(2) };
}

function describe(cpu) {
  return `page (main thread) ${cpu.page.toFixed(2)}% of a core, renderer process ${cpu.renderer.toFixed(2)}%, ` +
         `GPU process ${cpu.gpu.toFixed(2)}%`;
}

async function openMeasured(browser, url, { view = 'screen', reducedMotion = 'no-preference' } = {}) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 860 }, reducedMotion });
  const page = await context.newPage();
  const pageSession = await context.newCDPSession(page);
  await pageSession.send('Performance.enable');
  await page.addInitScript(kFirstFrameProbe);
  await page.addInitScript((v) => localStorage.setItem('ashwicket.view', v), view);
  await page.goto(url);
  return { context, page, pageSession };
}

// The prompt with its countdown running, reached by Enter on the opening page.
async function promptPhase(browser, url, options) {
  const { context, page, pageSession } = await openMeasured(browser, url, options);
  await page.waitForFunction(() => typeof window.firstFrame_ms === 'number', null, { timeout: 30000 });
  await page.waitForTimeout(kSettle_ms);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(kSettle_ms);
  const cpu = await cpuOverPhase(page, browserSession, pageSession);
  await context.close();
  return cpu;
}

const kAnswers = 7;  // commands timed of each; the median is the figure

// In the text view in the first room (the parking lot, where Officer Grant is): the time from
// the field's Enter to the game's answer in the log (the next update added to it: the look page,
// the officer's page), by the page's own clock, for each command.
async function enterToAnswer(browser, url, commands) {
  const { context, page } = await openMeasured(browser, url, { view: 'text' });
  const logHas = (text) => page.waitForFunction(
    (t) => document.getElementById('log').textContent.includes(t), text, { timeout: 30000 });
  const atPrompt = () => page.waitForFunction(
    () => document.getElementById('line').placeholder.startsWith('Type'), null, { timeout: 30000 });
  await logHas('Calls like that usually mean one thing: somebody is already dead.');
  await page.press('#line', 'Enter');
  await logHas('Exits: SOUTH.');
  const times = {};
  for (const command of commands) times[command] = [];
  for (let round = 0; round < kAnswers; ++round) {
    for (const command of commands) {
      await atPrompt();
      await page.fill('#line', command);
      const answered = page.evaluate(() => new Promise((resolve) => {
        const log = document.getElementById('log');
        let sent;
        document.getElementById('line-form').addEventListener('submit', () => { sent = performance.now(); },
                                                             { capture: true, once: true });
        const watch = new MutationObserver((records) => {
          if (sent !== undefined && records.some((r) => [...r.addedNodes].some((n) => n.classList?.contains('update')))) {
            watch.disconnect();
            resolve(performance.now() - sent);
          }
        });
        watch.observe(log, { childList: true });
      }));
      await page.press('#line', 'Enter');
      times[command].push(await answered);
      // A page (the look page) waits for Enter before the next command. The page's own state
      // (its global `page`) says what the game waits for once the answer is in the log.
      if (await page.evaluate(() => page.waitingFor === 'key')) await page.press('#line', 'Enter');
    }
  }
  await context.close();
  const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
  return commands.map((command) => ({ command, median: median(times[command]), all: times[command] }));
}

const html = readFileSync(pagePath);
const gzipped = gzipSync(html, { level: 9 }).length;
say(`page ${pagePath}: ${html.length} bytes, ${gzipped} gzipped (-9)`);
figure('web.page_bytes', html.length);
figure('web.page_gz_bytes', gzipped);

// As tests/web/page_driver.js starts it: headless, no GPU, nothing of its own on the network.
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
let browserSession;
try {
  const url = pathToFileURL(pagePath).href;
  const starts = [];
  for (let i = 0; i < kStarts; ++i) {
    const { context, page } = await openMeasured(browser, url);
    await page.waitForFunction(() => typeof window.firstFrame_ms === 'number', null, { timeout: 30000 });
    starts.push(await page.evaluate(() => window.firstFrame_ms));
    await context.close();
  }
  starts.sort((a, b) => a - b);
  const median = starts[Math.floor(starts.length / 2)];
  say(`navigation to the opening page drawn: median ${median.toFixed(1)} ms of ${starts.map((s) => s.toFixed(0)).join(', ')}`);
  figure('web.first_frame_ms', median.toFixed(1));

  browserSession = await browser.newBrowserCDPSession();

  // An empty page first: what a renderer costs with nothing to do, for comparison.
  const empty = await openMeasured(browser, 'about:blank');
  await empty.page.waitForTimeout(kSettle_ms);
  const idle = await cpuOverPhase(empty.page, browserSession, empty.pageSession);
  say(`an empty page, ${phase_s} s: ${describe(idle)}`);
  figure('web.blank_renderer_cpu_pct', idle.renderer.toFixed(3));
  await empty.context.close();

  const { context, page, pageSession } = await openMeasured(browser, url);
  await page.waitForFunction(() => typeof window.firstFrame_ms === 'number', null, { timeout: 30000 });
  // The engine compiles the module again, optimised, in the background after the start; that
  // is start-up, not waiting.
  await page.waitForTimeout(kSettle_ms);
  const waiting = await cpuOverPhase(page, browserSession, pageSession);
  say(`opening page waiting for a key, ${phase_s} s: ${describe(waiting)}`);
  figure('web.page_wait_cpu_pct', waiting.page.toFixed(3));
  figure('web.page_wait_renderer_cpu_pct', waiting.renderer.toFixed(3));

  await page.keyboard.press('Enter');
  await page.waitForTimeout(kSettle_ms);
  const prompt = await cpuOverPhase(page, browserSession, pageSession);
  say(`prompt with the countdown, ${phase_s} s: ${describe(prompt)}`);
  figure('web.prompt_cpu_pct', prompt.page.toFixed(3));
  figure('web.prompt_renderer_cpu_pct', prompt.renderer.toFixed(3));
  figure('web.prompt_gpu_cpu_pct', prompt.gpu.toFixed(3));
  await context.close();

  const calm = await promptPhase(browser, url, { reducedMotion: 'reduce' });
  say(`prompt with reduced motion (countdown once a second), ${phase_s} s: ${describe(calm)}`);
  figure('web.calm_prompt_cpu_pct', calm.page.toFixed(3));
  const text = await promptPhase(browser, url, { view: 'text' });
  say(`prompt in the text view, ${phase_s} s: ${describe(text)}`);
  figure('web.text_prompt_cpu_pct', text.page.toFixed(3));
  figure('web.text_prompt_renderer_cpu_pct', text.renderer.toFixed(3));

  const answers = await enterToAnswer(browser, url, ['look', 'examine officer grant']);
  for (const [i, { command, median, all }] of answers.entries()) {
    say(`text view, Enter to the answer in the log, "${command}" (${command.length} characters): ` +
        `median ${median.toFixed(1)} ms of ${all.map((t) => t.toFixed(0)).join(', ')}`);
    figure(i === 0 ? 'web.text_answer_short_ms' : 'web.text_answer_long_ms', median.toFixed(1));
  }
} finally {
  await browser.close();
}
