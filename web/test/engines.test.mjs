// What every browser engine must show of the page, each check one piece of code run in
// Chromium, Firefox and WebKit through engines.mjs: the headless frame for the same keys and
// clock second, the picture on screen, Alt+Enter, the one-file page from disk, the alert of a
// failed load, a match resumed after a reload, a reload with no network, and an opening by touch.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { engineNames, engines } from "./engines.mjs";
import { fixedClock, headlessFrame, serve, shownPicture, untilFrame, webBuild } from "./support.mjs";

const site = join(webBuild, "site");
const firstFrame = () => performance.getEntriesByName("tarpolino-first-frame").length > 0;
const shown = (id) => { const e = document.getElementById(id); return !!e && !e.hidden && e.offsetParent !== null; };

// A copy of the built site, changed by `change(dir)`, removed once this file's checks are done.
const copies = [];
function siteCopy(change) {
  const dir = join(mkdtempSync(join(tmpdir(), "tarpolino-site-")), "site");
  copies.push(dir);
  cpSync(site, dir, { recursive: true });
  change(dir);
  return dir;
}
after(() => copies.forEach((dir) => rmSync(join(dir, ".."), { recursive: true, force: true })));

const expectFrame = async (tab, keys, what) =>
  assert.equal(await untilFrame(tab, headlessFrame(keys)), 0, `${what}: pixels differing from the headless frame`);

// Each way the load can fail, as a broken host serves it, and what the alert must say.
const failures = [
  ["a missing wasm", (dir) => rmSync(join(dir, "tarpolino.wasm")), null, /tarpolino\.wasm manca o è danneggiato/],
  ["a damaged wasm", (dir) => writeFileSync(join(dir, "tarpolino.wasm"), "\0asm\x01\0\0\0garbage"), null,
   /tarpolino\.wasm manca o è danneggiato/],
  ["a missing script", (dir) => rmSync(join(dir, "tarpolino.js")), null, /manca tarpolino\.js/],
  ["no WebAssembly", () => {}, "delete window.WebAssembly;", /WebAssembly/],
];

