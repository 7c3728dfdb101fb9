// Playing by touch or with a mouse, the page's side (linked with --js-library beside
// tarpolino_library.js): the row of keys, taps and clicks on the player's own cards, and the text
// field that brings up a phone's keyboard for the name. Pages without the row (the tests' key
// echo) have none of it.
mergeInto(LibraryManager.library, {
  $tarpolinoTouch: {
    // Where the table screen draws the player's three cards: 50 x 70 faces from (60, 220),
    // 60 pixels apart, each under its "1:" label. A tap there is the card's digit while a card
    // is shown there: its white face on the green table.
    cardAt: function(image, x, y) {
      const pixel = function(px, py) {
        const i = (py * 640 + px) * 4;
        return (image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2];
      };
      for (let card = 0; card < 3; ++card) {
        const left = 60 + 60 * card;
        if (x >= left && x <= left + 50 && y >= 205 && y <= 290 &&
            pixel(left + 3, 214) === 0x00AA00 && pixel(left + 3, 223) === 0xFFFFFF) {
          return card + 1;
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

      // Esc from the row ends the program (through its farewell), and sits among keys pressed
      // all the time: the row asks first, in its own place.
      const asking = function(on) {
        row.classList.toggle("chiede", on);
        document.getElementById("uscita").hidden = !on;
      };
      const press = function(code, key) {
        flush();
        page.press(code, key);
      };
      const actions = {
        Escape: function() { asking(true); },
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
          const action = actions[button.dataset.code || button.id];
          if (action) {
            action();
          } else {
            press(button.dataset.code, button.dataset.key);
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
        const card = page.frame ? tarpolinoTouch.cardAt(page.frame, x, y) : 0;
        if (card) {
          page.press("Digit" + card, String(card));
        } else {
          field.focus();
        }
      });
    },
  },
});
