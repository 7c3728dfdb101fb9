// The program's sentences on the page (linked with --js-library beside tarpolino_library.js):
// live regions that the player's screen reader announces, a question at once and a report in its
// turn, and the band that shows them, with the line being typed, in large text in the room the
// picture leaves. Pages without them (the tests' key echo) have none of it.
mergeInto(LibraryManager.library, {
  $tarpolinoSpeech: {
    // How many of the last reports the band keeps under the question.
    kept: 3,
    // The least room, in CSS px, that the band takes under the picture or beside it.
    leastHeight: 90,
    leastWidth: 160,
    started: false,

    // The band follows the picture: the page fits the canvas whenever its area changes.
    start: function() {
      const speech = tarpolinoSpeech;
      speech.started = true;
      const area = document.getElementById("area");
      const canvas = document.getElementById("schermo");
      if (!area || !canvas) {
        return;
      }
      const observer = new ResizeObserver(function() { speech.place(); });
      observer.observe(area);
      observer.observe(canvas);
      speech.place();
    },

    // Under the picture where the area has room there (a phone held upright), else beside it;
    // out of sight where neither has.
    place: function() {
      const speech = tarpolinoSpeech;
      const band = document.getElementById("banda");
      const area = document.getElementById("area").getBoundingClientRect();
      const picture = document.getElementById("schermo").getBoundingClientRect();
      const below = area.bottom - picture.bottom;
      const beside = area.right - picture.right;
      let box = null;
      if (below >= speech.leastHeight) {
        box = [area.left, picture.bottom, area.width, below];
      } else if (beside >= speech.leastWidth) {
        box = [picture.right, area.top, beside, area.height];
      }
      band.classList.toggle("nascosta", !box);
      band.classList.toggle("accanto", !!box && below < speech.leastHeight);
      const style = band.style;
      [style.left, style.top, style.width, style.height] =
          box ? box.map(function(v) { return v + "px"; }) : ["", "", "", ""];
    },

    // A new element for each sentence: a screen reader announces an addition, the question said
    // again with the same words too.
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
      line.textContent = text;
      // The band keeps what was said since the question was asked.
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
