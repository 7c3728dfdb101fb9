// The match the page keeps in the browser's storage, in headless Chromium: closed without its
// unload handlers, reloaded in the middle of the result's glide, ended by Esc and the farewell;
// a damaged record, another build's, a browser that refuses storage, and two tabs.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedBrowser } from "./fixture.mjs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { canvasPixels, differing, fixedClock, headlessFrame, keptMatch, keyboard, keyEntries, pngPixels,
         rewritten, untilFrame, webBuild } from "./support.mjs";

const fixture = servedBrowser(join(webBuild, "site"));
const item = keptMatch;

// The page's second frame is shown: the name entry, or the question a replay caught up with.
const caughtUp = (page) =>
  page.waitForFunction(() => performance.getEntriesByName("tarpolino-second-frame").length > 0);
// A page reloaded, at its first question again.
const reloaded = async (page) => {
  await page.reload();
  await caughtUp(page);
};

// A page of `context` at its first question: the intro's or the one a kept match resumes at.
async function open(context, { initScript = fixedClock, url = fixture.server.url } = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.addInitScript(initScript);
  await page.goto(url);
  await caughtUp(page);
  return page;
}

const question = (page) => page.textContent("#domanda");
const line = (page) => page.evaluate(() => {
  const line = document.getElementById("memoria");
  return line.hidden ? null : line.textContent;
});
const stored = (page) => page.evaluate((item) => localStorage.getItem(item), item);

test("closed without its unload handlers at the computer's answer, the page comes back to it", async () => {
  const context = await fixture.browser.newContext();
  const first = await open(context);
  const keys = await keyboard(first);
  await keys.type("Anna\r31L");
  assert.equal(await untilFrame(first, headlessFrame("Anna\r31L")), 0);
  await first.waitForFunction((item) => /;[0-9a-f]{8};[^;]*;[0-9a-f]{8}$/.test(localStorage.getItem(item) ?? ""),
                              item);
  const frame = await canvasPixels(first);
  const asked = await question(first);
  assert.match(asked, /Carta/);
  await first.close({ runBeforeUnload: false });

  const again = await open(context);
  assert.equal(differing(await canvasPixels(again), frame), 0, "the same frame, pixel for pixel");
  assert.equal(await question(again), asked);
  assert.equal(await line(again), null);
  // It plays on from there: the card question takes a card.
  await (await keyboard(again)).type("1L");
  assert.equal(await untilFrame(again, headlessFrame("Anna\r31L1L")), 0);
  assert.deepEqual([...first.errors, ...again.errors], []);
  await context.close();
});

