// The page's life with the game: it starts when the game's module is ready, ends each game with
// Play again, and shows an error in place of the game when none can start or go on. Also the
// calls the game makes into the page (AshwicketPage), and the settings its module reads (Module).
const Lifecycle = (() => {
  const playAgain = $('play-again');
  const errorLine = $('error');
  const how = $('how');

  function waitForPlayAgain(words) {
    page.gameOver = true;
    how.textContent = words;
    TextView.gameOver(words);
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
        Settings.showHelp();
        page.gameOver = false;
        Focus.takeKeyboard();
        resolve();
      };
      playAgain.addEventListener('click', choose);
    });
  }

  function showError(text) {
    page.failed = true;
    errorLine.textContent = text;
    errorLine.hidden = false;
    how.textContent = 'No game can start: the message above says why.';
    Keyboard.disable();
    TextView.disable();
  }

  // The game's module runs, and says the size of its picture.
  function started(pictureWidth, pictureHeight) {
    Screen.setPicture(pictureWidth, pictureHeight);
    page.ready = true;
    Settings.tellGame();
    Screen.fit();
  }

  Settings.start();
  Focus.takeKeyboard();

  return { waitForPlayAgain, showError, started };
})();

// The game's calls into the page (src/frontends/web/page_bridge.cpp).
const AshwicketPage = {
  started: Lifecycle.started,
  showPixels: Screen.showPixels,
  placePicture: Screen.place,
  waitForInput: Game.waitForInput,
  logUpdate: (text, cue) => TextView.addUpdate(text.split('\n').filter((p) => p !== ''), cue),
  logCommand: TextView.addCommand,
  waiting: TextView.waiting,
  waitForPlayAgain: Lifecycle.waitForPlayAgain,
  parameter: Options.parameter,
  showError: Lifecycle.showError,
};

// Read by the game's script when it loads.
var Module = {
  onAbort: (what) => Lifecycle.showError(`The game stopped: ${what}. Reload the page to start again.`),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
