// The page's side of the browser backend (web_backend.cpp), linked with --js-library:
// the canvas fitted in device pixels by the program's placement rule, keys queued while the
// program is suspended, and the waits that suspend it.
mergeInto(LibraryManager.library, {
  $tarpolinoPage__deps: ['$tarpolinoTouch'],
  $tarpolinoPage: {
    canvas: null,
    context: null,
    // The pixels the program shows, a view on its memory: the 640 x 480 frame, which the canvas
    // holds as it is at a whole factor and the browser enlarges with no smoothing; for a sharp
    // picture, its own device pixels, shown one to one.
    image: null,
    sharp: false,
    // The 640 x 480 frame itself, RGBA, a view on the program's memory.
    frame: null,
    // The picture's size in device pixels, where it starts on the canvas in device pixels, and
    // in the canvas's own pixels.
    picture: [640, 480],
    offset: [0, 0],
    at: [0, 0],
    shown: 0,
    events: [],
    wake: null,
    rightAlt: false,
    // How many precise waits' timers have landed before their deadline, for the benchmark.
    early: 0,
    // What runs at the next message turns, in order; their channel, made once.
    turns: [],
    channel: null,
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
    // Runs f once performance.now() reaches `at` (ms), by timers of at most `longest` ms each:
    // Firefox lands a long timer up to a tenth of its length late once the page has been busy
    // (2.5 s: 100 to 270 ms late), a short one on time. The last timer is never shorter than
    // `longest`, so never clamped. `set` is given each timer, for clearTimeout.
    longest: 100,
    timerUntil: function(at, f, set) {
      const page = tarpolinoPage;
      const left = at - performance.now();
      if (left > 2 * page.longest) {
        set(setTimeout(function() { page.timerUntil(at, f, set); }, page.longest));
      } else {
        set(setTimeout(f, Math.max(0, Math.ceil(left))));
      }
    },
    // Runs f at a message turn of its own, which the browser neither delays nor clamps.
    turnNext: function(f) {
      const page = tarpolinoPage;
      if (!page.channel) {
        page.channel = new MessageChannel();
        page.channel.port1.onmessage = function() { page.turns.shift()(); };
      }
      page.turns.push(f);
      page.channel.port2.postMessage(0);
    },
    // A key as a keyboard with no modifier held sends it.
    press: function(code, key) {
      tarpolinoPage.queue({ code: code, key: key, ctrl: false, leftAlt: false, altGraph: false,
                            alt: false, repeat: false });
    },

    // Browser shortcuts the game never uses stay the browser's: reload, zoom, find, the address
    // bar, tabs and windows, whatever the system key does, and Tab, which moves the focus.
    forBrowser: function(e) {
      if (e.metaKey || e.key === "F5" || e.key === "Tab") {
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

    // Space and Enter press the page's button that has the focus (Tab brought it there), as
    // everywhere else; the game has them back once the focus is back on it.
    forButton: function(e) {
      return (e.key === " " || e.key === "Enter") && !e.ctrlKey && !e.altKey &&
             document.activeElement instanceof HTMLButtonElement;
    },

    // The area the page gives the canvas, in device pixels, placed by the program's rule.
    fit: function() {
      const page = tarpolinoPage;
      const ratio = window.devicePixelRatio || 1;
      const parent = page.canvas.parentElement;
      const area = parent.getBoundingClientRect();
      const viewport = document.documentElement;
      let areaWidth = Math.floor(area.width * ratio + 0.01);
      let areaHeight = Math.floor(area.height * ratio + 0.01);
      // Chromium shows a canvas exactly, each of its pixels a k x k block of device pixels, only
      // where its corner and size are whole CSS pixels that are whole device pixels too: every
      // `step` CSS pixels, `stepDevice` device pixels (at 125%, 4 and 5).
      let step = 1;
      while (step < 64 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-6) {
        ++step;
      }
      const stepDevice = Math.round(step * ratio);
      const gcd = function(a, b) { return b === 0 ? a : gcd(b, a % b); };
      const atTop = getComputedStyle(parent).alignItems === "flex-start";
      // Along one side, for a picture of `size` whose pixels are k device pixels, centred at
      // `start`: the canvas from a step at or before the picture's start, a whole number of its
      // pixels before it, to the first step past its end, black beyond the picture. With pixels of
      // k device pixels, the picture moves by at most half of `common` to get there. A sharp
      // picture stays inside the area, from `low` to `high`, and its canvas inside the screen, to
      // `edge`: the area need not start or end on a step (the band beside it is a share of the
      // width, the area upright the picture's shape), so the canvas may pass it by black pixels,
      // which the area clips. Where the canvas would pass the screen, the picture starts at the
      // area's first step instead, and where it still would, it has no room (null), and takes a
      // step less. A whole factor's canvas, in steps of whole canvas pixels too (up to 84 device
      // pixels), stays centred, passing the area by black pixels only.
      const place = function(start, size, k, low, high, edge) {
        const common = gcd(k, stepDevice);
        const unit = stepDevice / common;
        const span = function(start) {
          let corner = Math.floor(start / stepDevice) * stepDevice;
          while ((start - corner) % k !== 0) {
            corner -= stepDevice;
          }
          const before = (start - corner) / k;
          return { corner: corner, offset: start - corner, before: before,
                   pixels: Math.ceil((before + size / k) / unit) * unit };
        };
        const inside = function(s) {
          const from = s.corner + s.offset;
          return from >= low - 0.01 && from + size <= high + 0.01 && s.corner >= 0 &&
                 s.corner + s.pixels * k <= edge + 0.01;
        };
        const centred = span(Math.round(start / common) * common);
        if (k > 1 || inside(centred)) {
          return centred;
        }
        const first = span(Math.ceil(low / stepDevice - 1e-6) * stepDevice);
        return inside(first) ? first : null;
      };
      let at, width, height, sharp, k, x, y;
      for (;;) {
        at = _tarpolinoPlace(areaWidth, areaHeight) >> 2;
        width = HEAP32[at + 3];
        height = HEAP32[at + 4];
        // An area with no room (the page hidden, or laid out later) keeps the picture as it was.
        if (width < 1 || height < 1) {
          return;
        }
        // A sharp picture is the program's own device pixels, shown one to one; at a whole factor
        // the canvas holds the frame itself, which the browser enlarges with no smoothing.
        sharp = HEAP32[at + 5] !== 0;
        k = sharp ? 1 : width / 640;
        // Centred (or at the top, where the page's layout puts it there) on whole device pixels,
        // wherever the area itself starts.
        const left = Math.round(area.left * ratio + (area.width * ratio - width) / 2);
        const top = Math.round(area.top * ratio + (atTop ? 0 : (area.height * ratio - height) / 2));
        x = place(left, width, k, area.left * ratio, area.right * ratio,
                  viewport.clientWidth * ratio);
        y = place(top, height, k, area.top * ratio, area.bottom * ratio,
                  viewport.clientHeight * ratio);
        if (x && y) {
          break;
        }
        // Room of whole steps, a step less each time, on the side that passed.
        const less = function(room) { return (Math.ceil(room / stepDevice) - 1) * stepDevice; };
        areaWidth = x ? areaWidth : less(areaWidth);
        areaHeight = y ? areaHeight : less(areaHeight);
      }
      if (page.canvas.width !== x.pixels || page.canvas.height !== y.pixels) {
        page.canvas.width = x.pixels;
        page.canvas.height = y.pixels;
      } else if (x.before !== page.at[0] || y.before !== page.at[1]) {
        page.context.clearRect(0, 0, x.pixels, y.pixels);
      }
      page.picture = [width, height];
      page.offset = [x.offset, y.offset];
      page.at = [x.before, y.before];
      page.sharp = sharp;
      const style = page.canvas.style;
      style.width = (x.pixels * k) / ratio + "px";
      style.height = (y.pixels * k) / ratio + "px";
      style.left = x.corner / ratio - area.left + "px";
      style.top = y.corner / ratio - area.top + "px";
      _tarpolinoShowAt(areaWidth, areaHeight);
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

    // The 640 x 480 frame shown, RGBA: at a whole factor the canvas's own pixels; for a sharp
    // picture, the frame it is drawn from.
    framePixels: function() {
      const page = tarpolinoPage;
      return page.sharp ? page.frame.data.slice()
                        : page.context.getImageData(page.at[0], page.at[1], 640, 480).data;
    },

    // The places a tap answers now, as the program set them: [x, y, width, height, key code].
    tapAreas: function() {
      return tarpolinoTouch.areas;
    },

    // Draws the shown pixels' rectangle d, as [left, top, right, bottom].
    draw: function(d) {
      const page = tarpolinoPage;
      page.context.putImageData(page.image, page.at[0], page.at[1], d[0], d[1], d[2] - d[0],
                                d[3] - d[1]);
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
      if (page.closed || e.isComposing || e.keyCode === 229 || page.forBrowser(e) ||
          page.forButton(e)) {
        return;
      }
      if (e.code === "AltRight") {
        page.rightAlt = true;
      }
      e.preventDefault();
      page.queue({ code: e.code, key: e.key, ctrl: e.ctrlKey, leftAlt: e.altKey && !page.rightAlt,
                   altGraph: e.getModifierState("AltGraph"), alt: e.altKey, repeat: e.repeat,
                   shift: e.shiftKey });
    });
    window.addEventListener("keyup", function(e) {
      if (e.code === "AltRight") {
        page.rightAlt = false;
      }
    });
    window.addEventListener("blur", function() { page.rightAlt = false; });
    window.addEventListener("beforeunload", function(e) {
      if (page.typed && !page.closed) {
        // Browsers show their own question, whatever the text.
        e.preventDefault();
        e.returnValue = "Partita in corso";
      }
    });
    tarpolinoTouch.start(page);
    page.follow();
    return 1;
  },

  // Drawn at once: the layer presents as a wait begins, so drawing takes from the wait and
  // not from the time between deadlines, and no drawing at an animation frame interrupts the
  // wait's precise end (that made a glide 2% long at a sharp picture).
  tarpolinoShow__deps: ['$tarpolinoPage'],
  tarpolinoShow: function(frame, picture, pictureWidth, pictureHeight, x, y, width, height) {
    const page = tarpolinoPage;
    // Views on the program's memory, made again for other pixels or if the memory has grown.
    const view = function(image, at, width, height) {
      return image && image.data.buffer === HEAPU8.buffer && image.data.byteOffset === at &&
          image.width === width && image.height === height ? image
          : new ImageData(new Uint8ClampedArray(HEAPU8.buffer, at, width * height * 4), width, height);
    };
    page.frame = view(page.frame, frame, 640, 480);
    page.image = view(page.image, picture, pictureWidth, pictureHeight);
    page.draw([x, y, x + width, y + height]);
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
           (e.repeat ? 32 : 0) | (e.shift ? 64 : 0);
  },

  // Suspends the program until the deadline (ms on performance.now's clock; negative: none)
  // or, `byEvents`, the next event: one suspension for the layer's wait and its precise last
  // stretch. Coarse, by a timer in whole ms (the browser drops fractions). Precisely, by a timer
  // aimed at the deadline itself, with nothing spinning: one that lands late (a third of
  // Firefox's land a ms late) is made up by the delay that follows (waits.cpp).
  tarpolinoWait__deps: ['$tarpolinoPage'],
  tarpolinoWait: function(deadline, precisely, byEvents) {
    const page = tarpolinoPage;
    Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        if (byEvents && page.events.length !== 0) {
          resolve();
          return;
        }
        let timer = 0;
        const set = function(id) { timer = id; };
        let ended = false;
        const end = function() {
          if (!ended) {
            ended = true;
            clearTimeout(timer);
            page.wake = null;
            resolve();
          }
        };
        if (byEvents) {
          page.wake = end;
        }
        if (deadline < 0) {
          return;
        }
        if (!precisely) {
          page.timerUntil(deadline, end, set);
          return;
        }
        // A timer that lands before the deadline (a clock of whole ms reads the one before it now
        // and then) is followed by another, set from a message turn so that the browser does not
        // clamp it; it lands in the deadline's ms or the next, which the delay after makes up.
        const landed = function() {
          if (performance.now() >= deadline) {
            end();
          } else {
            page.early += 1;
            page.turnNext(aim);
          }
        };
        const aim = function() {
          if (!ended) {
            page.timerUntil(deadline, landed, set);
          }
        };
        // The browser clamps timers under 4 ms set in a chain of timers (the program resumes
        // within the timer that woke it): a short one is set from a message turn, outside it.
        if (deadline - performance.now() < 5) {
          page.turnNext(aim);
        } else {
          aim();
        }
      });
    });
  },
});
