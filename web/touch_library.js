// Playing by touch, the page's side (linked with --js-library beside tarpolino_library.js): the
// row of keys, taps on the player's own cards, and the text field that brings up a phone's
// keyboard for the name. Pages without the row (the tests' key echo) have none of it.
mergeInto(LibraryManager.library, {
  $tarpolinoTouch: {
    // The places of the picture a tap answers with a key, as the program set them for the
    // question it asks: [x, y, width, height, key code] each, in frame pixels.
    areas: [],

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

      // A button keeps the focus where it is, so that the phone's keyboard stays open.
      for (const button of row.querySelectorAll("button")) {
        button.addEventListener("mousedown", function(e) { e.preventDefault(); });
        button.addEventListener("click", function() {
          if (page.closed) {
            return;
          }
          if (button.dataset.code) {
            flush();
            page.press(button.dataset.code, button.dataset.key);
          } else {
            field.focus();
          }
        });
      }
      page.canvas.addEventListener("click", function(e) {
        if (page.closed) {
          return;
        }
        const box = page.canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const x = Math.floor(((e.clientX - box.left) * ratio * 640) / page.picture[0]);
        const y = Math.floor(((e.clientY - box.top) * ratio * 480) / page.picture[1]);
        const key = tarpolinoTouch.keyAt(x, y);
        if (key) {
          const c = String.fromCharCode(key);
          page.press(c >= "0" && c <= "9" ? "Digit" + c : "Key" + c.toUpperCase(), c);
        } else {
          field.focus();
        }
      });
    },
  },
  tarpolinoTapAreas__deps: ['$tarpolinoTouch'],
  tarpolinoTapAreas: function(areas, count) {
    tarpolinoTouch.areas = [];
    for (let i = 0; i < count; ++i) {
      tarpolinoTouch.areas.push(Array.from(HEAP32.subarray((areas >> 2) + 5 * i, (areas >> 2) + 5 * i + 5)));
    }
  },
});
