// The page for a player who listens with a screen reader or reads on a phone: the program's
// sentences in live regions (a question at once, reports in their turn), the game as an
// application that has the focus at load, touch keys named by what they do, the band that shows
// the question in large text, and the name field kept to the name.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedBrowser } from "./fixture.mjs";
import { join } from "node:path";
import { fixedClock, headlessFrame, keyboard, openIn, untilFrame, webBuild } from "./support.mjs";

const fixture = servedBrowser(join(webBuild, "site"));

// Every sentence that reaches a live region, in order, as a screen reader is told of it: each
// element added to the question's region or the reports'. An addition whose text is the one
// added last, in either region, is dropped as a duplicate (Orca does so): it is not heard. The
// words are those a voice says, without zero-width spaces.
const listen = `${fixedClock}
  window.said = [];
  let last = null;
  new MutationObserver((records) => {
    for (const record of records) {
      const question = { domanda: true, resoconti: false }[record.target.id];
      for (const node of question === undefined ? [] : record.addedNodes) {
        if (node.textContent !== last) {
          window.said.push({ question, text: node.textContent.replaceAll("\\u200b", "") });
        }
        last = node.textContent;
      }
    }
  }).observe(document, { childList: true, subtree: true });`;

// Waits for the next sentence after the `from`th that matches `pattern` in its region; returns
// its index and text.
async function heard(page, from, pattern, question, timeout = 10000) {
  const found = await page.waitForFunction(([from, source, question]) => {
    const i = window.said.findIndex((s, i) => i >= from && s.question === question && new RegExp(source).test(s.text));
    return i >= 0 && { index: i, text: window.said[i].text };
  }, [from, pattern.source, question], { timeout }).catch(async () => {
    throw new Error(`${question ? "question" : "report"} ${pattern} not heard after #${from}: ${
      JSON.stringify(await page.evaluate(() => window.said.slice(-6)))}`);
  });
  return found.jsonValue();
}

const desktop = { viewport: { width: 1280, height: 720 } };
const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

