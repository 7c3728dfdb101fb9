// Playing by touch or with a mouse, the page's side (linked with --js-library beside
// tarpolino_library.js): the row of the keys the question takes, as the program offers them, taps
// and clicks on the places of the picture it answers, and the text field that brings up a phone's
// keyboard for the name. Pages without the row (the tests' key echo) have none of it.
mergeInto(LibraryManager.library, {
  $tarpolinoTouch: {
    // The places of the picture a tap answers with a key, as the program set them for the
    // question it asks: [x, y, width, height, key code] each, in frame pixels.
    areas: [],
    // The program reads a line (the name): the text field, and a phone's keyboard with it, is
    // for that line alone.
    typing: false,
    field: null,
    // The program's key codes a tap types that are not characters, by their DOM names.
    named: { 13: "Enter", 27: "Escape" },
    // What a tap on Esc does: the row asks first.
    escape: null,

    // Types the program's key code as a keyboard with no modifier held would.
    pressKey: function(page, key) {
      const touch = tarpolinoTouch;
      if (key === 27 && touch.escape) {
        touch.escape();
        return;
      }
      const name = touch.named[key];
      const c = String.fromCharCode(key);
      page.press(name || (c >= "0" && c <= "9" ? "Digit" + c : "Key" + c.toUpperCase()), name || c);
    },

    // The row's keys, one slot each in the order the program gave them, but Esc always in the
    // last; the slots left over keep their room, so that nothing in the row moves.
    offer: function(keys) {
      const slots = document.querySelectorAll("#tasti button.tasto");
      const placed = keys.filter(function(key) { return key.code !== 27; });
      const escape = keys.find(function(key) { return key.code === 27; });
      if (escape) {
        placed[slots.length - 1] = escape;
      }
      slots.forEach(function(slot, i) {
        const key = placed[i];
        slot.hidden = !key;
        slot.dataset.tasto = key ? key.code : "";
        slot.textContent = key ? key.label : "";
      });
    },

    // Brings up the field for the line on a touch screen, unless the player has taken the focus
    // elsewhere; gives the focus back to the game when the line ends.
    entry: function(on) {
      const touch = tarpolinoTouch;
      touch.typing = on;
      document.documentElement.classList.toggle("scrive", on);
      const field = touch.field;
      const game = document.getElementById("area");
      if (!field) {
        return;
      }
      // A stop of the tab order only while the name is asked: otherwise the first stop after
      // the game would be a field that takes nothing.
      field.tabIndex = on ? 0 : -1;
      const focused = document.activeElement;
      if (on && document.documentElement.classList.contains("tocco") &&
          (focused === document.body || focused === game || focused.closest("#tasti"))) {
        field.focus();
      } else if (!on && focused === field) {
        field.blur();
        if (game) {
          game.focus();
        }
      }
    },

    // The key a tap at frame pixel (x, y) types, or 0.
    keyAt: function(x, y) {
      for (const a of tarpolinoTouch.areas) {
        if (x >= a[0] && x < a[0] + a[2] && y >= a[1] && y < a[1] + a[3]) {
          return a[4];
        }
      }
      return 0;
    },

    start: function(page) {
      const row = document.getElementById("tasti");
      const field = document.getElementById("campo");
      if (!row || !field) {
        return;
      }
      tarpolinoTouch.field = field;
      // From the first touch, or at once on a touch screen: the page lays itself out for it.
      const touching = function() {
        document.documentElement.classList.add("tocco");
      };
      if (matchMedia("(pointer: coarse)").matches) {
        touching();
      }
      window.addEventListener("touchstart", touching, { once: true, passive: true });

      // Typed into the field: each character as a typed key, and the field kept at one space
      // (unseen: the field is transparent): phone keyboards send nothing for a backspace in
      // an empty field.
      const rest = " ";
      const typeText = function(text) {
        for (const c of text) {
          page.press("", c);
        }
      };
      const reset = function() {
        field.value = rest;
        field.setSelectionRange(rest.length, rest.length);
      };
      // What the keyboard put in the field without a cancelable event first (a composed word,
      // or its deletion) becomes typed keys.
      const flush = function() {
        if (field.value === rest) {
          return;
        }
        if (field.value.startsWith(rest)) {
          typeText(field.value.slice(rest.length));
        } else if (field.value === "") {
          page.press("Backspace", "Backspace");
        } else {
          typeText(field.value);
        }
        reset();
      };
      reset();
      field.addEventListener("focus", reset);
      let composing = false;
      field.addEventListener("beforeinput", function(e) {
        if (page.closed || composing || e.isComposing) {
          return;
        }
        if (e.inputType === "insertText" && e.data) {
          e.preventDefault();
          typeText(e.data);
        } else if (e.inputType === "insertLineBreak" || e.inputType === "insertParagraph") {
          e.preventDefault();
          page.press("Enter", "Enter");
        } else if (e.inputType === "deleteContentBackward") {
          e.preventDefault();
          page.press("Backspace", "Backspace");
        }
      });
      field.addEventListener("compositionstart", function() { composing = true; });
      field.addEventListener("compositionend", function() {
        composing = false;
        flush();
      });
      field.addEventListener("input", function() {
        if (!composing && !page.closed) {
          flush();
        }
      });

      // Esc from the row or the picture's Esc line ends the program (through its farewell), and
      // sits among keys pressed all the time: the row asks first, in its own place, shown for the
      // question where it was not.
      const asking = function(on) {
        row.classList.toggle("chiede", on);
        document.documentElement.classList.toggle("chiede-uscita", on);
        document.getElementById("uscita").hidden = !on;
      };
      const press = function(code, key) {
        flush();
        page.press(code, key);
      };
      tarpolinoTouch.escape = function() { asking(true); };
      const actions = {
        esci: function() {
          asking(false);
          press("Escape", "Escape");
        },
        resta: function() { asking(false); },
        tastiera: function() { field.focus(); },
      };
      // A button keeps the focus where it is, so that the phone's keyboard stays open.
      for (const button of row.querySelectorAll("button")) {
        button.addEventListener("mousedown", function(e) { e.preventDefault(); });
        button.addEventListener("click", function() {
          if (page.closed) {
            return;
          }
          const action = actions[button.id];
          if (action) {
            action();
          } else if (button.dataset.tasto) {
            flush();
            tarpolinoTouch.pressKey(page, Number(button.dataset.tasto));
          }
        });
      }
      // With a mouse, the row on request.
      const request = document.getElementById("mostra-tasti");
      if (request) {
        request.addEventListener("mousedown", function(e) { e.preventDefault(); });
        request.addEventListener("click", function() {
          const shown = document.documentElement.classList.toggle("tasti");
          request.setAttribute("aria-pressed", String(shown));
        });
      }
      page.canvas.addEventListener("click", function(e) {
        if (page.closed) {
          return;
        }
        const box = page.canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const x = Math.floor((((e.clientX - box.left) * ratio - page.offset[0]) * 640) / page.picture[0]);
        const y = Math.floor((((e.clientY - box.top) * ratio - page.offset[1]) * 480) / page.picture[1]);
        const key = tarpolinoTouch.keyAt(x, y);
        if (key) {
          tarpolinoTouch.pressKey(page, key);
        } else if (tarpolinoTouch.typing) {
          field.focus();
        }
      });
    },
  },
  tarpolinoTextEntry__deps: ['$tarpolinoTouch', '$tarpolinoSpeech'],
  tarpolinoTextEntry: function(typed) {
    const text = typed ? UTF8ToString(typed) : null;
    tarpolinoSpeech.showTyped(text);
    tarpolinoTouch.entry(text !== null);
  },
  tarpolinoOfferKeys__deps: ['$tarpolinoTouch', '$tarpolinoBand'],
  tarpolinoOfferKeys: function(keys, count) {
    const offered = [];
    for (let i = 0, at = keys >> 2; i < count; ++i, at += 3) {
      offered.push({ code: HEAP32[at], label: UTF8ToString(HEAP32[at + 1], HEAP32[at + 2]) });
    }
    tarpolinoTouch.offer(offered);
    if (count === 0) {
      tarpolinoBand.answered();
    }
  },
  tarpolinoTapAreas__deps: ['$tarpolinoTouch'],
  tarpolinoTapAreas: function(areas, count) {
    tarpolinoTouch.areas = [];
    for (let i = 0; i < count; ++i) {
      tarpolinoTouch.areas.push(Array.from(HEAP32.subarray((areas >> 2) + 5 * i, (areas >> 2) + 5 * i + 5)));
    }
  },
});
