// The page's start-up around the program: a load that fails says so on the page instead of
// leaving it black, and the installable page keeps its files for offline use.
"use strict";
(() => {
  const avviso = document.getElementById("avviso");
  // The first reason stays: what fails later is its consequence. The text, or its parts: strings
  // and elements.
  const mostra = (testo) => {
    if (avviso.hidden) {
      avviso.replaceChildren(...[].concat(testo));
      avviso.hidden = false;
    }
  };
  // The page of several files loads this script by name as well; the one-file page has it inside.
  const diviso = document.currentScript.hasAttribute("src");
  const caricamentoFallito = () => {
    if (diviso && location.protocol === "file:") {
      const intera = document.createElement("a");
      intera.href = "tarpolino.html";
      intera.textContent = "tarpolino.html";
      return ["Aperta dal disco questa pagina non può caricare il gioco: aprila da un sito web, " +
        "oppure apri ", intera, ", che lo contiene tutto."];
    }
    return "Il gioco non si è caricato: tarpolino.wasm manca o è danneggiato. Ricarica la pagina.";
  };

  // The page of several files fetches its WebAssembly here, so that every way it can fail comes
  // to the page: a fetch from disk rejects in a script the browser keeps its errors from.
  if (diviso) {
    Module.instantiateWasm = (imports, ricevi) => {
      const scarica = () => fetch("tarpolino.wasm", { credentials: "same-origin" });
      const intero = () => scarica().then((risposta) => {
        if (!risposta.ok) {
          throw new Error(`tarpolino.wasm: ${risposta.status}`);
        }
        return risposta.arrayBuffer();
      }).then((byte) => WebAssembly.instantiate(byte, imports));
      // Compiled as it arrives where the browser can; a host that serves it with another type,
      // or a browser that cannot, gets it whole.
      (WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(scarica(), imports).catch(intero)
                                        : intero())
        .then((esito) => ricevi(esito.instance, esito.module), (errore) => {
          console.error(errore);
          mostra(caricamentoFallito());
        });
      return {};
    };
  }
  if (typeof WebAssembly !== "object") {
    mostra("Questo browser non esegue WebAssembly: per giocare serve un browser più recente.");
  }
  // Until the runtime has started, an error anywhere is a failed load; afterwards the program
  // handles its own.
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

  // The worker starts once the name entry is on screen: fetching and keeping the files again
  // while the WebAssembly compiles would slow the first visit's start.
  if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator &&
      location.protocol !== "file:") {
    // A page that a worker served runs the build that worker kept; once a newer worker takes
    // over, the program's next start (a reload) is the new build's, and the page says so.
    if (navigator.serviceWorker.controller) {
      navigator.serviceWorker.addEventListener("controllerchange", () => {
        document.getElementById("novita").hidden = false;
      }, { once: true });
    }
    // The worker is registered under its build's version, read from the host past every cache:
    // a host may answer the browser's own check of sw.js with "not modified" when the files
    // went back to an older build, and a new address is fetched afresh.
    const registra = () => fetch("sw.js", { cache: "no-store" })
      .then((risposta) => {
        if (!risposta.ok) {
          throw new Error(`sw.js: ${risposta.status}`);
        }
        return risposta.text();
      })
      .then((testo) => {
        const versione = /^const version = "(\w+)";$/m.exec(testo);
        if (!versione) {
          throw new Error("sw.js names no version");
        }
        return navigator.serviceWorker.register(`sw.js?${versione[1]}`);
      })
      .catch((e) => console.warn("service worker:", e));
    new PerformanceObserver((marks, observer) => {
      if (marks.getEntriesByName("tarpolino-second-frame").length > 0) {
        observer.disconnect();
        registra();
      }
    }).observe({ type: "mark" });
  }
})();
