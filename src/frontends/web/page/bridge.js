// The bridge to the game's module: calls into its exported functions, and the sleep the game
// waits in for the player's input (woken by any key or line the page hands over).
const Game = (() => {
  const encoder = new TextEncoder();
  let wakeGame = null;  // ends the game's wait for input, while it waits

  // Calls one of the game's functions and gives its answer at once. (The runtime's ccall
  // answers with a promise whenever the game is asleep, which is nearly always, and a promise
  // reads as "yes": every key would be kept from the browser, Tab and F5 too.) Strings go over
  // as UTF-8 in memory of their own for the call.
  function call(name, ...args) {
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

  function waitForInput(timeoutMs) {
    return new Promise((resolve) => {
      const timer = setTimeout(done, timeoutMs);
      function done() {
        clearTimeout(timer);
        wakeGame = null;
        resolve();
      }
      wakeGame = done;
    });
  }

  return { call, wake, waitForInput };
})();