test("a whole match by ear: brief questions, the review keys and the repeat announced anew, the result once", async () => {
  const page = await openIn(fixture.browser, fixture.server.url, desktop, { initScript: listen });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const keys = await keyboard(page);
  const regions = await page.evaluate(() => ["domanda", "resoconti"].map((id) => {
    const e = document.getElementById(id);
    return [e.getAttribute("aria-live"), e.getAttribute("aria-atomic")];
  }));
  assert.deepEqual(regions, [["assertive", "true"], ["polite", null]]);

  let at = await heard(page, 0, /^Il Tarpolino\. Introduci il tuo nome \(max 12 caratteri\) e premi invio$/, true);
  await keys.type("Anna");
  assert.equal(await untilFrame(page, headlessFrame("Anna")), 0);
  assert.equal(await page.textContent("#scritto"), "Anna", "the band shows the name typed");
  await keys.type("\r");
  at = await heard(page, at.index + 1, /Opzioni: 1 - Cambia il nome\. 2 - Regole e comandi del gioco\. 3 - Gioca\. Esc - Esci\. Scelta$/, true);
  assert.deepEqual(await page.evaluate(() => window.said.filter((s) => /^[An]$/.test(s.text))), [],
                   "the letters typed are the screen reader's own key echo's to say");
  assert.equal(await page.isVisible("#scritto"), false, "the name's box goes with the name");

  // The table as dealt for the fixed clock, which the screen shows too: what the choice of a
  // card needs, and no more.
  await keys.type("3");
  at = await heard(page, at.index + 1, /Carta\.$/, true);
  const question = "In mano: 1: 7 di cuori, 2: 4 di picche, 3: 9 di cuori. " +
                   "Sul tavolo: 4 di fiori, 8 di picche, 1 di fiori, 3 di fiori. Carta.";
  assert.equal(at.text, "Scelta: 3. " + question, "the menu's choice, then the question");
  const table = at;

  // Each review key, and the repeat chord, announced anew in the question's region, even where
  // its words are those already there; nothing drawn.
  const review = [
    ["4", "In mano: 1: 7 di cuori, 2: 4 di picche, 3: 9 di cuori"],
    ["5", "Sul tavolo: 4 di fiori, 8 di picche, 1 di fiori, 3 di fiori."],
    ["6", "Il vostro mazzetto: vuoto, il mazzetto del computer: vuoto."],
    ["7", "Nel mazzo: 30 carte. In mano al computer: 3 carte."],
    ["8", "Nessuna mossa ancora."],
    ["9", "Anna 's turn. In mano: 1: 7 di cuori, 2: 4 di picche, 3: 9 di cuori. Sul tavolo: 4 di " +
          "fiori, 8 di picche, 1 di fiori, 3 di fiori. In mano al computer: 3 carte. Il vostro mazzetto: " +
          "vuoto, il mazzetto del computer: vuoto. Nel mazzo: 30 carte."],
    ["0", table.text], ["0", table.text], [",", question], [",", "Scelta: 3."], [".", question],
  ];
  for (const [key, text] of review) {
    await keys.type(key);
    at = await heard(page, at.index + 1, /./, true);
    assert.equal(at.text, text, `key ${key}`);
  }
  await keys.down({ code: "ControlLeft", key: "Control", modifiers: keys.modifierBits.ctrl });
  await keys.down({ code: "AltLeft", key: "Alt", modifiers: keys.modifierBits.ctrl | keys.modifierBits.alt });
  await keys.press({ code: "Enter", key: "Enter", modifiers: keys.modifierBits.ctrl | keys.modifierBits.alt });
  await keys.up({ code: "AltLeft", key: "Alt", modifiers: keys.modifierBits.ctrl });
  await keys.up({ code: "ControlLeft", key: "Control" });
  at = await heard(page, at.index + 1, /Carta\.$/, true);
  assert.equal(at.text, table.text);
  assert.equal(await untilFrame(page, headlessFrame("Anna\r3")), 0, "a review key or the chord drew something");

  // The move question, then a lower-case move answered in speech alone; a move, the computer's
  // pause and its move, which opens the next question.
  await keys.type("1");
  at = await heard(page, at.index + 1, /^7 di cuori\. Mossa: M, T o L\.$/, true);
  await keys.type("l");
  at = await heard(page, at.index + 1, /^M, T o L maiuscole\.$/, true);
  await keys.type("L");
  at = await heard(page, at.index + 1, /^Anna ha lasciato 7 di cuori\. Il computer sta eleborando la mossa da fare\.\.\.$/, false);
  at = await heard(page, at.index + 1, /^Il computer ha preso 7 di cuori con 7 di quadri\. In mano: .*Carta\.$/, true);
  assert.ok(at.text.includes("Mazzetto del computer: 7 di cuori."), at.text);

  // Every turn the first card left on the table, to the result: said once as the words glide
  // in, and its question after.
  for (let turn = 2; turn < 18; ++turn) {
    await keys.type("1L");
    at = await heard(page, at.index + 1, /Carta\.$/, true);
  }
  await keys.type("1L");
  const result = "The winner is Computer. Il vostro mazzetto: vuoto, il mazzetto del computer: 9 di fiori in cima, 26 carte.";
  at = await heard(page, at.index + 1, /^The winner is/, false, 20000);
  assert.equal(at.text, result);
  at = await heard(page, at.index + 1, /Premi Esc per uscire o qualunque altro tasto per una nuova partita\.$/, true, 20000);
  assert.equal(at.text, "Premi Esc per uscire o qualunque altro tasto per una nuova partita.");
  assert.equal(await page.evaluate(() => window.said.filter((s) => s.text.includes("The winner is")).length), 1,
               "the result said once");
  assert.equal(await untilFrame(page, headlessFrame("Anna\r3" + "1L".repeat(18))), 0, "the result shown");

  // The program's end is said where the focus goes, with the button.
  await keys.press({ code: "Escape", key: "Escape" });
  await heard(page, at.index + 1, /Premi un tasto per terminare il programma/, true);
  await keys.type(" ");
  await page.waitForSelector("#ancora", { state: "visible" });
  const { focused } = await tree(page);
  assert.deepEqual([focused?.role, focused?.name, focused?.description],
                   ["button", "Gioca ancora", "Il Tarpolino è terminato. Arrivederci!"]);
  assert.deepEqual(errors, []);
  await page.context().close();
});

// The focused node and the nodes of the page's tree, as a screen reader reads them.
async function tree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const named = nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, name: n.name?.value ?? "", description: n.description?.value ?? "",
    focused: (n.properties ?? []).some((p) => p.name === "focused" && p.value.value),
  }));
  // The document has the focus too: the node focused within it comes after it.
  return { nodes: named, focused: named.findLast((n) => n.focused) };
}

