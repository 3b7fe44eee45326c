// The browser engine the page's tests play in, from ASHWICKET_ENGINE: chromium (the default,
// Chromium through playwright-core), firefox (Firefox ESR through puppeteer-core over WebDriver
// BiDi) or webkit (WebKitGTK's MiniBrowser through WebKitWebDriver and selenium-webdriver, on
// an X display). All three are given to the tests as a Playwright browser: the calls the tests
// make are written here once for the other two, over what their drivers offer.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { createServer } from 'node:net';

export const engine = process.env.ASHWICKET_ENGINE ?? 'chromium';
const kNames = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' };
if (!(engine in kNames)) throw new Error(`ASHWICKET_ENGINE=${engine}: the engines are ${Object.keys(kNames).join(', ')}`);
export const engineName = kNames[engine];

// What a test may need that not every engine's driver gives, and why it cannot.
const kCannot = {
  firefox: {
    clock: 'cannot set the page\'s clock',
    devices: 'has no phone emulation (touch, a device pixel ratio)',
    media: 'cannot emulate media features (contrast, forced colours, reduced motion)',
    protocol: 'has no DevTools protocol (accessibility tree, layout shifts, page scale)',
    requests: 'does not list the page\'s requests to its driver',
    layoutShift: 'keeps no layout-shift records (an API of Chromium\'s alone)',
  },
  webkit: {
    clock: 'cannot set the page\'s clock',
    devices: 'has no phone emulation (touch, a device pixel ratio), and MiniBrowser windows are at least 447 px wide',
    media: 'cannot emulate media features (contrast, forced colours, reduced motion)',
    protocol: 'has no DevTools protocol (accessibility tree, layout shifts, page scale)',
    requests: 'does not list the page\'s requests to its driver',
    scripts: 'cannot run a script in the page before its own',
    layoutShift: 'keeps no layout-shift records (an API of Chromium\'s alone)',
    narrow: 'cannot open a window under 447 px wide (MiniBrowser\'s least)',
  },
};

// In a test that needs `what`: true, with the test marked skipped and the reason given in one
// line, where this engine cannot do it.
export function unable(t, ...needs) {
  const reasons = needs.map((what) => kCannot[engine]?.[what]).filter(Boolean);
  if (reasons.length === 0) return false;
  t.skip(`${engineName} ${reasons.join('; ')}`);
  return true;
}

// Playwright's names of keys, as the other drivers know them.
const kBidiKeys = { Space: ' ' };
const kSeleniumKeys = {
  Enter: '\uE007', Tab: '\uE004', Backspace: '\uE003', Space: ' ', Shift: '\uE008', Alt: '\uE00A',
  ArrowUp: '\uE013', ArrowDown: '\uE015', ArrowLeft: '\uE012', ArrowRight: '\uE014',
  PageDown: '\uE00F', PageUp: '\uE00E', End: '\uE010', Home: '\uE011', Escape: '\uE00C',
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The part of a Playwright page the tests use, over three things an engine's page must give:
// run(fn, arg) (a function run in the page, its promise awaited), keys, and a pointer's click.
class PageLike {
  constructor() {
    this.errors = { pageerror: [], console: [] };
    this.keyboard = {
      press: (key) => this.pressKey(key),
      type: async (text) => this.typeText(text),
      down: (key) => this.keyDown(key),
      up: (key) => this.keyUp(key),
    };
  }

  on(event, listener) {
    this.errors[event]?.push(listener);
  }

  evaluate(fn, arg) {
    return this.run(fn, arg);
  }

  $eval(selector, fn, arg) {
    return this.run(`(([selector, arg]) => (${fn})(document.querySelector(selector), arg))`, [selector, arg]);
  }

  $$eval(selector, fn, arg) {
    return this.run(`(([selector, arg]) => (${fn})([...document.querySelectorAll(selector)], arg))`, [selector, arg]);
  }

  // ':visible' at the end of a selector, as Playwright reads it: shown and laid out.
  async state(selector) {
    const visible = selector.endsWith(':visible');
    return this.run(([css, visible]) => {
      const element = document.querySelector(css);
      const shown = element !== null && element.getClientRects().length > 0 && !element.closest('[hidden]');
      return visible ? shown : element !== null;
    }, [visible ? selector.slice(0, -':visible'.length) : selector, visible]);
  }

  async waitForSelector(selector, { timeout = 30000 } = {}) {
    await this.poll(() => this.state(selector), `${selector}`, timeout);
  }

  async isVisible(selector) {
    return this.state(`${selector}:visible`);
  }

  async isHidden(selector) {
    return !(await this.isVisible(selector));
  }

  async isChecked(selector) {
    return this.$eval(selector, (element) => element.checked);
  }

  textContent(selector) {
    return this.$eval(selector, (element) => element.textContent);
  }

  getAttribute(selector, name) {
    return this.$eval(selector, (element, n) => element.getAttribute(n), name);
  }

  inputValue(selector) {
    return this.$eval(selector, (element) => element.value);
  }

  title() {
    return this.run(() => document.title);
  }

  focus(selector) {
    return this.$eval(selector, (element) => element.focus());
  }

  // As Playwright fills a field: the focus, the value, and its input event.
  async fill(selector, value) {
    await this.$eval(selector, (element, v) => {
      element.focus();
      element.value = v;
      element.dispatchEvent(new Event('input', { bubbles: true }));
    }, value);
  }

  async press(selector, key) {
    await this.focus(selector);
    await this.pressKey(key);
  }

  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    let last;
    await this.poll(async () => (last = await this.run(fn, arg)), 'the page', timeout);
    return last;
  }

  waitForTimeout(ms) {
    return sleep(ms);
  }

  async poll(check, what, timeout) {
    const deadline = Date.now() + timeout;
    while (!(await check())) {
      if (Date.now() > deadline) throw new Error(`Waited ${timeout} ms for ${what} in ${engineName}`);
      await sleep(50);
    }
  }

  report({ thrown, logged }) {
    for (const text of thrown) for (const listener of this.errors.pageerror) listener(text);
    for (const text of logged) {
      for (const listener of this.errors.console) listener({ type: () => 'error', text: () => text });
    }
  }
}

