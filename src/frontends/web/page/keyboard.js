// The screen view's keyboard: key events and text typed into the field behind the screen go to
// the game as keys, from wherever the focus is, except where the page's own controls and the
// text view's line need them; Alt+Enter is full screen everywhere.
const Keyboard = (() => {
  const keys = $('keys');
  const line = $('line');
  const bright = $('bright');
  const fullscreen = $('fullscreen');

  // Ctrl, Alt, Meta and AltGr, one flag each: the game makes its own bits of them.
  function modifiers(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return [event.ctrlKey, event.altKey, event.metaKey, altGraph].map((down) => (down ? 1 : 0));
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
    if (!page.ready || page.gameOver) {
      if (kQuietKeys.has(event.key) && !event.ctrlKey && !event.altKey) event.preventDefault();
      return;
    }
    const chars = Array.from(event.key);
    const single = chars.length === 1;
    const keep = Game.call('ashwicket_key_down', single ? '' : event.key,
                           single ? event.key.codePointAt(0) : 0, ...modifiers(event), event.code || event.key);
    if (keep) event.preventDefault();
    Game.wake();
  }

  function onKeyUp(event) {
    if (!page.ready) return;
    Game.call('ashwicket_key_up', event.code || event.key);
    Game.wake();
  }

  // Text typed into the hidden field without key events of its own: on-screen keyboards, input
  // methods, dictation.
  function onInput(event) {
    if (event.isComposing) return;
    if (page.ready && !page.gameOver) {
      if (event.inputType === 'deleteContentBackward') {
        Game.call('ashwicket_key_tap', 'Backspace');
      } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        Game.call('ashwicket_key_tap', 'Enter');
      } else {
        for (const ch of event.data || '') Game.call('ashwicket_text', ch.codePointAt(0));
      }
      Game.wake();
    }
    keys.value = '';
  }

  // An input method's text is done when its composition ends.
  function onCompositionEnd(event) {
    onInput({ isComposing: false, inputType: 'insertText', data: event.data });
  }

  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('keyup', onKeyUp, true);
  window.addEventListener('blur', () => {
    if (page.ready) Game.call('ashwicket_keys_lost');
  });
  keys.addEventListener('input', onInput);
  keys.addEventListener('compositionend', onCompositionEnd);
  fullscreen.addEventListener('click', Focus.thenBackToGame(toggleFullscreen));

  return { disable: () => { keys.disabled = true; } };
})();
