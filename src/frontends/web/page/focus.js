// Where the keyboard is: the field the player types into (the text view's line, or the field
// behind the screen), the phone's on-screen keyboard and the visual viewport it leaves, and the
// focus after a control is used.
const Focus = (() => {
  const stage = $('stage');
  const log = $('log');
  const line = $('line');
  const keys = $('keys');

  const textView = () => document.body.classList.contains('text-view');
  const field = () => (textView() ? line : keys);

  function takeKeyboard() {
    if (page.gameOver || page.failed) return;
    field().focus({ preventScroll: true });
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
    if (textView() && String(window.getSelection() || '') === '') takeKeyboard();
  }

  // A control worked with the mouse or a finger hands the keyboard back to the game; one
  // reached by Tab keeps the focus, for the next Tab.
  let byPointer = false;
  document.addEventListener('pointerdown', () => { byPointer = true; }, true);
  document.addEventListener('keydown', () => { byPointer = false; }, true);
  const thenBackToGame = (act) => () => {
    act();
    if (byPointer) takeKeyboard();
  };

  window.visualViewport?.addEventListener('resize', followVisualViewport);
  document.addEventListener('pointerdown', onPointerDown);
  // Some phones bring up their keyboard only for a focus given on the click itself.
  stage.addEventListener('click', takeKeyboard);
  log.addEventListener('click', onLogClick);

  return { takeKeyboard, thenBackToGame };
})();
