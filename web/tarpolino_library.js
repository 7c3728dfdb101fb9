// The page's side of the browser backend (web_backend.cpp), linked with --js-library.
// `tarpolinoPage` holds the canvas, the queue of events that arrived while the program was
// suspended, and the function that resumes a wait.
mergeInto(LibraryManager.library, {
  $tarpolinoPage: {
    canvas: null,
    context: null,
    events: [],
    wake: null,
    rightAlt: false,
    image: null,
    pending: false,
    stale: false,
    shown: 0,
    // Set by the page once the program has ended, when keys are the page's again.
    closed: false,
    queue: function(event) {
      tarpolinoPage.events.push(event);
      if (tarpolinoPage.wake) {
        const wake = tarpolinoPage.wake;
        tarpolinoPage.wake = null;
        wake();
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
      if (page.closed) {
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
    window.addEventListener("resize", function() { page.queue(null); });
    return 1;
  },

  tarpolinoShow__deps: ['$tarpolinoPage'],
  tarpolinoShow: function(rgba, width, height) {
    const page = tarpolinoPage;
    // A view on the program's memory, made again if the memory has grown since.
    if (!page.image || page.image.data.buffer !== HEAPU8.buffer) {
      page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                 width, height);
    }
    // At most one putImageData per animation frame, however often the program presents: the
    // first frame at once, later ones at the next animation frame.
    if (page.pending) {
      page.stale = true;
      return;
    }
    // The first two frames shown are marked on the page's timeline: start-up's blank one, and
    // the program's first screen.
    const put = function() {
      page.context.putImageData(page.image, 0, 0);
      if (page.shown < 2) {
        page.shown += 1;
        performance.mark(page.shown === 1 ? "tarpolino-first-frame" : "tarpolino-second-frame");
      }
    };
    put();
    page.pending = true;
    const next = function() {
      if (page.stale) {
        page.stale = false;
        put();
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

  tarpolinoPlaceCanvas__deps: ['$tarpolinoPage'],
  tarpolinoPlaceCanvas: function(width, height) {
    const style = tarpolinoPage.canvas.style;
    style.width = width + "px";
    style.height = height + "px";
  },

  // The room the page gives the canvas.
  tarpolinoAreaWidth__deps: ['$tarpolinoPage'],
  tarpolinoAreaWidth: function() {
    return tarpolinoPage.canvas.parentElement.clientWidth;
  },
  tarpolinoAreaHeight__deps: ['$tarpolinoPage'],
  tarpolinoAreaHeight: function() {
    return tarpolinoPage.canvas.parentElement.clientHeight;
  },

  // Next queued event: -1 none, 0 a resize, else 1 with the modifiers as bits (ctrl 2, left Alt
  // 4, AltGr 8, Alt 16; 32 for a repeat) and the event's code and key names copied out.
  tarpolinoTakeEvent__deps: ['$tarpolinoPage'],
  tarpolinoTakeEvent: function(code, codeSize, key, keySize) {
    const page = tarpolinoPage;
    if (page.events.length === 0) {
      return -1;
    }
    const e = page.events.shift();
    if (e === null) {
      return 0;
    }
    stringToUTF8(e.code, code, codeSize);
    stringToUTF8(e.key, key, keySize);
    return 1 | (e.ctrl ? 2 : 0) | (e.leftAlt ? 4 : 0) | (e.altGraph ? 8 : 0) | (e.alt ? 16 : 0) |
           (e.repeat ? 32 : 0);
  },

  // Resumes on the next event or, with a deadline (ms on performance.now's clock), when the
  // clock reaches it. Timers are clamped to 4 ms and late by a millisecond or so: the timer
  // stops 2 ms short and message-channel turns, which are not clamped, cover the rest.
  // Suspends the program: listed in ASYNCIFY_IMPORTS (emcc 3.1.6 knows no `__async`).
  tarpolinoSleep__deps: ['$tarpolinoPage'],
  tarpolinoSleep: function(deadline) {
    const page = tarpolinoPage;
    // Called again when the program resumes, and then it must reach handleAsync as well.
    Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        if (page.events.length !== 0) {
          resolve();
          return;
        }
        let done = false;
        const finish = function() {
          if (!done) {
            done = true;
            page.wake = null;
            resolve();
          }
        };
        page.wake = finish;
        if (deadline < 0) {
          return;
        }
        const channel = new MessageChannel();
        const check = function() {
          if (done) {
            return;
          }
          if (performance.now() >= deadline) {
            finish();
          } else {
            channel.port2.postMessage(0);
          }
        };
        channel.port1.onmessage = check;
        const left = deadline - performance.now() - 2;
        if (left > 0) {
          setTimeout(check, left);
        } else {
          check();
        }
      });
    });
  },
});
