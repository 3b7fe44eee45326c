// The page around the game: draws the pixels the game sends, sizes the screen, hands the
// keyboard to the game, keeps the screen reader's log (which is also the text view), and offers
// the view switches and "Play again". The game itself (the script after this one) calls in
// through AshwicketPage.
'use strict';

const AshwicketPage = (() => {
  const kWidth = 720;  // the picture: 80 cells of 9 dots by 25 rows of 16
  const kHeight = 400;
  const kLogLines = 500;  // older lines leave the log; a reader has long passed them
  const kHistory = 100;
  // Below this width the drawn screen's characters would be under 12 CSS px tall (the 4:3
  // screen 300 px high): the text view is then the default.
  const kNarrow_px = 400;
  const kCtrl = 1, kAlt = 2, kMeta = 4, kAltGraph = 8;
  const kViewKey = 'ashwicket.view';
  const kBrightKey = 'ashwicket.bright';

  const $ = (id) => document.getElementById(id);
  const stage = $('stage');
  const canvas = $('screen');
  const picture = $('picture');  // the game's pixels at one to one; the canvas shows them scaled
  const pictureContext = picture.getContext('2d', { alpha: false, willReadFrequently: true });
  // Desynchronized: the countdown changes the canvas thirty times a second, and going past the
  // compositor's frame for each change costs the page more than anything the game itself does.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const keys = $('keys');
  const log = $('log');
  const lineForm = $('line-form');
  const line = $('line');
  const playAgain = $('play-again');
  const fullscreen = $('fullscreen');
  const viewScreen = $('view-screen');
  const viewText = $('view-text');
  const bright = $('bright');
  const errorLine = $('error');
  const how = $('how');
  const howToPlay = how.innerHTML;

  let image = null;  // the canvas's pixels as the game keeps them, over the module's memory
  let ready = false;
  let wakeGame = null;  // ends the game's wait for input, while it waits
  let gameOver = false;
  let failed = false;
  let waitingFor = null;  // what the game waits for: 'key', 'line' or 'last-key'
  let prescale = [1, 1];
  const history = [];
  let historyAt = 0;

  // Settings the player chose; nothing is stored until they choose.
  function stored(key) {
    try { return localStorage.getItem(key); } catch { return null; }
  }
  function store(key, value) {
    try { localStorage.setItem(key, value); } catch { /* private mode: for this visit only */ }
  }

  const media = (query) => window.matchMedia(query);
  const wantsContrast = [media('(prefers-contrast: more)'), media('(forced-colors: active)')];
  const reducedMotion = media('(prefers-reduced-motion: reduce)');

  function textView() {
    return document.body.classList.contains('text-view');
  }

  // The place the player types into: the text view's line, or the field behind the screen.
  function field() {
    return textView() ? line : keys;
  }

  function takeKeyboard() {
    if (gameOver || failed) return;
    field().focus({ preventScroll: true });
  }

  // The screen in the largest 4:3 area of the stage, in device pixels, placed as the window
  // places its picture: a whole-number prescale, then smoothed to the final size.
  function fit() {
    if (!ready || textView()) return;
    const ratio = window.devicePixelRatio || 1;
    const at = callGame('ashwicket_fit_picture', Math.round(stage.clientWidth * ratio),
                        Math.round(stage.clientHeight * ratio));
    const [, , width, height, prescaleX, prescaleY] = new Int32Array(Module.HEAP32.buffer, at, 6);
    // A stage too small for anything still shows a speck of the screen, never nothing.
    canvas.style.width = `${Math.max(width, 4) / ratio}px`;
    canvas.style.height = `${Math.max(height, 3) / ratio}px`;
    if (canvas.width !== kWidth * prescaleX || canvas.height !== kHeight * prescaleY) {
      canvas.width = kWidth * prescaleX;
      canvas.height = kHeight * prescaleY;
      prescale = [prescaleX, prescaleY];
      copyToScreen(0, 0, kWidth, kHeight);
    }
  }

  function copyToScreen(x, y, width, height) {
    const [sx, sy] = prescale;
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, x, y, width, height, x * sx, y * sy, width * sx, height * sy);
  }

  function setView(view, chosen) {
    document.body.classList.toggle('text-view', view === 'text');
    document.body.classList.toggle('screen-view', view !== 'text');
    viewScreen.setAttribute('aria-pressed', String(view !== 'text'));
    viewText.setAttribute('aria-pressed', String(view === 'text'));
    // The log is a stop on the way through the page only where it can be seen and scrolled.
    log.tabIndex = view === 'text' ? 0 : -1;
    if (chosen) store(kViewKey, view);
    fit();
    // The screen is not drawn while the text view hides it: it catches up here.
    if (ready && view !== 'text') copyToScreen(0, 0, kWidth, kHeight);
    log.scrollTop = log.scrollHeight;
  }

  function setBright(on, chosen) {
    bright.checked = on;
    document.body.classList.toggle('bright', on);
    if (chosen) store(kBrightKey, on ? 'on' : 'off');
    if (ready) callGame('ashwicket_set_bright', on ? 1 : 0);
  }

  function brightByDefault() {
    const choice = stored(kBrightKey);
    if (choice !== null) return choice === 'on';
    return wantsContrast.some((query) => query.matches);
  }

  const encoder = new TextEncoder();
  // Calls one of the game's functions and gives its answer at once. (The runtime's ccall
  // answers with a promise whenever the game is asleep, which is nearly always, and a promise
  // reads as "yes": every key would be kept from the browser, Tab and F5 too.) Strings go over
  // as UTF-8 in memory of their own for the call.
  function callGame(name, ...args) {
    const strings = [];
    const values = args.map((arg) => {
      if (typeof arg !== 'string') return arg;
      const bytes = encoder.encode(arg);
      const at = Module._malloc(bytes.length + 1);
      Module.HEAPU8.set(bytes, at);
      Module.HEAPU8[at + bytes.length] = 0;
      strings.push(at);
      return at;
    });
    try {
      return Module[`_${name}`](...values);
    } finally {
      for (const at of strings) Module._free(at);
    }
  }

  function wake() {
    if (wakeGame) wakeGame();
  }

  function modifiers(event) {
    return (event.ctrlKey ? kCtrl : 0) | (event.altKey ? kAlt : 0) | (event.metaKey ? kMeta : 0) |
        (event.getModifierState && event.getModifierState('AltGraph') ? kAltGraph : 0);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // Keys the browser must never act on while the page is loading or the game is over.
  const kQuietKeys = new Set(['Backspace', ' ', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
                              'PageUp', 'PageDown', 'Home', 'End']);

  // Keys go to the game from wherever the focus is, except where the page's own controls and
  // the text view's line need them.
  function ownedByPage(target) {
    return target instanceof HTMLButtonElement || target === bright || target === line;
  }

  function onKeyDown(event) {
    if (event.altKey && !event.ctrlKey && event.key === 'Enter') {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (ownedByPage(event.target)) return;
    // Composed text and the phone keyboards' keys arrive through the text field instead.
    if (event.isComposing || event.key === 'Process' || event.key === 'Unidentified') return;
    if (!ready || gameOver) {
      if (kQuietKeys.has(event.key) && !event.ctrlKey && !event.altKey) event.preventDefault();
      return;
    }
    const chars = Array.from(event.key);
    const single = chars.length === 1;
    const keep = callGame('ashwicket_key_down', single ? '' : event.key,
                          single ? event.key.codePointAt(0) : 0, modifiers(event), event.code || event.key);
    if (keep) event.preventDefault();
    wake();
  }

  function onKeyUp(event) {
    if (!ready) return;
    callGame('ashwicket_key_up', event.code || event.key);
    wake();
  }

  function sendText(text) {
    for (const ch of text) callGame('ashwicket_text', ch.codePointAt(0));
  }

  function sendTap(name) {
    callGame('ashwicket_key_tap', name);
  }

  // Text typed into the hidden field without key events of its own: on-screen keyboards, input
  // methods, dictation.
  function onInput(event) {
    if (event.isComposing) return;
    if (ready && !gameOver) {
      if (event.inputType === 'deleteContentBackward') {
        sendTap('Backspace');
      } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        sendTap('Enter');
      } else {
        sendText(event.data || '');
      }
      wake();
    }
    keys.value = '';
  }

  // An input method's text is done when its composition ends.
  function onCompositionEnd(event) {
    onInput({ isComposing: false, inputType: 'insertText', data: event.data });
  }

  function addLine(text, className) {
    const paragraph = document.createElement('p');
    paragraph.textContent = text;
    if (className) {
      paragraph.className = className;
      // What the player typed is theirs: the live region does not read it back to them.
      paragraph.setAttribute('aria-hidden', 'true');
    }
    const atBottom = log.scrollHeight - log.scrollTop - log.clientHeight < 40;
    log.append(paragraph);
    while (log.childElementCount > kLogLines) log.firstElementChild.remove();
    if (atBottom || className) log.scrollTop = log.scrollHeight;
  }

  // The text view's line: at the prompt a whole command, on a page Enter turns it.
  function onLineSubmit(event) {
    event.preventDefault();
    if (!ready || gameOver) return;
    const command = line.value;
    line.value = '';
    if (waitingFor === 'line') {
      // The prompt the log showed becomes the command as typed.
      if (log.lastElementChild?.textContent.trim() === '>') log.lastElementChild.remove();
      addLine(`> ${command}`, 'command');
      if (command.trim() !== '' && history[history.length - 1] !== command) {
        history.push(command);
        if (history.length > kHistory) history.shift();
      }
      historyAt = history.length;
      sendText(command);
    }
    sendTap('Enter');
    wake();
  }

  function onLineKeyDown(event) {
    if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
    if (event.altKey || event.ctrlKey || event.metaKey || history.length === 0) return;
    event.preventDefault();
    historyAt = Math.max(0, Math.min(history.length, historyAt + (event.key === 'ArrowUp' ? -1 : 1)));
    line.value = historyAt < history.length ? history[historyAt] : '';
  }

  // On a phone the on-screen keyboard covers the bottom of the layout viewport: the page is
  // made as tall as what stays visible, so the input line sits just above the keyboard.
  function followVisualViewport() {
    const visible = window.visualViewport;
    if (!visible) return;
    document.documentElement.style.setProperty('--visible-height', `${visible.height}px`);
    if (textView() && document.activeElement === line) {
      window.scrollTo(0, 0);
      log.scrollTop = log.scrollHeight;
    }
  }

  // Which part of the page a press lands in decides where the focus goes.
  function onPointerDown(event) {
    if (stage.contains(event.target)) {
      // Focus would move to the canvas's parent on the press; keep it in the field.
      event.preventDefault();
      takeKeyboard();
    }
  }

  // A tap anywhere in the text view's log brings up the keyboard, unless it selected text.
  function onLogClick() {
    if (String(window.getSelection() || '') === '') takeKeyboard();
  }

  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('keyup', onKeyUp, true);
  window.addEventListener('blur', () => {
    if (ready) callGame('ashwicket_keys_lost');
  });
  // The stage's size in device pixels: it changes with the window, full screen, the bar's
  // wrapping, and browser zoom (which may change the pixel ratio alone).
  const stageWatch = new ResizeObserver(fit);
  try {
    stageWatch.observe(stage, { box: 'device-pixel-content-box' });
  } catch {
    stageWatch.observe(stage);
    window.addEventListener('resize', fit);
  }
  window.visualViewport?.addEventListener('resize', followVisualViewport);
  document.addEventListener('pointerdown', onPointerDown);
  // Some phones bring up their keyboard only for a focus given on the click itself.
  stage.addEventListener('click', takeKeyboard);
  log.addEventListener('click', onLogClick);
  keys.addEventListener('input', onInput);
  keys.addEventListener('compositionend', onCompositionEnd);
  lineForm.addEventListener('submit', onLineSubmit);
  line.addEventListener('keydown', onLineKeyDown);
  // A control worked with the mouse or a finger hands the keyboard back to the game; one
  // reached by Tab keeps the focus, for the next Tab.
  let byPointer = false;
  document.addEventListener('pointerdown', () => { byPointer = true; }, true);
  document.addEventListener('keydown', () => { byPointer = false; }, true);
  const thenBackToGame = (act) => () => {
    act();
    if (byPointer) takeKeyboard();
  };
  fullscreen.addEventListener('click', thenBackToGame(toggleFullscreen));
  viewScreen.addEventListener('click', thenBackToGame(() => setView('screen', true)));
  viewText.addEventListener('click', thenBackToGame(() => setView('text', true)));
  bright.addEventListener('change', thenBackToGame(() => setBright(bright.checked, true)));
  for (const query of wantsContrast) {
    query.addEventListener('change', () => setBright(brightByDefault(), false));
  }
  reducedMotion.addEventListener('change', () => {
    if (ready) callGame('ashwicket_set_reduced_motion', reducedMotion.matches ? 1 : 0);
  });

  const chosenView = stored(kViewKey);
  setView(chosenView ?? (window.innerWidth < kNarrow_px ? 'text' : 'screen'), false);
  setBright(brightByDefault(), false);
  takeKeyboard();

  // The raw value in the address, decoded as written: "+" stays "+" (URLSearchParams would make
  // it a space), and a malformed escape is kept as it was typed.
  function parameter(name) {
    const decode = (text) => {
      try { return decodeURIComponent(text); } catch { return text; }
    };
    for (const part of window.location.search.slice(1).split('&')) {
      const at = part.indexOf('=');
      if (decode(at < 0 ? part : part.slice(0, at)) === name) return at < 0 ? '' : decode(part.slice(at + 1));
    }
    return null;
  }

  return {
    started() {
      ready = true;
      callGame('ashwicket_set_bright', bright.checked ? 1 : 0);
      callGame('ashwicket_set_reduced_motion', reducedMotion.matches ? 1 : 0);
      fit();
    },
    showPixels(heap, address, x, y, width, height) {
      if (!image || image.data.buffer !== heap.buffer || image.data.byteOffset !== address) {
        image = new ImageData(new Uint8ClampedArray(heap.buffer, address, kWidth * kHeight * 4),
                              kWidth, kHeight);
      }
      pictureContext.putImageData(image, 0, 0, x, y, width, height);
      if (!textView()) copyToScreen(x, y, width, height);
    },
    waitForInput(timeoutMs) {
      return new Promise((resolve) => {
        const timer = setTimeout(done, timeoutMs);
        function done() {
          clearTimeout(timer);
          wakeGame = null;
          resolve();
        }
        wakeGame = done;
      });
    },
    appendLog(text) {
      addLine(text);
    },
    waiting(what) {
      waitingFor = what;
      line.placeholder = what === 'line' ? 'Type a command, then Enter' : 'Press Enter to go on';
    },
    waitForPlayAgain() {
      gameOver = true;
      waitingFor = null;
      const over = 'The game is over. Play again starts a new one.';
      how.textContent = over;
      addLine(over);
      playAgain.hidden = false;
      playAgain.focus();
      // Only a press of Enter that starts while Play again has the focus counts: not the
      // release of the key that ended the game, nor a key held since (Space acts on its
      // release, and a held key repeats).
      let armed = false;
      const arm = (event) => { armed = event.key === 'Enter' && !event.repeat; };
      playAgain.addEventListener('keydown', arm);
      return new Promise((resolve) => {
        const choose = (event) => {
          if (event.detail === 0 && !armed) return;  // a click made by a key, not by a pointer
          playAgain.removeEventListener('click', choose);
          playAgain.removeEventListener('keydown', arm);
          playAgain.hidden = true;
          how.innerHTML = howToPlay;
          gameOver = false;
          takeKeyboard();
          resolve();
        };
        playAgain.addEventListener('click', choose);
      });
    },
    parameter,
    showError(text) {
      failed = true;
      errorLine.textContent = text;
      errorLine.hidden = false;
      how.textContent = 'No game can start: the message above says why.';
      keys.disabled = true;
      line.disabled = true;
    },
  };
})();

// Read by the game's script when it loads.
var Module = {
  onRuntimeInitialized: () => AshwicketPage.started(),
  onAbort: (what) => AshwicketPage.showError(`The game stopped: ${what}. Reload the page to start again.`),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
