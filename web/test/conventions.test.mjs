// What the page owes the browser and the player around the program: the browser's own
// shortcuts left to it, a question before a match in progress is left, and the canvas still
// fitted once the program has ended.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedBrowser } from "./fixture.mjs";
import { echoed, keyboard, openGame, openIn, webBuild } from "./support.mjs";

const fixture = servedBrowser(webBuild);

// Reload, zoom, find, the address bar, tabs and windows, the system key's own, and Tab.
const shortcuts = [
  { key: "F5", code: "F5" },
  { key: "F5", code: "F5", ctrlKey: true },
  { key: "r", code: "KeyR", ctrlKey: true },
  { key: "R", code: "KeyR", ctrlKey: true, shiftKey: true },
  { key: "+", code: "Equal", ctrlKey: true, shiftKey: true },
  { key: "=", code: "Equal", ctrlKey: true },
  { key: "-", code: "Minus", ctrlKey: true },
  { key: "0", code: "Digit0", ctrlKey: true },
  { key: "+", code: "NumpadAdd", ctrlKey: true },
  { key: "-", code: "NumpadSubtract", ctrlKey: true },
  { key: "f", code: "KeyF", ctrlKey: true },
  { key: "l", code: "KeyL", ctrlKey: true },
  { key: "w", code: "KeyW", ctrlKey: true },
  { key: "t", code: "KeyT", ctrlKey: true },
  { key: "n", code: "KeyN", ctrlKey: true },
  { key: "a", code: "KeyA", metaKey: true },
  { key: "Meta", code: "MetaLeft", metaKey: true },
  // Tab moves the focus, out of the game and back.
  { key: "Tab", code: "Tab" },
  { key: "Tab", code: "Tab", shiftKey: true },
];
// Keys the game reads, or that the desktop gives codes for, next to the shortcuts above.
const gameKeys = [
  { key: "r", code: "KeyR" },
  { key: "a", code: "KeyA", ctrlKey: true },
  { key: "0", code: "Digit0" },
  { key: "F6", code: "F6" },
  { key: "Escape", code: "Escape" },
  { key: "l", code: "KeyL", altKey: true },
  // AltGr as Windows reports it: Ctrl and Alt.
  { key: "@", code: "KeyQ", ctrlKey: true, altKey: true },
];

test("the browser's shortcuts reach the browser; every other key is the game's", async () => {
  const page = await openGame(fixture.browser, fixture.server.url + "tasti_eco/");
  const press = (init) => page.evaluate((init) => {
    window.lines.length = 0;
    const event = new KeyboardEvent("keydown", { ...init, bubbles: true, cancelable: true });
    window.dispatchEvent(event);
    return event.defaultPrevented;
  }, init);
  const keys = await keyboard(page);
  for (const shortcut of shortcuts) {
    assert.equal(await press(shortcut), false, JSON.stringify(shortcut));
    // The echo prints F9's codes after whatever the shortcut gave: nothing.
    await keys.press({ code: "F9", key: "F9" });
    await page.waitForFunction(() => window.lines.filter((l) => l.startsWith("key ")).length >= 2);
    assert.deepEqual(echoed(await page.evaluate(() => window.lines)), [0, 67], JSON.stringify(shortcut));
  }
  for (const key of gameKeys) {
    assert.equal(await press(key), true, JSON.stringify(key));
  }
  await page.close();
});

// Whether leaving would ask: the page's beforeunload handlers cancel the event. (Headless
// Chromium shows no beforeunload dialog to Playwright, so the event is the page's own.)
const wouldAsk = (page) => page.evaluate(() => {
  const event = new Event("beforeunload", { cancelable: true });
  window.dispatchEvent(event);
  return event.defaultPrevented;
});

test("leaving the page asks first once a key has been typed, until the program ends", async () => {
  const page = await openGame(fixture.browser, fixture.server.url + "site/");
  // Nothing typed yet: nothing to lose.
  assert.equal(await wouldAsk(page), false);
  const keys = await keyboard(page);
  await keys.type("Anna\r3");
  assert.equal(await wouldAsk(page), true, "mid-match");
  // After the program's end the page is the player's to leave.
  await keys.press({ code: "Escape", key: "Escape" });
  await keys.press({ code: "Space", key: " " });
  await page.waitForSelector("#fine", { state: "visible", timeout: 5000 });
  assert.equal(await wouldAsk(page), false, "after the end");
  await page.close();
});

test("after the program has ended the canvas still fits the window", async () => {
  const page = await openIn(fixture.browser, fixture.server.url + "site/", { viewport: { width: 1920, height: 1080 } });
  const keys = await keyboard(page);
  await keys.type("Anna\r");
  await keys.press({ code: "Escape", key: "Escape" });
  await keys.press({ code: "Space", key: " " });
  await page.waitForSelector("#fine", { state: "visible", timeout: 5000 });
  const fits = () => page.evaluate(() => {
    const canvas = document.getElementById("schermo").getBoundingClientRect();
    const area = document.getElementById("area").getBoundingClientRect();
    return canvas.left >= area.left && canvas.top >= area.top && canvas.right <= area.right &&
           canvas.bottom <= area.bottom && Math.max(canvas.width / area.width, canvas.height / area.height);
  });
  assert.ok(await fits() > 0.85);
  // 1920 x 1080 to 1280 x 800: the 2x picture would be cut.
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.waitForFunction(() => document.getElementById("schermo").getBoundingClientRect().height <=
                                   document.getElementById("area").getBoundingClientRect().height);
  assert.ok(await fits() > 0.85, "the canvas fits the smaller window");
  await page.context().close();
});
