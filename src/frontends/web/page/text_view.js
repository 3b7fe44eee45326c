// The log and the text view's field. The log is what a screen reader speaks, in both views: each
// update of the game's text (a page, a turn, an announcement) is added as one paragraph, built
// first, so it is spoken whole and in written order. The field sends the game whole lines; what
// the game took is written back above its answer for reading back later, but into a place the
// live region does not announce, so a turn speaks only its answer.
const TextView = (() => {
  const kUpdates = 300;  // older updates leave the log; a reader has long passed them
  const kHistory = 100;
  const log = $('log');
  const lineForm = $('line-form');
  const line = $('line');
  const keys = $('keys');
  const history = [];
  let historyAt = 0;
  // The empty paragraph at the end of the log that the next command is written into. It is in
  // the log before anything is typed, and out of the live region (aria-live="off"): filling it
  // is not announced, and adding it empty says nothing.
  let slot = null;

  const textView = () => document.body.classList.contains('text-view');

  // What the game waits for, in each view's words: the fields' descriptions (what a screen
  // reader says on coming back to a field), and the cue after a page.
  const kHints = {
    text: { line: 'Type a command, then Enter', key: 'Press Enter to go on' },
    screen: { line: 'Type a command, then Enter', key: 'Press any key to go on' },
  };
  // What the game may wait for, by the names it sends (page_bridge.cpp), and the hint of each.
  const kWaits = { key: 'key', line: 'line', 'last-key': 'key' };
  const hint = (view, what) => kHints[view][kWaits[what]];
  // The text view's line shows what to do only at the prompt: at a page the log's last line
  // says it, just above. Short, to be whole in the line on a phone.
  const kPlaceholder = 'Type a command';
  // What the screen view's field does: its name is short, so that a braille display has room
  // for what is typed after it.
  const kKeysDo = 'The screen shows what you type.';

  function atBottom() {
    return log.scrollHeight - log.scrollTop - log.clientHeight < 40;
  }

  // New text goes above the empty slot, which stays where it is: moved, it would be a change
  // in the live region.
  function append(element) {
    const follow = atBottom();
    if (slot?.isConnected && slot === log.lastElementChild && element !== slot) {
      log.insertBefore(element, slot);
    } else {
      log.append(element);
    }
    while (log.childElementCount > kUpdates) log.firstElementChild.remove();
    if (follow) log.scrollTop = log.scrollHeight;
  }

  function placeSlot() {
    if (slot?.isConnected && slot === log.lastElementChild) return;
    slot?.remove();
    if (page.waitingFor === null) {
      slot = null;
      return;
    }
    slot = document.createElement('p');
    slot.className = 'command';
    slot.setAttribute('aria-live', 'off');
    append(slot);
  }

  // The cues the game may end an update with, by the names it sends (page_bridge.cpp): "none";
  // "page", in both views (the page does not say it waits); "text-view", in the text view only
  // (the page's last paragraph is its own line asking for any key, but there only Enter goes
  // on, so the view's cue stands in that line's place, and a page ends with one cue).
  const kCues = { none: () => false, page: () => true, 'text-view': () => textView() };

  // One update: its paragraphs, and the cue after a page worded for the view the player is in.
  // The update is one paragraph of the accessibility tree, its paragraphs kept apart by line
  // breaks: added as elements of their own, each is announced on its own, and a screen reader
  // speaks them in whatever order the events come. Its text is shown even with a cue the page
  // does not know.
  function addUpdate(paragraphs, cue) {
    const cued = knownName(kCues, cue, 'cue') && kCues[cue]();
    const shown = cue === 'text-view' && cued ? paragraphs.slice(0, -1) : paragraphs;
    const update = document.createElement('p');
    update.className = 'update';
    const add = (text) => update.append(...(update.childNodes.length > 0 ? [document.createElement('br')] : []), text);
    for (const text of shown) add(text);
    if (cued) {
      const words = document.createElement('span');
      words.className = 'cue';
      words.textContent = `${hint(textView() ? 'text' : 'screen', 'key')}.`;
      add(words);
    }
    if (update.childNodes.length === 0) return;
    append(update);
    placeSlot();
  }

  // The command the game took, under the update it answered; the prompt sign is for the eye
  // only. The game says it the moment it takes the command, also one typed on a page.
  function addCommand(command) {
    placeSlot();
    if (!slot) return;
    const sign = document.createElement('span');
    sign.setAttribute('aria-hidden', 'true');
    sign.textContent = '> ';
    slot.append(sign, command);
    slot = null;
    log.scrollTop = log.scrollHeight;
  }

  // The placeholder follows the wait at once. The description is what a screen reader says
  // when the player comes back to the field; changed while the field has the focus it would be
  // read out at once, ahead of the page it belongs to and again after it (the log's cue says
  // it there, in order): the focused field's description catches up when it loses the focus.
  // The page loads with the focus in a field that says nothing of the wait yet: the story's
  // page ends with its cue, and a listener hears it once, after the story.
  function setHints() {
    if (page.waitingFor === null) return;
    line.placeholder = page.waitingFor === 'line' ? kPlaceholder : '';
    for (const [field, view] of [[line, 'text'], [keys, 'screen']]) {
      const words = `${hint(view, page.waitingFor)}.`;
      if (field !== document.activeElement) describe(field, field === keys ? `${words} ${kKeysDo}` : words);
    }
  }

  function describe(field, words) {
    if (field.getAttribute('aria-description') !== words) field.setAttribute('aria-description', words);
  }

  function waiting(what) {
    if (!knownName(kWaits, what, 'wait')) return;
    page.waitingFor = what;
    setHints();
    placeSlot();
  }

  // Enter sends the field's line, whatever the game waits for: at the prompt it is the command;
  // on a page it turns the page, and a command in it runs after the page.
  function onSubmit(event) {
    event.preventDefault();
    if (!page.ready || page.gameOver) return;
    const command = line.value;
    line.value = '';
    if (command.trim() !== '') {
      if (history[history.length - 1] !== command) {
        history.push(command);
        if (history.length > kHistory) history.shift();
      }
    }
    historyAt = history.length;
    Game.call('ashwicket_line', command);
    Game.wake();
  }

  function onKeyDown(event) {
    if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
    if (event.altKey || event.ctrlKey || event.metaKey || history.length === 0) return;
    event.preventDefault();
    historyAt = Math.max(0, Math.min(history.length, historyAt + (event.key === 'ArrowUp' ? -1 : 1)));
    line.value = historyAt < history.length ? history[historyAt] : '';
  }

  function gameOver(words) {
    page.waitingFor = null;
    placeSlot();
    addUpdate([words], 'none');
  }

  function disable() {
    line.disabled = true;
  }

  lineForm.addEventListener('submit', onSubmit);
  for (const field of [line, keys]) field.addEventListener('blur', setHints);
  line.addEventListener('keydown', onKeyDown);

  return { addUpdate, addCommand, waiting, gameOver, disable };
})();
