// What the page offers around the picture for the question the program asks, each check run in
// Chromium, Firefox and WebKit through engines.mjs: the row's keys, as the program names them; a
// click on the picture where it shows a choice; the band's words, large and outside the picture.
import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { eachEngine } from "./engines.mjs";
import { fixedClock, headlessFrame, untilFrame, webBuild } from "./support.mjs";

const site = join(webBuild, "site");
const firstFrame = () => performance.getEntriesByName("tarpolino-first-frame").length > 0;

// The row's slots: each key's label and code, null for a slot left empty, and where each is.
const slots = () => [...document.querySelectorAll("#tasti button.tasto")].map((b) => {
  const r = b.getBoundingClientRect();
  return { key: b.hidden ? null : [b.textContent, Number(b.dataset.tasto), b.getAttribute("aria-label")],
           box: [r.left, r.top, r.width, r.height] };
});
const labelsAre = (expected) => JSON.stringify([...document.querySelectorAll("#tasti button.tasto")]
  .map((b) => (b.hidden ? null : b.textContent))) === JSON.stringify(expected);

// The CSS px of the viewport at the middle of the place the program gave key `key`.
const placeOf = (key) => {
  const page = Module.tarpolino;
  const a = page.tapAreas().find((a) => a[4] === key);
  const box = page.canvas.getBoundingClientRect();
  const ratio = devicePixelRatio;
  return a && [box.left + (page.offset[0] + ((a[0] + a[2] / 2) / 640) * page.picture[0]) / ratio,
               box.top + (page.offset[1] + ((a[1] + a[3] / 2) / 480) * page.picture[1]) / ratio];
};

// The band's parts as shown: text, font size, box; and the picture's box.
const band = () => {
  const part = (id) => {
    const e = document.getElementById(id);
    const r = e.getBoundingClientRect();
    const line = e.firstElementChild;
    return { text: e.textContent, kind: e.className, shown: r.width > 0 && r.height > 0,
             size: line ? parseFloat(getComputedStyle(line).fontSize) : 0,
             box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom } };
  };
  const r = document.getElementById("schermo").getBoundingClientRect();
  return { question: part("chiesto"), refusal: part("rifiuto"), reports: part("notizie"),
           picture: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
           viewport: [innerWidth, innerHeight] };
};
const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
                          b.top < a.bottom - 0.5;

