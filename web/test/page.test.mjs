// The game's page in headless Chromium: the same frame as the headless backend for the same
// keys and clock second, the end of the program on the page, and start-up failure on the page.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedBrowser } from "./fixture.mjs";
import { join } from "node:path";
import { canvasPixels, differing, differingFromFrame, fixedClock, headlessFrame, keyboard, openGame,
         pngPixels, webBuild } from "./support.mjs";

const fixture = servedBrowser(join(webBuild, "site"));

test("a name, 3, a card and a move show the headless frame; Esc and a key end it", async () => {
  const page = await openGame(fixture.browser, fixture.server.url, { initScript: fixedClock });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const keys = await keyboard(page);
  await keys.type("Anna\r31L");
  const frame = headlessFrame("Anna\r31L");
  const expected = await pngPixels(page, frame);
  assert.equal(expected.length, 640 * 480 * 4);
  assert.equal(await differingFromFrame(page, frame), 0, "pixels differing from the headless frame");

  assert.equal(await page.isVisible("#fine"), false);
  await keys.press({ code: "Escape", key: "Escape" });
  await keys.press({ code: "Space", key: " " });
  await page.waitForSelector("#fine", { state: "visible", timeout: 5000 });
  assert.match(await page.textContent("#esito"), /terminato/);
  assert.doesNotMatch(await page.textContent("#esito"), /stato/);
  assert.deepEqual(errors, []);
  // Keys are the page's again once the program has ended.
  assert.equal(await page.evaluate(() => document.activeElement.id), "ancora");

  // Playing again starts the program afresh, at the name entry.
  await Promise.all([page.waitForEvent("load"), page.click("#ancora")]);
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
  assert.equal(await page.isVisible("#fine"), false);
  assert.notEqual(differing(await canvasPixels(page), expected), 0);
  await page.close();
});

test("the canvas is the frame scaled by a whole factor, centred, following the window", async () => {
  const page = await openGame(fixture.browser, fixture.server.url);
  const box = () => page.evaluate(() => {
    const r = document.getElementById("schermo").getBoundingClientRect();
    const area = document.getElementById("area").getBoundingClientRect();
    return { w: r.width, h: r.height, left: r.left - area.left, right: area.right - r.right,
             top: r.top - area.top, bottom: area.bottom - r.bottom };
  });
  for (const [width, height, scale] of [[1280, 720, 1], [1400, 1100, 2], [2000, 1600, 3], [500, 400, 1]]) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction((w) => document.getElementById("schermo").getBoundingClientRect().width === w,
                               640 * scale, { timeout: 5000 });
    const b = await box();
    assert.deepEqual([b.w, b.h], [640 * scale, 480 * scale], `${width} x ${height}`);
    if (scale > 1 || width >= 640) {
      assert.ok(Math.abs(b.left - b.right) <= 1 && Math.abs(b.top - b.bottom) <= 1, `${width} x ${height} centred`);
    }
  }
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("schermo")).imageRendering), "pixelated");

  // Alt+Enter toggles fullscreen, as the desktop window does.
  const keys = await keyboard(page);
  for (const fullscreen of [true, false]) {
    await keys.down({ code: "AltLeft", key: "Alt", modifiers: keys.modifierBits.alt });
    await keys.press({ code: "Enter", key: "Enter", modifiers: keys.modifierBits.alt });
    await keys.up({ code: "AltLeft", key: "Alt" });
    await page.waitForFunction((on) => !!document.fullscreenElement === on, fullscreen, { timeout: 5000 });
  }
  await page.close();
});

test("graphics that cannot start show their two lines on the page, with no prompt", async () => {
  const page = await fixture.browser.newPage();
  const dialogs = [];
  page.on("dialog", (dialog) => {
    dialogs.push(dialog.message());
    dialog.dismiss();
  });
  await page.addInitScript(() => {
    HTMLCanvasElement.prototype.getContext = () => null;
  });
  await page.goto(fixture.server.url);
  await page.waitForSelector("#fine", { state: "visible", timeout: 10000 });
  assert.equal(await page.textContent("#messaggio"),
               "Graphics error: Graphics hardware not detected (no canvas on the page)\nPress any key to halt:\n");
  assert.match(await page.textContent("#esito"), /stato 1/);
  assert.deepEqual(dialogs, []);
  await page.close();
});
