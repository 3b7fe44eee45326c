// The player's settings: the view (the drawn screen or the text), brighter text, and the help
// line that fits the device. Nothing is stored until the player chooses.
const Settings = (() => {
  // The drawn screen is the first view only where its rows are at least this tall: smaller,
  // the text is hard to read, and the text view reads better.
  const kLeastRow_px = 16;
  const kRows = 25;
  const kViewKey = 'ashwicket.view';
  const kBrightKey = 'ashwicket.bright';
  const log = $('log');
  const viewScreen = $('view-screen');
  const viewText = $('view-text');
  const bright = $('bright');
  const how = $('how');

  function stored(key) {
    try { return localStorage.getItem(key); } catch { return null; }
  }
  function store(key, value) {
    try { localStorage.setItem(key, value); } catch { /* private mode: for this visit only */ }
  }

  const media = (query) => window.matchMedia(query);
  const wantsContrast = [media('(prefers-contrast: more)'), media('(forced-colors: active)')];
  const reducedMotion = media('(prefers-reduced-motion: reduce)');
  // A touch screen without a keyboard's Tab or a mouse: the help line leaves those keys out.
  const touchOnly = media('(any-pointer: coarse) and (not (any-pointer: fine))');

  // The log stays in the page in both views (visually hidden in the screen view), so switching
  // only changes how it looks: nothing is added, and a screen reader reads nothing again.
  function setView(view, chosen) {
    document.body.classList.toggle('text-view', view === 'text');
    document.body.classList.toggle('screen-view', view !== 'text');
    viewScreen.setAttribute('aria-pressed', String(view !== 'text'));
    viewText.setAttribute('aria-pressed', String(view === 'text'));
    // The log is a stop on the way through the page only where it can be seen and scrolled.
    log.tabIndex = view === 'text' ? 0 : -1;
    if (chosen) store(kViewKey, view);
    Screen.catchUp();
    log.scrollTop = log.scrollHeight;
  }

  function setBright(on, chosen) {
    bright.checked = on;
    document.body.classList.toggle('bright', on);
    if (chosen) store(kBrightKey, on ? 'on' : 'off');
    if (page.ready) Game.call('ashwicket_set_bright', on ? 1 : 0);
  }

  function brightByDefault() {
    const choice = stored(kBrightKey);
    if (choice !== null) return choice === 'on';
    return wantsContrast.some((query) => query.matches);
  }

  function showHelp() {
    how.replaceChildren();
    const kbd = (text) => Object.assign(document.createElement('kbd'), { textContent: text });
    how.append('Type a command, then Enter; ', kbd('HELP'), ' lists them.');
    if (!touchOnly.matches) {
      how.append(' ', kbd('Tab'), ': the buttons. ', kbd('Alt+Enter'), ': full screen.');
    }
  }

  // The view a first visit opens in: the text view on a touch screen (its keyboard comes up
  // over the lower half of the screen), and where the drawn screen's rows would be small.
  // The page starts laid out in the screen view, whose canvas has its final size from the
  // first layout.
  function fittingView() {
    if (touchOnly.matches) return 'text';
    return $('screen').getBoundingClientRect().height / kRows >= kLeastRow_px ? 'screen' : 'text';
  }

  function start() {
    setView(stored(kViewKey) ?? fittingView(), false);
    setBright(brightByDefault(), false);
    showHelp();
  }

  // The game's side of the settings, once it runs.
  function tellGame() {
    Game.call('ashwicket_set_bright', bright.checked ? 1 : 0);
    Game.call('ashwicket_set_reduced_motion', reducedMotion.matches ? 1 : 0);
  }

  // A view chosen is a view to play in: the keyboard goes to where the player types in it,
  // however the button was pressed (left on the button, the next letters typed would be a
  // screen reader's navigation keys, and the command lost).
  const choose = (view) => () => {
    setView(view, true);
    Focus.takeKeyboard();
  };
  viewScreen.addEventListener('click', choose('screen'));
  viewText.addEventListener('click', choose('text'));
  bright.addEventListener('change', Focus.thenBackToGame(() => setBright(bright.checked, true)));
  for (const query of wantsContrast) {
    query.addEventListener('change', () => setBright(brightByDefault(), false));
  }
  reducedMotion.addEventListener('change', () => {
    if (page.ready) Game.call('ashwicket_set_reduced_motion', reducedMotion.matches ? 1 : 0);
  });
  touchOnly.addEventListener('change', () => {
    if (!page.gameOver && !page.failed) showHelp();
  });

  return { start, tellGame, showHelp };
})();
