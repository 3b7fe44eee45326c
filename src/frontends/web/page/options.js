// The page's address options (?time-limit=), read as the player wrote them. The page scripts
// are joined in this order into one script by the build (assemble_page.cmake); this first one
// holds what they all share.
'use strict';

const $ = (id) => document.getElementById(id);

// What the game is doing, as the page's handlers need to know it.
const page = {
  ready: false,       // the game's module has started
  gameOver: false,    // between a game's end and Play again
  failed: false,      // no game can start or go on
  waitingFor: null,   // what the game waits for: a name in TextView's kWaits
};

// Whether `name`, sent by the game, is one of the names `table` holds. One it does not is a
// page and a game that have come apart: said on the console as an error (the page's tests
// fail on it), and left unused.
function knownName(table, name, what) {
  if (Object.hasOwn(table, name)) return true;
  console.error(`The game sent the ${what} "${name}", which the page does not know.`);
  return false;
}

const Options = (() => {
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
  return { parameter };
})();
