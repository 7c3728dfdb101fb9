// The run's record on the page (record_keeping.h; linked with --js-library beside
// tarpolino_library.js): kept in the browser's storage at each key the program reads and as the
// page is hidden, so that a tab the browser discards, a reload or a page closed by mistake comes
// back where it was. What goes wrong takes one line in the band and nothing else.
mergeInto(LibraryManager.library, {
  $tarpolinoRecord: {
    // The page's storage, or null where the browser refuses it.
    storage: null,
    // One record for each copy of the game on a site (or on a disk), whichever of its pages runs.
    name: "",
    // This tab's mark, kept with its record: two tabs do not mix their matches.
    tab: "",
    // What this tab kept last, while it is still the one kept.
    record: null,
    persistAsked: false,
    lines: {
      refused: "Il browser non dà spazio a questa pagina: la partita non sarà conservata se la " +
               "pagina si chiude.",
      fromDisk: "Aperta dal disco in questo browser, la pagina non può conservare la partita.",
      damaged: "La partita conservata era danneggiata: si ricomincia da capo.",
      foreignBuild: "La partita conservata è di un'altra versione del gioco: si ricomincia da capo.",
      noQuestion: "La partita conservata non si è potuta riprendere: si ricomincia da capo.",
      taken: "Un'altra scheda ha giocato dopo questa e conserva la sua partita: questa sarà " +
             "conservata di nuovo dal prossimo tasto.",
    },
    // A line reloaded pages say, for a record given up as the page started again.
    noteName: "tarpolino nota",

    line: function(text) {
      const line = document.getElementById("memoria");
      if (line) {
        line.textContent = text;
        line.hidden = false;
      }
    },
    refused: function() {
      const record = tarpolinoRecord;
      record.storage = null;
      record.record = null;
      record.line(location.protocol === "file:" ? record.lines.fromDisk : record.lines.refused);
    },
    // The stored item: this tab's mark and the record.
    stored: function() {
      const value = tarpolinoRecord.storage.getItem(tarpolinoRecord.name);
      const space = value === null ? -1 : value.indexOf(" ");
      return space < 0 ? { tab: null, record: value ?? "" }
                       : { tab: value.slice(0, space), record: value.slice(space + 1) };
    },
    keep: function(text) {
      const record = tarpolinoRecord;
      if (!record.storage) {
        return;
      }
      try {
        record.storage.setItem(record.name, record.tab + " " + text);
        record.record = text;
      } catch (e) {
        record.refused();
        return;
      }
      // Kept past the browser's clearing of a full cache, where it grants it.
      if (!record.persistAsked && navigator.storage && navigator.storage.persist) {
        record.persistAsked = true;
        navigator.storage.persist().catch(function() {});
      }
    },
    // Another tab has read a key since this one did: its match is the one kept now.
    checkTaken: function() {
      const record = tarpolinoRecord;
      if (record.storage && record.record !== null && record.stored().tab !== record.tab) {
        record.record = null;
        record.line(record.lines.taken);
      }
    },

    // False on a page with no line for it (the tests' key echo), which keeps nothing.
    start: function() {
      const record = tarpolinoRecord;
      if (!document.getElementById("memoria")) {
        return false;
      }
      record.name = "tarpolino partita " + location.pathname.replace(/[^/]*$/, "");
      record.tab = Math.random().toString(36).slice(2);
      try {
        const storage = window.localStorage;
        const probe = record.name + " ?";
        storage.setItem(probe, "");
        storage.removeItem(probe);
        record.storage = storage;
      } catch (e) {
        record.refused();
        return true;
      }
      try {
        const note = sessionStorage.getItem(record.noteName);
        if (note) {
          sessionStorage.removeItem(record.noteName);
          record.line(note);
        }
      } catch (e) {}
      document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "visible") {
          record.checkTaken();
        } else if (record.record !== null && record.stored().tab === record.tab) {
          record.keep(record.record);
        }
      });
      window.addEventListener("storage", function(e) {
        if (e.key === record.name) {
          record.checkTaken();
        }
      });
      return true;
    },
  },

  // The kept record copied out (-1: storage refused), its length whatever `size` is.
  tarpolinoKeptRecord__deps: ['$tarpolinoRecord'],
  tarpolinoKeptRecord: function(out, size) {
    const record = tarpolinoRecord;
    if (!record.start() || !record.storage) {
      return -1;
    }
    const text = record.stored().record;
    stringToUTF8(text, out, size);
    return lengthBytesUTF8(text);
  },

  tarpolinoKeepRecord__deps: ['$tarpolinoRecord'],
  tarpolinoKeepRecord: function(text) {
    const record = tarpolinoRecord;
    record.checkTaken();
    record.keep(UTF8ToString(text));
  },

  // 0 the run ended, 1 damaged, 2 another build's, 3 replayed elsewhere than its question.
  tarpolinoDropRecord__deps: ['$tarpolinoRecord'],
  tarpolinoDropRecord: function(why) {
    const record = tarpolinoRecord;
    if (!record.storage) {
      return;
    }
    // A run that ends leaves another tab's match where it is.
    if (why !== 0 || record.stored().tab === record.tab) {
      record.storage.removeItem(record.name);
    }
    record.record = null;
    const line = [null, record.lines.damaged, record.lines.foreignBuild, record.lines.noQuestion][why];
    if (why === 3) {
      // The program has gone on past where the record led: it starts again, at the intro, and
      // shows nothing of where it went meanwhile.
      document.documentElement.style.visibility = "hidden";
      try {
        sessionStorage.setItem(record.noteName, line);
      } catch (e) {}
      location.reload();
    } else if (line) {
      record.line(line);
    }
  },
});
