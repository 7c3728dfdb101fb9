// The page's side of the browser backend (web_backend.cpp), linked with --js-library:
// the canvas fitted in device pixels by the program's placement rule, keys queued while the
// program is suspended, and the waits that suspend it.
mergeInto(LibraryManager.library, {
  $tarpolinoPage__deps: ['$tarpolinoTouch'],
  $tarpolinoPage: {
    canvas: null,
    context: null,
    // For a sharp picture, the 640 x 480 frame on a canvas apart, which the shown one holds
    // enlarged by `scale` with no smoothing, and the browser filters that down to the picture's
    // size. At a whole factor the shown canvas holds the frame itself.
    apart: null,
    apartContext: null,
    scale: 1,
    sharp: false,
    // The program's RGBA frame, a view on its memory.
    image: null,
    // The frame's rectangle not yet drawn, as [left, top, right, bottom].
    dirty: null,
    pending: false,
    shown: 0,
    events: [],
    wake: null,
    rightAlt: false,
    // How late a timer has lately fired, in ms.
    timerLate: 0.5,
    // A key has reached the program: leaving the page asks first.
    typed: false,
    // Set by the page once the program has ended, when keys are the page's again.
    closed: false,

    queue: function(event) {
      const page = tarpolinoPage;
      page.typed = true;
      page.events.push(event);
      if (page.wake) {
        const wake = page.wake;
        page.wake = null;
        wake();
      }
    },
    // A key as a keyboard with no modifier held sends it.
    press: function(code, key) {
      tarpolinoPage.queue({ code: code, key: key, ctrl: false, leftAlt: false, altGraph: false,
                            alt: false, repeat: false });
    },

    // Browser shortcuts the game never uses stay the browser's: reload, zoom, find, the address
    // bar, tabs and windows, and whatever the system key does.
    forBrowser: function(e) {
      if (e.metaKey || e.key === "F5") {
        return true;
      }
      if (!e.ctrlKey || e.altKey) {
        return false;
      }
      const key = e.key.toLowerCase();
      return ["r", "f", "l", "w", "t", "n", "+", "-", "=", "0"].indexOf(key) >= 0 ||
             ["KeyR", "KeyF", "KeyL", "KeyW", "KeyT", "KeyN", "Equal", "Minus", "Digit0",
              "NumpadAdd", "NumpadSubtract", "Numpad0"].indexOf(e.code) >= 0;
    },

    // The area the page gives the canvas, in device pixels, placed by the program's rule.
    fit: function() {
      const page = tarpolinoPage;
      const ratio = window.devicePixelRatio || 1;
      const parent = page.canvas.parentElement;
      const area = parent.getBoundingClientRect();
      const at = _tarpolinoPlace(Math.floor(area.width * ratio + 0.01),
                                 Math.floor(area.height * ratio + 0.01)) >> 2;
      const scale = HEAP32[at];
      const sharp = HEAP32[at + 5] !== 0;
      const backing = sharp ? scale : 1;
      if (page.canvas.width !== 640 * backing) {
        page.canvas.width = 640 * backing;
        page.canvas.height = 480 * backing;
      }
      if (sharp && !page.apart) {
        page.apart = document.createElement("canvas");
        page.apart.width = 640;
        page.apart.height = 480;
        page.apartContext = page.apart.getContext("2d");
      }
      page.scale = scale;
      page.sharp = sharp;
      const style = page.canvas.style;
      style.imageRendering = sharp ? "auto" : "pixelated";
      const width = HEAP32[at + 3];
      const height = HEAP32[at + 4];
      style.width = width / ratio + "px";
      style.height = height / ratio + "px";
      // Centred (or at the top, where the page's layout puts it there) on whole device pixels,
      // wherever the area itself starts.
      const atTop = getComputedStyle(parent).alignItems === "flex-start";
      const left = Math.round(area.left * ratio + (area.width * ratio - width) / 2);
      const top = Math.round(area.top * ratio + (atTop ? 0 : (area.height * ratio - height) / 2));
      style.left = left / ratio - area.left + "px";
      style.top = top / ratio - area.top + "px";
      if (page.image) {
        page.dirty = [0, 0, 640, 480];
        page.draw();
      }
    },
    // Fits again whenever the area or the pixel ratio (zoom, another screen) changes.
    follow: function() {
      const page = tarpolinoPage;
      new ResizeObserver(function() { page.fit(); }).observe(page.canvas.parentElement);
      const watchRatio = function() {
        matchMedia("(resolution: " + window.devicePixelRatio + "dppx)")
            .addEventListener("change", function() {
              page.fit();
              watchRatio();
            }, { once: true });
      };
      watchRatio();
      page.fit();
    },

    // The canvas the 640 x 480 frame is on.
    frameCanvas: function() {
      return tarpolinoPage.sharp ? tarpolinoPage.apart : tarpolinoPage.canvas;
    },

    draw: function() {
      const page = tarpolinoPage;
      const d = page.dirty;
      page.dirty = null;
      const w = d[2] - d[0];
      const h = d[3] - d[1];
      if (page.sharp) {
        const n = page.scale;
        page.apartContext.putImageData(page.image, 0, 0, d[0], d[1], w, h);
        page.context.imageSmoothingEnabled = false;
        page.context.drawImage(page.apart, d[0], d[1], w, h, d[0] * n, d[1] * n, w * n, h * n);
      } else {
        page.context.putImageData(page.image, 0, 0, d[0], d[1], w, h);
      }
      // The first two frames shown are marked on the page's timeline: start-up's blank one, and
      // the program's first screen.
      if (page.shown < 2) {
        page.shown += 1;
        performance.mark(page.shown === 1 ? "tarpolino-first-frame" : "tarpolino-second-frame");
      }
    },
  },

  tarpolinoOpenPage__deps: ['$tarpolinoPage'],
  tarpolinoOpenPage: function() {
    const page = tarpolinoPage;
    const canvas = document.getElementById("schermo");
    const context = canvas && canvas.getContext("2d");
    if (!context) {
      return 0;
    }
    page.canvas = canvas;
    page.context = context;
    Module.tarpolino = page;
    window.addEventListener("keydown", function(e) {
      // A phone keyboard's composed text comes as the text field's input events.
      if (page.closed || e.isComposing || e.keyCode === 229 || page.forBrowser(e)) {
        return;
      }
      if (e.code === "AltRight") {
        page.rightAlt = true;
      }
      e.preventDefault();
      page.queue({ code: e.code, key: e.key, ctrl: e.ctrlKey, leftAlt: e.altKey && !page.rightAlt,
                   altGraph: e.getModifierState("AltGraph"), alt: e.altKey, repeat: e.repeat });
    });
    window.addEventListener("keyup", function(e) {
      if (e.code === "AltRight") {
        page.rightAlt = false;
      }
    });
    window.addEventListener("blur", function() { page.rightAlt = false; });
    window.addEventListener("beforeunload", function(e) {
      if (page.typed && !page.closed) {
        e.preventDefault();
        e.returnValue = "";
      }
    });
    tarpolinoTouch.start(page);
    page.follow();
    return 1;
  },

  // At most one drawing per animation frame, however often the program presents: the first
  // at once, and what changed meanwhile at the next animation frame.
  tarpolinoShow__deps: ['$tarpolinoPage'],
  tarpolinoShow: function(rgba, x, y, width, height) {
    const page = tarpolinoPage;
    // A view on the program's memory, made again if the memory has grown since.
    if (!page.image || page.image.data.buffer !== HEAPU8.buffer) {
      page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
    }
    const d = page.dirty;
    page.dirty = d ? [Math.min(d[0], x), Math.min(d[1], y), Math.max(d[2], x + width),
                      Math.max(d[3], y + height)]
                   : [x, y, x + width, y + height];
    if (page.pending) {
      return;
    }
    page.draw();
    page.pending = true;
    const next = function() {
      if (page.dirty) {
        page.draw();
        requestAnimationFrame(next);
      } else {
        page.pending = false;
      }
    };
    requestAnimationFrame(next);
  },

  // Still within the key press's user activation, which the browser asks of fullscreen; a
  // browser may refuse all the same, and the page then stays as it is.
  tarpolinoToggleFullscreen: function() {
    const done = document.fullscreenElement ? document.exitFullscreen()
                                            : document.documentElement.requestFullscreen();
    done.catch(function() {});
  },

  tarpolinoTakeEvent__deps: ['$tarpolinoPage'],
  tarpolinoTakeEvent: function(code, codeSize, key, keySize) {
    const page = tarpolinoPage;
    if (page.events.length === 0) {
      return 0;
    }
    const e = page.events.shift();
    stringToUTF8(e.code, code, codeSize);
    stringToUTF8(e.key, key, keySize);
    return 1 | (e.ctrl ? 2 : 0) | (e.leftAlt ? 4 : 0) | (e.altGraph ? 8 : 0) | (e.alt ? 16 : 0) |
           (e.repeat ? 32 : 0);
  },

  // Resumes on the next event or, with a deadline (ms on performance.now's clock), about then:
  // timers run a few tenths of a millisecond late, and the layer sleeps the last stretch
  // precisely.
  tarpolinoWaitForEvents__deps: ['$tarpolinoPage'],
  tarpolinoWaitForEvents: function(deadline) {
    const page = tarpolinoPage;
    Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        if (page.events.length !== 0) {
          resolve();
          return;
        }
        let timer = 0;
        page.wake = function() {
          clearTimeout(timer);
          page.wake = null;
          resolve();
        };
        if (deadline >= 0) {
          timer = setTimeout(page.wake, Math.max(0, deadline - performance.now()));
        }
      });
    });
  },

  // Resumes when the clock reaches the deadline. Message-channel turns are not clamped and
  // come at once, but keep a core busy: a timer first covers what it can, stopping short by
  // how late timers have lately been (whole milliseconds: the browser drops fractions).
  tarpolinoSleepPrecisely__deps: ['$tarpolinoPage'],
  tarpolinoSleepPrecisely: function(deadline) {
    const page = tarpolinoPage;
    Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        const channel = new MessageChannel();
        const turn = function() {
          if (performance.now() >= deadline) {
            resolve();
          } else {
            channel.port2.postMessage(0);
          }
        };
        channel.port1.onmessage = turn;
        const start = performance.now();
        const timer = Math.floor(deadline - start - page.timerLate - 0.3);
        if (timer < 1) {
          turn();
          return;
        }
        setTimeout(function() {
          const late = performance.now() - start - timer;
          page.timerLate = Math.min(2, Math.max(late, page.timerLate * 0.95));
          turn();
        }, timer);
      });
    });
  },
});