test("the game is an application with the focus at load, Tab leaves it and coming back says the question, the keys are named by what they do", async () => {
  const page = await openIn(fixture.browser, fixture.server.url, desktop, { initScript: listen });
  const keys = await keyboard(page);
  const { focused } = await tree(page);
  assert.deepEqual([focused?.role, focused?.name], ["application", "Il Tarpolino"]);
  assert.match(focused.description, /M, T o L maiuscole.*4 le vostre carte.*9 tutto.*virgola e punto.*0 la domanda/,
               "the help line, its description, names the listening keys");
  // Tab moves the focus and types nothing; Shift+Tab brings it back, says the question waiting
  // again, and keys reach the game.
  let at = await heard(page, 0, /Introduci il tuo nome/, true);
  await keys.press({ code: "Tab", key: "Tab" });
  assert.notEqual((await tree(page)).focused?.role, "application");
  await keys.press({ code: "Tab", key: "Tab", modifiers: keys.modifierBits.shift });
  assert.equal((await tree(page)).focused?.role, "application");
  at = await heard(page, at.index + 1, /Introduci il tuo nome/, true);
  await keys.type("Anna");
  assert.equal(await untilFrame(page, headlessFrame("Anna")), 0, "Tab typed into the name, or the name was lost");
  // Once the name is in, the name's field is no stop of the tab order.
  await keys.type("\r");
  at = await heard(page, at.index + 1, /Scelta$/, true);
  await keys.press({ code: "Tab", key: "Tab" });
  assert.notEqual(await page.evaluate(() => document.activeElement.id), "campo");
  await keys.press({ code: "Tab", key: "Tab", modifiers: keys.modifierBits.shift });
  at = await heard(page, at.index + 1, /Scelta$/, true);
  await page.context().close();

  const touch = await openIn(fixture.browser, fixture.server.url, phone);
  const { nodes } = await tree(touch);
  // The name's question: its field's key and Invio, and no key it does not take.
  const buttons = nodes.filter((n) => n.role === "button").map((n) => n.name);
  assert.deepEqual(buttons, ["Invio", "Tastiera"]);
  assert.ok(nodes.some((n) => n.role === "application" && n.name === "Il Tarpolino"));
  // The band's words are the live regions' to say: a screen reader hears no sentence twice.
  assert.equal(await touch.evaluate(() => [...document.querySelectorAll("#chiesto, #rifiuto, #notizie, #pagina")]
    .every((e) => e.getAttribute("aria-hidden") === "true")), true);
  await touch.context().close();
});

test("on a phone held upright the band shows the question large, and the name field is the name's alone", async () => {
  const page = await openIn(fixture.browser, fixture.server.url, phone, { initScript: listen });
  const cdp = await page.context().newCDPSession(page);
  const tap = (name) => page.getByRole("button", { name, exact: true }).tap();
  const focus = () => page.evaluate(() => document.activeElement.id);
  const band = () => page.evaluate(() => {
    const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const question = document.getElementById("chiesto");
    return { band: rect("banda"), question: rect("chiesto"), picture: rect("schermo"), keys: rect("tasti"),
             said: document.getElementById("domanda").textContent, text: question.textContent,
             size: parseFloat(getComputedStyle(question).fontSize),
             typed: document.getElementById("scritto").textContent };
  });
  // The name is asked at load: the field has the focus, for the phone's keyboard.
  assert.equal(await focus(), "campo");
  await cdp.send("Input.insertText", { text: "Anna" });
  assert.equal(await untilFrame(page, headlessFrame("Anna")), 0);
  let shown = await band();
  assert.equal(shown.typed, "Anna");
  await tap("Invio");
  await heard(page, 0, /Scelta$/, true);
  assert.equal(await focus(), "area", "the field keeps the focus after the name");
  await tap("3 Gioca");
  await heard(page, 0, /Carta\.$/, true);
  shown = await band();
  assert.match(shown.said, /In mano: 1: 7 di cuori/);
  assert.equal(shown.text, "Carta -> ");
  assert.ok(shown.size >= 16, `the question at ${shown.size} CSS px`);
  assert.ok(shown.band.top >= shown.picture.bottom - 0.5 && shown.band.bottom <= shown.keys.top + 0.5,
            `the band between the picture and the keys: ${JSON.stringify(shown)}`);
  assert.ok(shown.question.height >= shown.size && shown.question.bottom <= shown.band.bottom + 0.5,
            `the question shown whole: ${JSON.stringify(shown)}`);

  // A tap on the table away from the cards, and on the band, types nothing and brings up no keyboard.
  const box = await page.locator("#schermo").boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 10);
  await page.touchscreen.tap(shown.band.left + 20, shown.band.top + 10);
  assert.notEqual(await focus(), "campo");
  assert.equal(await untilFrame(page, headlessFrame("Anna\r3")), 0);
  await page.context().close();
});
