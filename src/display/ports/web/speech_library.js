// The program's sentences on the page (linked with --js-library beside tarpolino_library.js):
// live regions that the player's screen reader announces, a question at once and a report in its
// turn, and the line being typed, shown in the band (band_library.js shows the rest of it).
// Pages without them (the tests' key echo) have none of it.
mergeInto(LibraryManager.library, {
  $tarpolinoSpeech: {
    // How many of the last reports the region keeps.
    kept: 3,

    // A new element for each sentence: a screen reader announces an addition, the question said
    // again with the same words too.
    say: function(text, question) {
      const speech = tarpolinoSpeech;
      const region = document.getElementById(question ? "domanda" : "resoconti");
      if (!region) {
        return;
      }
      const line = document.createElement("p");
      line.textContent = text;
      // The regions keep what was said since the question was asked.
      if (question) {
        region.replaceChildren(line);
        document.getElementById("resoconti").replaceChildren();
      } else {
        region.append(line);
        while (region.childElementCount > speech.kept) {
          region.firstElementChild.remove();
        }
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