// Firefox: puppeteer-core's page, which has most of this already; keys by their BiDi names.
class FirefoxPage extends PageLike {
  constructor(page) {
    super();
    this.page = page;
    page.on('pageerror', (error) => { for (const listener of this.errors.pageerror) listener(error); });
    page.on('console', (message) => {
      if (message.type() === 'error') for (const listener of this.errors.console) listener(message);
    });
  }

  run(fn, arg) {
    return typeof fn === 'string' ? this.page.evaluate(`(${fn})(${JSON.stringify(arg)})`) : this.page.evaluate(fn, arg);
  }

  addInitScript(fn, arg) {
    return this.page.evaluateOnNewDocument(fn, arg);
  }

  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  url() { return this.page.url(); }
  click(selector) { return this.page.click(selector); }
  screenshot(options) { return this.page.screenshot(options); }
  setViewportSize(size) { return this.page.setViewport(size); }

  async pressKey(key) {
    const parts = key.split('+').map((k) => kBidiKeys[k] ?? k);
    for (const k of parts.slice(0, -1)) await this.page.keyboard.down(k);
    await this.page.keyboard.press(parts.at(-1));
    for (const k of parts.slice(0, -1).reverse()) await this.page.keyboard.up(k);
  }

  typeText(text) { return this.page.keyboard.type(text, { delay: 5 }); }
  keyDown(key) { return this.page.keyboard.down(kBidiKeys[key] ?? key); }
  keyUp(key) { return this.page.keyboard.up(kBidiKeys[key] ?? key); }
}

// WebKit: a WebDriver session of its own per context (a MiniBrowser window). Errors are caught
// by listeners put into the page once it has loaded; the view a test chooses ahead is stored,
// and the page loaded again.
class WebKitPage extends PageLike {
  constructor(driver) {
    super();
    this.driver = driver;
    this.storage = [];
  }

  // Each call also brings back the errors the page has reported since the last one.
  async run(fn, arg) {
    const body = typeof fn === 'string' ? fn : String(fn);
    const [result, errors] = await this.driver.executeScript(`return (async () => {
      const result = await (${body})(arguments[0]);
      const errors = window.ashwicketTestErrors ?? { thrown: [], logged: [] };
      if (window.ashwicketTestErrors) window.ashwicketTestErrors = { thrown: [], logged: [] };
      return [result === undefined ? null : result, errors];
    })();`, arg ?? null);
    this.report(errors);
    return result;
  }

  addInitScript() {
    throw new Error(`${engineName}: ${kCannot.webkit.scripts}`);
  }

  presetStorage(key, value) {
    this.storage.push([key, value]);
  }

