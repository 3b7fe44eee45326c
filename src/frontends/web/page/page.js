// The page around the game: draws the pixels the game sends, scales the canvas, hands the
// keyboard to the game, keeps the screen reader's log and offers "Play again". The game itself
// (the script after this one) calls in through AshwicketPage.
'use strict';

const AshwicketPage = (() => {
  const kWidth = 640;
  const kHeight = 400;
  const kLogLines = 500;  // older lines leave the log; a reader has long passed them
  const kCtrl = 1, kAlt = 2, kMeta = 4, kAltGraph = 8;

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  // Desynchronized: the countdown changes the canvas thirty times a second, and going past the
  // compositor's frame for each change costs the page more than anything the game itself does.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const keys = document.getElementById('keys');
  const log = document.getElementById('log');
  const playAgain = document.getElementById('play-again');
  const fullscreen = document.getElementById('fullscreen');
  const errorLine = document.getElementById('error');
  const how = document.getElementById('how');
  const howToPlay = how.innerHTML;

  let image = null;  // the canvas's pixels as the game keeps them, over the module's memory
  let ready = false;
  let wakeGame = null;  // ends the game's wait for input, while it waits
  let gameOver = false;

  // The largest whole number of device pixels per screen pixel that fits; below one, the
  // screen shrinks to fit rather than being cut off.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(stage.clientWidth * ratio / kWidth, stage.clientHeight * ratio / kHeight);
    const scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = `${kWidth * scale / ratio}px`;
    canvas.style.height = `${kHeight * scale / ratio}px`;
  }

  // Keys reach the page wherever its focus is. A touch screen needs the text field focused for
  // its keyboard to come up; elsewhere the canvas takes the focus, so that no hidden caret
  // blinks (and wakes the page) all the time.
  let touch = false;  // the last press came from a finger or a pen
  function takeKeyboard() {
    if (gameOver) return;
    (touch ? keys : canvas).focus({ preventScroll: true });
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

  function onKeyDown(event) {
    if (event.target instanceof HTMLButtonElement && !event.target.hidden) return;
    if (event.altKey && !event.ctrlKey && event.key === 'Enter') {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    // Composed text and the phone keyboards' keys arrive through the text field instead.
    if (event.isComposing || event.key === 'Process' || event.key === 'Unidentified') return;
    if (!ready || gameOver) {
      if (kQuietKeys.has(event.key) && !event.ctrlKey && !event.altKey) event.preventDefault();
      return;
    }
    const chars = Array.from(event.key);
    const single = chars.length === 1;
    const keep = Module.ccall('ashwicket_key_down', 'number',
                              ['string', 'number', 'number', 'string'],
                              [single ? '' : event.key, single ? event.key.codePointAt(0) : 0,
                               modifiers(event), event.code || event.key]);
    if (keep) event.preventDefault();
    wake();
  }

  function onKeyUp(event) {
    if (!ready) return;
    Module.ccall('ashwicket_key_up', null, ['string'], [event.code || event.key]);
    wake();
  }

  // Text typed into the hidden field without key events of its own: on-screen keyboards, input
  // methods, dictation.
  function onInput(event) {
    if (event.isComposing) return;
    if (ready && !gameOver) {
      if (event.inputType === 'deleteContentBackward') {
        Module.ccall('ashwicket_key_tap', null, ['string'], ['Backspace']);
      } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        Module.ccall('ashwicket_key_tap', null, ['string'], ['Enter']);
      } else {
        for (const ch of event.data || '') Module.ccall('ashwicket_text', null, ['number'], [ch.codePointAt(0)]);
      }
      wake();
    }
    keys.value = '';
  }

  // An input method's text is done when its composition ends.
  function onCompositionEnd(event) {
    onInput({ isComposing: false, inputType: 'insertText', data: event.data });
  }

  function onBlur() {
    if (ready) Module.ccall('ashwicket_keys_lost', null, [], []);
  }

  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('keyup', onKeyUp, true);
  window.addEventListener('blur', onBlur);
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  document.addEventListener('pointerdown', (event) => {
    touch = event.pointerType === 'touch' || event.pointerType === 'pen';
    if (event.target instanceof HTMLButtonElement) return;
    // Focus would move on the press; keep it where the page puts it.
    event.preventDefault();
    takeKeyboard();
  });
  // Some phones bring up their keyboard only for a focus given on the click itself.
  document.addEventListener('click', (event) => {
    if (!(event.target instanceof HTMLButtonElement)) takeKeyboard();
  });
  keys.addEventListener('input', onInput);
  keys.addEventListener('compositionend', onCompositionEnd);
  fullscreen.addEventListener('click', () => {
    toggleFullscreen();
    takeKeyboard();
  });
  fit();
  takeKeyboard();

  return {
    started() {
      ready = true;
    },
    showPixels(heap, address, x, y, width, height) {
      if (!image || image.data.buffer !== heap.buffer || image.data.byteOffset !== address) {
        image = new ImageData(new Uint8ClampedArray(heap.buffer, address, kWidth * kHeight * 4),
                              kWidth, kHeight);
      }
      context.putImageData(image, 0, 0, x, y, width, height);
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
      const line = document.createElement('p');
      line.textContent = text;
      log.append(line);
      while (log.childElementCount > kLogLines) log.firstElementChild.remove();
    },
    waitForPlayAgain() {
      gameOver = true;
      // The screen still says "Press any key to continue" as the game left it; no key does
      // anything now.
      how.textContent = 'The game is over. Play again starts a new one.';
      playAgain.hidden = false;
      playAgain.focus();
      return new Promise((resolve) => {
        playAgain.addEventListener('click', () => {
          playAgain.hidden = true;
          how.innerHTML = howToPlay;
          gameOver = false;
          takeKeyboard();
          resolve();
        }, { once: true });
      });
    },
    parameter(name) {
      return new URLSearchParams(window.location.search).get(name);
    },
    showError(text) {
      errorLine.textContent = text;
      errorLine.hidden = false;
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
