// The screen view's canvas: the game's pixels kept at one to one, and shown scaled to fit the
// stage the way the window front-end places its picture.
const Screen = (() => {
  // The picture's size in pixels, as the game tells it when it starts.
  let pictureWidth = 0;
  let pictureHeight = 0;
  const stage = $('stage');
  const canvas = $('screen');
  const picture = $('picture');  // the game's pixels at one to one; the canvas shows them scaled
  const pictureContext = picture.getContext('2d', { alpha: false, willReadFrequently: true });
  // Desynchronized: the countdown changes the canvas thirty times a second, and going past the
  // compositor's frame for each change costs the page more than anything the game itself does.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  let image = null;  // the canvas's pixels as the game keeps them, over the module's memory
  let prescale = [1, 1];

  const shown = () => !document.body.classList.contains('text-view');

  function copy(x, y, width, height) {
    const [sx, sy] = prescale;
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, x, y, width, height, x * sx, y * sy, width * sx, height * sy);
  }

  // The stage's room for the picture: inside its padding, which is kept for the focus ring.
  function room() {
    const style = getComputedStyle(stage);
    const across = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const down = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
    return [Math.max(stage.clientWidth - across, 0), Math.max(stage.clientHeight - down, 0)];
  }

  // The screen in the largest 4:3 area of the stage, in device pixels, placed as the window
  // places its picture: a whole-number prescale, then smoothed to the final size. The game
  // works the fit out, and answers at once with place().
  function fit() {
    if (!page.ready || !shown()) return;
    const ratio = window.devicePixelRatio || 1;
    const [width, height] = room();
    Game.call('ashwicket_fit_picture', Math.round(width * ratio), Math.round(height * ratio));
  }

  // The fit, by name: the picture's place in the stage (x, y, width, height, in device pixels)
  // and its whole-number prescale in each direction. The canvas is centred by the page's style,
  // so x and y go unused.
  function place({ width: shownWidth, height: shownHeight, prescaleX, prescaleY }) {
    if (![shownWidth, shownHeight, prescaleX, prescaleY].every(Number.isInteger)) {
      console.error('The game\'s picture fit lacks a width, a height or a prescale: the page and the game have come apart.');
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    // A stage too small for anything still shows a speck of the screen, never nothing.
    canvas.style.width = `${Math.max(shownWidth, 4) / ratio}px`;
    canvas.style.height = `${Math.max(shownHeight, 3) / ratio}px`;
    if (canvas.width !== pictureWidth * prescaleX || canvas.height !== pictureHeight * prescaleY) {
      canvas.width = pictureWidth * prescaleX;
      canvas.height = pictureHeight * prescaleY;
      prescale = [prescaleX, prescaleY];
      copy(0, 0, pictureWidth, pictureHeight);
    }
  }

  // The screen is not drawn while the text view hides it: it catches up here.
  function catchUp() {
    fit();
    if (page.ready && shown()) copy(0, 0, pictureWidth, pictureHeight);
  }

  function setPicture(width, height) {
    pictureWidth = width;
    pictureHeight = height;
    picture.width = width;
    picture.height = height;
  }

  function showPixels(heap, address, x, y, width, height) {
    if (!image || image.data.buffer !== heap.buffer || image.data.byteOffset !== address) {
      image = new ImageData(new Uint8ClampedArray(heap.buffer, address, pictureWidth * pictureHeight * 4),
                            pictureWidth, pictureHeight);
    }
    pictureContext.putImageData(image, 0, 0, x, y, width, height);
    if (shown()) copy(x, y, width, height);
  }

  // The stage's size in device pixels: it changes with the window, full screen, the bar's
  // wrapping, and browser zoom (which may change the pixel ratio alone).
  const stageWatch = new ResizeObserver(fit);
  try {
    stageWatch.observe(stage, { box: 'device-pixel-content-box' });
  } catch {
    stageWatch.observe(stage);
    window.addEventListener('resize', fit);
  }

  return { fit, place, catchUp, setPicture, showPixels };
})();
