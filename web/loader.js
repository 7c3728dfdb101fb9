// The page's start-up around the program: a load that fails says so on the page instead of
// leaving it black, and the installable page keeps its files for offline use.
"use strict";
(() => {
  const avviso = document.getElementById("avviso");
  // The first reason stays: what fails later is its consequence.
  const mostra = (testo) => {
    if (avviso.hidden) {
      avviso.textContent = testo;
      avviso.hidden = false;
    }
  };
  // The page of several files loads the program by name; the one-file page has it inside.
  const diviso = document.querySelector('script[src="tarpolino.js"]') !== null;
  const caricamentoFallito = () => {
    if (diviso && location.protocol === "file:") {
      return "Aperta dal disco questa pagina non può caricare il gioco: aprila da un sito web, " +
        "oppure apri tarpolino.html, che lo contiene tutto.";
    }
    return "Il gioco non si è caricato: tarpolino.wasm manca o è danneggiato. Ricarica la pagina.";
  };

  if (typeof WebAssembly !== "object") {
    mostra("Questo browser non esegue WebAssembly: per giocare serve un browser più recente.");
  }
  // Until the runtime has started, an error anywhere is a failed load (a file that cannot be
  // fetched from disk rejects with no abort); afterwards the program handles its own.
  let avviato = false;
  const avvio = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    avviato = true;
    avvio?.();
  };
  Module.onAbort = () =>
    mostra(avviato ? "Il Tarpolino si è fermato per un errore. Ricarica la pagina." : caricamentoFallito());
  window.addEventListener("unhandledrejection", () => avviato || mostra(caricamentoFallito()));
  // A script that does not load fires its error on the element only: caught on the way down.
  window.addEventListener("error", (e) => {
    if (e.target instanceof HTMLScriptElement) {
      mostra(`Il gioco non si è caricato: manca ${e.target.getAttribute("src")}. Ricarica la pagina.`);
    } else if (!avviato && e.target === window) {
      mostra(caricamentoFallito());
    }
  }, true);

  if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator &&
      location.protocol !== "file:") {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("service worker:", e));
    });
  }
})();
