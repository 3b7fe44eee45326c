// The game kept in the page's storage, so that a reload, a closed tab or a tab the phone
// discarded in the background can be resumed. Its name begins with "ashwicket" and holds the
// page's address, so that two pages of one host (itch.io serves many games from one origin)
// keep their games apart. Storage that refuses (private browsing, a full quota, storage turned
// off) keeps nothing, and the game plays on.
const KeptStorage = (() => {
  const name = `ashwicket kept game ${location.origin}${location.pathname}`;

  function read() {
    try {
      return localStorage.getItem(name);
    } catch {
      return null;
    }
  }

  function write(text) {
    try {
      localStorage.setItem(name, text);
      return true;
    } catch {
      return false;
    }
  }

  function remove() {
    try {
      localStorage.removeItem(name);
    } catch {
      // Nothing kept that could be read either.
    }
  }

  // What could not be read stays, under a name of its own, and the game's name is free.
  function setAside(text) {
    try {
      localStorage.setItem(`${name} (unreadable)`, text);
    } catch {
      // Kept aside nowhere; it is not read again, since the game's name is freed below.
    }
    remove();
  }

  // The page is left or hidden (a tab the phone may discard while another app is in front):
  // the game as it stands now, with the time left at this moment, is kept at once.
  function keepNow() {
    if (page.ready && !page.failed) Game.call('ashwicket_keep_now');
  }
  addEventListener('pagehide', keepNow);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keepNow();
  });

  return { read, write, remove, setAside };
})();