for (const name of engineNames) {
  describe(name, () => {
    let engine;
    let server;
    before(async () => {
      engine = await engines[name]();
      server = await serve(site, { head: fixedClock });
    });
    after(async () => {
      await engine?.close();
      server?.close();
    });

    test("a name, the deal for the fixed second and a move show the headless frames; Esc and a key end it",
         async () => {
      const tab = await engine.open(server.url);
      await tab.waitFor(firstFrame);
      await expectFrame(tab, "", "the name entry");
      await tab.type("Anna\r3");
      await expectFrame(tab, "Anna\r3", "the deal");
      await tab.type("1L");
      await expectFrame(tab, "Anna\r31L", "the move");
      assert.equal(await tab.evaluate(shown, "fine"), false);
      await tab.press("Escape");
      await tab.press(" ");
      await tab.waitFor(shown, "fine", 5000);
      assert.match(await tab.evaluate(() => document.getElementById("esito").textContent), /terminato\. /);
      await tab.close();
    });

    // A whole factor and a sharp picture (a pixel ratio of 1: WebKit's WebDriver sets no other).
    test("the picture on screen is the frame, in exact blocks or sharp, centred", async () => {
      for (const [viewport, whole] of [[{ width: 1400, height: 1100 }, 2], [{ width: 1280, height: 720 }]]) {
        const tab = await engine.open(server.url, { viewport });
        await tab.waitFor(() => performance.getEntriesByName("tarpolino-second-frame").length > 0);
        // Two frames painted since: WebKit takes its screenshot from what it last presented.
        await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const p = await shownPicture(tab);
        const what = `${viewport.width} x ${viewport.height}: ${JSON.stringify(p)}`;
        const { box, area } = p;
        if (whole) {
          assert.deepEqual([box.width, box.height], [640 * whole, 480 * whole], what);
        } else {
          // The area's height filled exactly, the width at 4:3.
          assert.ok(box.height === area.height && Math.abs(box.width - area.height * 4 / 3) <= 1, what);
        }
        assert.equal(p.wrong, 0, `device pixels off their game pixel's colour, ${what}`);
        assert.equal(p.spill, 0, `the canvas beyond the picture, ${what}`);
        assert.ok(p.blockError < 12, what);
        const left = box.left - area.left;
        const top = box.top - area.top;
        assert.ok(Math.abs(left - (area.width - box.width - left)) <= 1 &&
                  Math.abs(top - (area.height - box.height - top)) <= 1, `centred, ${what}`);
        await tab.close();
      }
    });

    test("Alt+Enter toggles fullscreen", async () => {
      const tab = await engine.open(server.url);
      await tab.waitFor(firstFrame);
      for (const fullscreen of [true, false]) {
        await tab.chord("Alt", "Enter");
        await tab.waitFor((on) => !!document.fullscreenElement === on, fullscreen, 5000);
      }
      await tab.close();
    });

    test("tarpolino.html from disk plays its name entry", async () => {
      const dir = siteCopy((dir) => {
        const page = join(dir, "tarpolino.html");
        writeFileSync(page, readFileSync(page, "utf8").replace("<head>", `<head><script>${fixedClock}</script>`));
      });
      const tab = await engine.open(pathToFileURL(join(dir, "tarpolino.html")).href);
      await tab.waitFor(firstFrame);
      await expectFrame(tab, "", "the name entry");
      assert.equal(await tab.evaluate(shown, "avviso"), false);
      await tab.close();
    });

    test("each failed load shows its alert in Italian instead of a black page", async () => {
      for (const [what, breakIt, head, message] of failures) {
        const broken = await serve(siteCopy(breakIt), { head });
        try {
          const tab = await engine.open(broken.url);
          await tab.waitFor(shown, "avviso", 10000);
          assert.match(await tab.evaluate(() => document.getElementById("avviso").textContent), message, what);
          assert.equal(await tab.evaluate(firstFrame), false, what);
          await tab.close();
        } finally {
          broken.close();
        }
      }
    });

    test("a match reloaded, as a discarded tab is, comes back to its question; a damaged record says so", async () => {
      const tab = await engine.open(server.url);
      await tab.waitFor(firstFrame);
      await tab.type("Anna\r31L");
      await expectFrame(tab, "Anna\r31L", "the computer's answer");
      // Reloaded with no question before leaving, as the browser discards a tab.
      await tab.evaluate(() => { Module.tarpolino.typed = false; });
      await tab.reload();
      await tab.waitFor(() => performance.getEntriesByName("tarpolino-second-frame").length > 0);
      await expectFrame(tab, "Anna\r31L", "resumed");
      assert.match(await tab.evaluate(() => document.getElementById("domanda").textContent), /Carta ->/);
      // A damaged record: the intro, and the line that says so.
      await tab.evaluate(() => {
        localStorage.setItem("tarpolino partita /", "x T1;damaged");
        Module.tarpolino.typed = false;
      });
      await tab.reload();
      await tab.waitFor(() => !document.getElementById("memoria").hidden);
      assert.match(await tab.evaluate(() => document.getElementById("memoria").textContent), /danneggiata/);
      await expectFrame(tab, "", "the intro");
      await tab.close();
    });

    test("after a first visit a reload with no network shows the name entry", async () => {
      const host = await serve(site, { head: fixedClock });
      const tab = await engine.open(host.url);
      await tab.waitFor(() => navigator.serviceWorker.controller !== null, null, 10000);
      // The host gone, and the network too where the engine's automation can take it away
      // (WebKit's WebDriver has no network emulation).
      host.close();
      await tab.goOffline?.();
      await tab.reload();
      await tab.waitFor(firstFrame);
      await expectFrame(tab, "", "the name entry");
      assert.equal(await tab.evaluate(shown, "avviso"), false);
      await tab.close();
    });

    // WebKitGTK has no touch: its WebDriver taps as a mouse, and without a touch screen the
    // engine gives the page no touch events.
    test("an opening by touch alone on a phone shows the desktop's screens", { skip: name === "webkit" }, async () => {
      const tab = await engine.open(server.url, { viewport: { width: 390, height: 844 }, touch: true });
      await tab.waitFor(() => performance.getEntriesByName("tarpolino-second-frame").length > 0);
      const centre = (selector) => tab.evaluate((selector) => {
        const r = document.querySelector(selector).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      }, selector);
      const tap = async (key) => tab.tap(...await centre(`#tasti button[data-key="${key}"]`));
      const picture = () => tab.evaluate(() => {
        const r = document.getElementById("schermo").getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      });
      let box = await picture();
      // Tapping the picture, away from any card, brings up the keyboard for the name, and the
      // touch keys (at once where the engine's emulation says the pointer is coarse: Chromium's).
      await tab.tap(box.x + box.width / 2, box.y + box.height / 10);
      assert.equal(await tab.evaluate(shown, "tasti"), true, "the touch keys");
      assert.equal(await tab.evaluate(() => document.activeElement.id), "campo");
      // What a phone keyboard commits: text in the field.
      await tab.evaluate(() => document.execCommand("insertText", false, "Anna"));
      await expectFrame(tab, "Anna", "the name typed");
      await tap("Enter");
      await expectFrame(tab, "Anna\r", "Invio");
      await tap("3");
      await expectFrame(tab, "Anna\r3", "3");
      // The first of the player's cards, drawn at (60, 220) to (110, 290) of the frame, in the
      // picture as the touch keys left it.
      box = await picture();
      await tab.tap(box.x + (85 / 640) * box.width, box.y + (255 / 480) * box.height);
      await expectFrame(tab, "Anna\r31", "the first card");
      await tap("L");
      await expectFrame(tab, "Anna\r31L", "L");
      await tab.close();
    });
  });
}
