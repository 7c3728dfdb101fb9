// The band of words beside the picture (linked with --js-library beside tarpolino_library.js):
// what the program gives for a player who cannot read the picture's own words at the size it is
// shown: the question waiting, large; a refused move, set apart, until the next answer; this
// turn's reports and the computer's; a page of text (the rules) in a box that scrolls. A screen
// reader hears the program's full sentences in the live regions instead (speech_library.js).
// Pages without the band (the tests' key echo) have none of it.
mergeInto(LibraryManager.library, {
  $tarpolinoBand: {
    // The kinds of captions.h, in its order.
    kinds: ["question", "wait", "report", "refusal", "text"],
    part: function(id) {
      return document.getElementById(id);
    },
    line: function(text) {
      const p = document.createElement("p");
      p.textContent = text;
      return p;
    },
    show: function(text, kind) {
      const band = tarpolinoBand;
      const question = band.part("chiesto");
      if (!question) {
        return;
      }
      if (kind === "question" || kind === "wait") {
        question.replaceChildren(band.line(text));
        question.className = kind === "wait" ? "attesa" : "";
      } else if (kind === "refusal") {
        band.part("rifiuto").replaceChildren(band.line(text));
      } else {
        band.part(kind === "text" ? "pagina" : "notizie").append(band.line(text));
      }
    },
    clear: function() {
      for (const id of ["chiesto", "rifiuto", "notizie", "pagina"]) {
        const part = tarpolinoBand.part(id);
        if (part) {
          part.replaceChildren();
        }
      }
    },
    // No keys offered: the question has its answer, and leaves the band; so does a refusal, which
    // comes after the answer it refuses.
    answered: function() {
      const band = tarpolinoBand;
      const question = band.part("chiesto");
      if (!question || question.className === "attesa") {
        return;
      }
      question.replaceChildren();
      band.part("rifiuto").replaceChildren();
    },
  },

  tarpolinoCaption__deps: ['$tarpolinoBand'],
  tarpolinoCaption: function(line, kind) {
    tarpolinoBand.show(UTF8ToString(line), tarpolinoBand.kinds[kind]);
  },
  tarpolinoClearCaptions__deps: ['$tarpolinoBand'],
  tarpolinoClearCaptions: function() {
    tarpolinoBand.clear();
  },
});