test("reloaded in the middle of the result's glide, the page comes back to the result", async () => {
  const context = await fixture.browser.newContext();
  const page = await open(context);
  const keys = await keyboard(page);
  await keys.type("Anna\r3");
  await page.waitForFunction((item) => localStorage.getItem(item) !== null, item);
  // Seventeen turns and a card of the last, as if played: the record of that run.
  const played = "Anna\r3" + "1L".repeat(18);
  const kept = rewritten(await stored(page), (f) => [f[0], f[1], "-", f[3] + keyEntries("1L".repeat(17) + "1")]);
  await page.evaluate(([item, kept]) => localStorage.setItem(item, kept), [item, kept]);
  await reloaded(page);
  assert.match(await question(page), /Mossa|mossa|M, T|L/);
  await (await keyboard(page)).type("L");
  await page.waitForFunction(() => /winner|parita/.test(document.getElementById("resoconti").textContent),
                             null, { timeout: 10000 });
  await reloaded(page);
  assert.equal(differing(await canvasPixels(page), await pngPixels(page, headlessFrame(played))), 0);
  assert.match(await question(page), /winner|parita/);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("after Esc and the farewell the next start is the intro", async () => {
  const context = await fixture.browser.newContext();
  const page = await open(context);
  const intro = await canvasPixels(page);
  const keys = await keyboard(page);
  await keys.type("Anna\r3");
  await keys.press({ code: "Escape", key: "Escape" });
  await keys.press({ code: "Space", key: " " });
  await page.waitForSelector("#fine", { state: "visible", timeout: 5000 });
  assert.equal(await stored(page), null);
  await reloaded(page);
  assert.equal(differing(await canvasPixels(page), intro), 0);
  assert.equal(await line(page), null);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a damaged record, another build's and one leading elsewhere start at the intro with their line", async () => {
  const context = await fixture.browser.newContext();
  const fresh = await open(context);
  const intro = await canvasPixels(fresh);
  await (await keyboard(fresh)).type("Anna\r3");
  await fresh.waitForFunction((item) => localStorage.getItem(item) !== null, item);
  const kept = await stored(fresh);
  await context.close();
  const cases = [
    { name: "damaged", value: kept.slice(0, -5), line: /danneggiata/ },
    { name: "not a record", value: "{\"partita\": 1}", line: /danneggiata/ },
    { name: "another build", value: rewritten(kept, (f) => [f[0], "0123456789abcdef", f[2], f[3]]),
      line: /altra versione/ },
    // Its question's frame is not the one it replays to: the page starts again, and says so.
    { name: "leading elsewhere", value: rewritten(kept, (f) => [f[0], f[1], "00000000", f[3]]),
      line: /non si è potuta riprendere/ },
  ];
  for (const c of cases) {
    const own = await fixture.browser.newContext();
    await own.addInitScript(`${fixedClock}
      if (!sessionStorage.getItem("prova")) {
        sessionStorage.setItem("prova", "1");
        localStorage.setItem(${JSON.stringify(item)}, ${JSON.stringify(c.value)});
      }`);
    const page = await open(own, { initScript: "" });
    await page.waitForFunction(() => !document.getElementById("memoria").hidden, null, { timeout: 5000 });
    assert.match(await line(page), c.line, c.name);
    assert.equal(differing(await canvasPixels(page), intro), 0, c.name);
    assert.equal(await stored(page), null, c.name);
    assert.deepEqual(page.errors, [], c.name);
    await own.close();
  }
});

test("storage refused: the page plays as before and says the match will not be kept", async () => {
  const context = await fixture.browser.newContext();
  const page = await open(context, { initScript: `${fixedClock}
    Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("The user denied storage", "SecurityError"); },
    });` });
  assert.match(await line(page), /non sarà conservata/);
  await (await keyboard(page)).type("Anna\r31L");
  assert.equal(await untilFrame(page, headlessFrame("Anna\r31L")), 0);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("two tabs: the last to read a key keeps its match, the other says so", async () => {
  const context = await fixture.browser.newContext();
  const first = await open(context);
  await (await keyboard(first)).type("Anna\r3");
  await first.waitForFunction((item) => localStorage.getItem(item) !== null, item);
  const mark = (page) => page.evaluate((item) => localStorage.getItem(item).split(" ")[0], item);
  const firstMark = await mark(first);
  // The second tab resumes the same match and, waiting on its question, keeps it.
  const second = await open(context);
  await (await keyboard(second)).type("1");
  await second.waitForFunction(([item, mark]) => !localStorage.getItem(item).startsWith(mark), [item, firstMark]);
  const secondMark = await mark(second);
  await first.waitForFunction(() => !document.getElementById("memoria").hidden, null, { timeout: 5000 });
  assert.match(await line(first), /altra scheda/);
  assert.equal(await line(second), null);
  // The first plays on, and keeps its match again.
  await (await keyboard(first)).type("2");
  await first.waitForFunction(([item, mark]) => !localStorage.getItem(item).startsWith(mark), [item, secondMark]);
  await second.waitForFunction(() => !document.getElementById("memoria").hidden, null, { timeout: 5000 });
  assert.match(await line(second), /altra scheda/);
  assert.deepEqual([...first.errors, ...second.errors], []);
  await context.close();
});

test("the one-file page opened from disk keeps its match too", async () => {
  const context = await fixture.browser.newContext();
  const url = pathToFileURL(join(webBuild, "site", "tarpolino.html")).href;
  const first = await open(context, { url });
  await (await keyboard(first)).type("Anna\r3");
  assert.equal(await untilFrame(first, headlessFrame("Anna\r3")), 0);
  await first.close({ runBeforeUnload: false });
  const again = await open(context, { url });
  assert.equal(await untilFrame(again, headlessFrame("Anna\r3")), 0);
  assert.match(await question(again), /Carta/);
  assert.deepEqual([...first.errors, ...again.errors], []);
  await context.close();
});
