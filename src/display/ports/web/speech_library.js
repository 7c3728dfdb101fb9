// The program's sentences on the page (linked with --js-library beside tarpolino_library.js):
// live regions that the player's screen reader announces, a question at once and a report in its
// turn, and the line being typed, shown in the band (band_library.js shows the rest of it).
// Pages without them (the tests' key echo) have none of it.
mergeInto(LibraryManager.library, {
  $tarpolinoSpeech: {
    // How many of the last reports the region keeps.
    kept: 3,
    started: false,

    // The game's area says the question again to a player who comes back to it.
    start: function() {
      const speech = tarpolinoSpeech;
      speech.started = true;
      const area = document.getElementById("area");
      if (area) {
        area.addEventListener("focus", speech.welcome);
      }
    },

    // The question waiting, for the player who comes back to the game.
    question: "",
    // The last words put in a region. A screen reader drops an insertion whose text is the one
    // it was told last (Orca does, whichever region it comes from), so a sentence said again
    // with the same words (the repeat keys, the player back in the game) ends with a zero-width
    // space, or loses it: a text that differs, and that no voice says.
    last: "",
    mark: "\u200b",

    // A new element for each sentence: a screen reader announces an addition.
    say: function(text, question) {
      const speech = tarpolinoSpeech;
      const region = document.getElementById(question ? "domanda" : "resoconti");
      if (!region) {
        return;
      }
      if (!speech.started) {
        speech.start();
      }
      const line = document.createElement("p");
      line.textContent = text === speech.last ? text + speech.mark : text;
      speech.last = line.textContent;
      // The regions keep what was said since the question was asked.
      if (question) {
        speech.question = text;
        region.replaceChildren(line);
        document.getElementById("resoconti").replaceChildren();
      } else {
        region.append(line);
        while (region.childElementCount > speech.kept) {
          region.firstElementChild.remove();
        }
      }
    },

    // The player comes back into the game from elsewhere on the page (Tab, Shift+Tab): the
    // question waiting is said again. Not when the page gives the game the focus itself (at
    // load, after the name's field), which comes from no element.
    welcome: function(e) {
      const speech = tarpolinoSpeech;
      const from = e.relatedTarget;
      if (speech.question && from instanceof Node && !e.currentTarget.contains(from)) {
        speech.say(speech.question, true);
      }
    },

    // The line being typed, shown under its question; null once it ends.
    showTyped: function(text) {
      const typed = document.getElementById("scritto");
      if (typed) {
        typed.hidden = text === null;
        typed.textContent = text === null ? "" : text;
      }
    },
  },

  tarpolinoSay__deps: ['$tarpolinoSpeech'],
  tarpolinoSay: function(sentence, question) {
    tarpolinoSpeech.say(UTF8ToString(sentence), question !== 0);
  },
});