eachEngine(site, fixedClock, (name, fixture) => {

  test("the row offers each question's keys alone, named by what they do, in slots that stay put", async () => {
    const tab = await fixture.engine.open(fixture.server.url, { viewport: { width: 1280, height: 800 } });
    await tab.waitFor(firstFrame);
    // With a mouse the row comes with the help line's "Tasti".
    await tab.evaluate(() => document.getElementById("mostra-tasti").click());
    const steps = [
      ["", "the name", ["Invio", null, null, null]],
      ["Anna\r", "the menu", ["1 Cambia il nome", "2 Regole", "3 Gioca", "Esc Esci"]],
      ["2", "the rules", ["Continua", null, null, null]],
      [" 3", "the card question", ["1 · 7 di cuori", "2 · 4 di picche", "3 · 9 di cuori", "Esc Esci"]],
      ["1", "the move question", ["M Ruba il mazzetto", "T Prendi dal tavolo", "L Lascia sul tavolo", "Esc Esci"]],
    ];
    const codes = { "Invio": 13, "Continua": 13, "Esc": 27 };
    let boxes;
    for (const [keys, what, labels] of steps) {
      await tab.type(keys);
      await tab.waitFor(labelsAre, labels, 10000).catch(async (e) => {
        throw new Error(`${what}: ${JSON.stringify(await tab.evaluate(slots))}: ${e.message}`);
      });
      const row = await tab.evaluate(slots);
      for (const [i, slot] of row.entries()) {
        if (slot.key) {
          const [label, code, ariaLabel] = slot.key;
          // Named by its label alone: what a screen reader says is what the key shows.
          assert.equal(ariaLabel, null, `${what}: ${label}`);
          const first = label.split(" ")[0];
          assert.equal(code, codes[first] ?? first.charCodeAt(0), `${what}: ${label}`);
          assert.ok(slot.box[2] >= 48 && slot.box[3] >= 48, `${what}: ${label} ${slot.box}`);
        }
        assert.deepEqual(slot.box, (boxes ??= row.map((s) => s.box))[i], `${what}: slot ${i} moved`);
      }
    }
    await tab.close();
  });

  test("a click on a menu line chooses its option, Esc's asks first, one anywhere on a 'Premi un tasto' screen goes on",
       async () => {
    const tab = await fixture.engine.open(fixture.server.url, { viewport: { width: 1280, height: 800 } });
    await tab.waitFor(firstFrame);
    await tab.type("Anna\r");
    await tab.waitFor(labelsAre, ["1 Cambia il nome", "2 Regole", "3 Gioca", "Esc Esci"]);
    await tab.click(...await tab.evaluate(placeOf, "2".charCodeAt(0)));
    assert.equal(await untilFrame(tab, headlessFrame("Anna\r2")), 0, "the rules, by their line");
    // Anywhere on the rules: the top left corner of the picture.
    const corner = await tab.evaluate(() => {
      const r = document.getElementById("schermo").getBoundingClientRect();
      return [r.left + r.width / 20, r.top + r.height / 20];
    });
    await tab.click(...corner);
    assert.equal(await untilFrame(tab, headlessFrame("Anna\r2\r")), 0, "the menu again");
    await tab.waitFor(labelsAre, ["1 Cambia il nome", "2 Regole", "3 Gioca", "Esc Esci"]);
    // The Esc line asks first, in the row's place, the row being hidden with a mouse.
    await tab.click(...await tab.evaluate(placeOf, 27));
    await tab.waitFor(() => document.getElementById("uscita").offsetParent !== null);
    await tab.evaluate(() => document.getElementById("resta").click());
    assert.equal(await tab.evaluate(() => document.getElementById("tasti").offsetParent !== null), false);
    await tab.click(...await tab.evaluate(placeOf, "3".charCodeAt(0)));
    assert.equal(await untilFrame(tab, headlessFrame("Anna\r2\r3")), 0, "the deal, by its line");
    await tab.close();
  });

  // A phone held sideways (by touch where the engine emulates one: not WebKitGTK) and a laptop.
  test("the band shows the question and a refusal large, outside the picture, and no answered question",
       async () => {
    for (const [viewport, touch] of [[{ width: 844, height: 390 }, name !== "webkit"],
                                     [{ width: 1280, height: 800 }, false]]) {
      const what = `${viewport.width} x ${viewport.height}`;
      const tab = await fixture.engine.open(fixture.server.url, { viewport, touch });
      await tab.waitFor(firstFrame);
      await tab.type("Anna\r3");
      await tab.waitFor(() => document.getElementById("chiesto").textContent === "Carta -> ");
      // 7 of hearts takes nothing from a table of 4, 8, 1 and 3: refused, the card asked again.
      await tab.type("1T");
      await tab.waitFor(() => document.getElementById("rifiuto").textContent !== "" &&
                              document.getElementById("chiesto").textContent === "Carta -> ");
      const shown = await tab.evaluate(band);
      assert.match(shown.refusal.text, /^Mossa rifiutata/, what);
      for (const part of [shown.question, shown.refusal]) {
        assert.ok(part.shown && part.size >= 16, `${what}: ${JSON.stringify(part)}`);
        assert.ok(!overlap(part.box, shown.picture), `${what}: over the picture: ${JSON.stringify(shown)}`);
        assert.ok(part.box.left >= 0 && part.box.top >= 0 && part.box.right <= shown.viewport[0] + 0.5 &&
                  part.box.bottom <= shown.viewport[1] + 0.5, `${what}: off the screen: ${JSON.stringify(part)}`);
      }
      // While the computer thinks: its pause in the question's place, the move's report, no
      // question left to answer and the refusal gone with the answer.
      await tab.type("1L");
      await tab.waitFor(() => /eleborando/.test(document.getElementById("chiesto").textContent));
      const thinking = await tab.evaluate(band);
      assert.equal(thinking.question.kind, "attesa", what);
      assert.equal(thinking.refusal.text, "", what);
      assert.equal(thinking.reports.text, "Anna ha lasciato una carta sul tavolo.", what);
      assert.ok(thinking.question.size >= 16 && thinking.reports.size >= 16, `${what}: ${JSON.stringify(thinking)}`);
      await tab.waitFor(() => document.getElementById("chiesto").textContent === "Carta -> ", null, 10000);
      await tab.close();
    }
  });
});