  async catchErrors() {
    await this.run(() => {
      if (window.ashwicketTestErrors) return;
      window.ashwicketTestErrors = { thrown: [], logged: [] };
      addEventListener('error', (event) => window.ashwicketTestErrors.thrown.push(String(event.message)));
      addEventListener('unhandledrejection', (event) => window.ashwicketTestErrors.thrown.push(String(event.reason)));
      const error = console.error;
      console.error = (...args) => {
        window.ashwicketTestErrors.logged.push(args.join(' '));
        error.apply(console, args);
      };
    });
  }

  async goto(url) {
    await this.driver.get(url);
    if (this.storage.length > 0) {
      await this.run((pairs) => { for (const [key, value] of pairs) localStorage.setItem(key, value); }, this.storage);
      this.storage = [];
      await this.driver.navigate().refresh();
    }
    await this.catchErrors();
  }

  async reload() {
    await this.run(() => null);
    await this.driver.navigate().refresh();
    await this.catchErrors();
  }

  url() { return this.lastUrl; }

  async click(selector) {
    const { By } = await import('selenium-webdriver');
    await (await this.driver.findElement(By.css(selector))).click();
  }

  async screenshot({ path } = {}) {
    const png = Buffer.from(await this.driver.takeScreenshot(), 'base64');
    if (path) writeFileSync(path, png);
    return png;
  }

  async setViewportSize({ width, height }) {
    await this.driver.manage().window().setRect({ width, height });
  }

  actions() { return this.driver.actions({ async: true }); }

  async pressKey(key) {
    const parts = key.split('+').map((k) => kSeleniumKeys[k] ?? k);
    let actions = this.actions();
    for (const k of parts.slice(0, -1)) actions = actions.keyDown(k);
    actions = actions.keyDown(parts.at(-1)).keyUp(parts.at(-1));
    for (const k of parts.slice(0, -1).reverse()) actions = actions.keyUp(k);
    await actions.perform();
  }

  async typeText(text) {
    for (const character of text) await this.actions().sendKeys(character).perform();
  }

  keyDown(key) { return this.actions().keyDown(kSeleniumKeys[key] ?? key).perform(); }
  keyUp(key) { return this.actions().keyUp(kSeleniumKeys[key] ?? key).perform(); }
}

// A free port on this machine for WebKitWebDriver.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    }).on('error', reject);
  });
}

async function launchFirefox() {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({ browser: 'firefox', headless: true,
                                           executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr' });
  return {
    async newContext({ viewport } = {}) {
      const context = await browser.createBrowserContext();
      return {
        async newPage() {
          const page = await context.newPage();
          await page.setViewport(viewport ?? { width: 1300, height: 860 });
          return new FirefoxPage(page);
        },
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

async function launchWebKit() {
  const { Builder } = await import('selenium-webdriver');
  const port = await freePort();
  const server = spawn(process.env.WEBKIT_WEBDRIVER ?? 'WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const capabilities = {
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': {
      binary: process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
      args: ['--automation'],
    },
  };
  const session = async () => {
    for (let tries = 0; ; ++tries) {
      try {
        return await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build();
      } catch (error) {
        if (tries >= 50 || !/ECONNREFUSED/.test(String(error))) throw error;
        await sleep(100);  // the driver is still starting
      }
    }
  };
  return {
    async newContext({ viewport } = {}) {
      const driver = await session();
      const size = viewport ?? { width: 1300, height: 860 };
      await driver.manage().window().setRect(size);
      let page;
      return {
        async newPage() {
          page = new WebKitPage(driver);
          const get = driver.get.bind(driver);
          driver.get = async (url) => { page.lastUrl = url; return get(url); };
          return page;
        },
        async close() {
          await driver.quit();
        },
      };
    },
    async close() {
      server.kill();
    },
  };
}

export async function launch(chromiumArgs, which = engine) {
  if (which === 'firefox') return launchFirefox();
  if (which === 'webkit') return launchWebKit();
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: chromiumArgs });
}

// Before the page loads: the player's stored choice, as if made on an earlier visit.
export function presetStorage(page, key, value) {
  if (page.presetStorage) return page.presetStorage(key, value);
  // The documents a new tab holds before the page (Firefox's blank one) may refuse storage.
  return page.addInitScript(([k, v]) => {
    try { localStorage.setItem(k, v); } catch { /* not the page's document */ }
  }, [key, value]);
}
