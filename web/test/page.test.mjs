// The game's page in headless Chromium: the same frame as the headless backend for the same
// keys and clock second, the end of the program on the page, and start-up failure on the page.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedBrowser } from "./fixture.mjs";
import { join } from "node:path";
import { canvasPixels, differing, fixedClock, headlessFrame, keyboard, openGame, openIn, pngPixels,
         shownPicture, untilFrame, webBuild } from "./support.mjs";

const fixture = servedBrowser(join(webBuild, "site"));

test("a name, 3, a card and a move show the headless frame; Esc and a key end it", async () => {
  const page = await openGame(fixture.browser, fixture.server.url, { initScript: fixedClock });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const keys = await keyboard(page);
  await keys.type("Anna\r31L");
  const expected = await pngPixels(page, headlessFrame("Anna\r31L"));
  assert.equal(expected.length, 640 * 480 * 4);
  assert.equal(await untilFrame(page, expected), 0, "pixels differing from the headless frame");

  assert.equal(await page.isVisible("#fine"), false);
  await keys.press({ code: "Escape", key: "Escape" });
  await keys.press({ code: "Space", key: " " });
  await page.waitForSelector("#fine", { state: "visible", timeout: 5000 });
  assert.match(await page.textContent("#esito"), /terminato/);
  assert.doesNotMatch(await page.textContent("#esito"), /stato/);
  assert.deepEqual(errors, []);
  // The last picture, which asks for a key, makes way for the end's words and button.
  assert.equal(await page.isVisible("#schermo"), false);
  const button = await page.locator("#ancora").boundingBox();
  assert.ok(button.width >= 44 && button.height >= 44, JSON.stringify(button));
  // Keys are the page's again once the program has ended.
  assert.equal(await page.evaluate(() => document.activeElement.id), "ancora");

  // Playing again starts the program afresh, at the name entry.
  await Promise.all([page.waitForEvent("load"), page.click("#ancora")]);
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
  assert.equal(await page.isVisible("#fine"), false);
  assert.notEqual(differing(await canvasPixels(page), expected), 0);
  await page.close();
});

// Viewports and pixel ratios: the picture in device pixels, by the placement rule.
const screens = [
  // 1920 x 1020 device pixels of area: 2 x 2 blocks fill 94% of the height.
  { name: "1280 x 720 at 1.5", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1.5, whole: 2 },
  { name: "1400 x 1100 at 1", viewport: { width: 1400, height: 1100 }, deviceScaleFactor: 1, whole: 2 },
  // Scale 1 would fill 70% of the height: sharp, filling it.
  { name: "1280 x 720 at 1", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
  // 1600 x 970 device pixels of area: 2 x 2 blocks, where CSS pixels would give 1 x 1.
  { name: "1280 x 800 at 1.25", viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1.25, whole: 2 },
  { name: "1366 x 768 at 1", viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 },
  // 1920 x 1080 and 1600 x 900 screens at 125%.
  { name: "1536 x 864 at 1.25", viewport: { width: 1536, height: 864 }, deviceScaleFactor: 1.25, whole: 2 },
  { name: "1280 x 720 at 1.25", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1.25 },
  { name: "500 x 400 at 1", viewport: { width: 500, height: 400 }, deviceScaleFactor: 1 },
  // Fractional ratios, where CSS pixels fall between device pixels: 1800 x 1095, 1925 x 1452 and
  // 3360 x 2037 device pixels of area (the help line on two lines at 1100).
  { name: "1440 x 900 at 1.25", viewport: { width: 1440, height: 900 }, deviceScaleFactor: 1.25, whole: 2 },
  { name: "1100 x 870 at 1.75", viewport: { width: 1100, height: 870 }, deviceScaleFactor: 1.75, whole: 3 },
  { name: "1280 x 800 at 2.625", viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2.625, whole: 4 },
];

test("the picture takes the placement rule's size in device pixels, crisp, centred", async () => {
  for (const { name, whole, ...options } of screens) {
    const page = await openIn(fixture.browser, fixture.server.url, options);
    const p = await shownPicture(page);
    const { box, area } = p;
    if (whole) {
      assert.deepEqual([box.width, box.height], [640 * whole, 480 * whole], name);
    } else {
      // The limiting side filled exactly, the other at 4:3.
      const heightLimits = area.width * 3 >= area.height * 4;
      assert.ok(heightLimits ? box.height === area.height && Math.abs(box.width - area.height * 4 / 3) <= 1
                             : box.width === area.width && Math.abs(box.height - area.width * 3 / 4) <= 1,
                `${name}: ${JSON.stringify(p)}`);
      assert.ok(box.width % 640 !== 0, name);
    }
    assert.equal(p.wrong, 0, `${name}: device pixels off their game pixel's colour: ${JSON.stringify(p)}`);
    assert.equal(p.spill, 0, `${name}: the canvas beyond the picture`);
    assert.ok(p.blockError < 12, `${name}: block means differ by ${p.blockError}`);
    const left = box.left - area.left;
    const top = box.top - area.top;
    assert.ok(Math.abs(left - (area.width - box.width - left)) <= 1 &&
              Math.abs(top - (area.height - box.height - top)) <= 1, `${name} centred: ${JSON.stringify(p)}`);
    await page.context().close();
  }
});

test("the canvas follows the window, the zoom and the pixel ratio", async () => {
  const page = await openIn(fixture.browser, fixture.server.url, { viewport: { width: 1280, height: 720 } });
  const size = () => page.evaluate(() => Module.tarpolino.picture);
  await page.setViewportSize({ width: 2000, height: 1600 });
  await page.waitForFunction(() => document.getElementById("schermo").getBoundingClientRect().width === 1920,
                             null, { timeout: 5000 });
  // A zoom or another screen: the same window, another ratio.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setDeviceMetricsOverride",
                 { width: 1280, height: 720, deviceScaleFactor: 1.5, mobile: false });
  await page.waitForFunction(() => devicePixelRatio === 1.5);
  await page.waitForFunction(() => Module.tarpolino.picture[0] === 1280, null, { timeout: 5000 });
  assert.deepEqual(await size(), [1280, 960]);
  assert.equal((await shownPicture(page)).wrong, 0);
  await cdp.send("Emulation.clearDeviceMetricsOverride");
  await page.setViewportSize({ width: 1400, height: 1100 });
  await page.waitForFunction(() => document.getElementById("schermo").getBoundingClientRect().width === 1280,
                             null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("schermo")).imageRendering), "pixelated");

  // Alt+Enter toggles fullscreen, as the desktop window does.
  const keys = await keyboard(page);
  for (const fullscreen of [true, false]) {
    await keys.down({ code: "AltLeft", key: "Alt", modifiers: keys.modifierBits.alt });
    await keys.press({ code: "Enter", key: "Enter", modifiers: keys.modifierBits.alt });
    await keys.up({ code: "AltLeft", key: "Alt" });
    await page.waitForFunction((on) => !!document.fullscreenElement === on, fullscreen, { timeout: 5000 });
  }
  await page.context().close();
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

test("on a phone upright at 2.625 the canvas stays inside the screen, on whole device pixels", async () => {
  for (const viewport of [{ width: 412, height: 915 }, { width: 393, height: 851 }]) {
    for (const touch of [false, true]) {
      const name = `${viewport.width} x ${viewport.height}${touch ? ", touch" : ""}`;
      const page = await openIn(fixture.browser, fixture.server.url,
                                { viewport, deviceScaleFactor: 2.625, hasTouch: touch, isMobile: touch });
      const p = await shownPicture(page);
      const canvas = await page.evaluate(() => {
        const r = document.getElementById("schermo").getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      });
      assert.ok(canvas.left >= 0 && canvas.top >= 0 && canvas.right <= viewport.width &&
                canvas.bottom <= viewport.height, `${name}: the canvas ${JSON.stringify(canvas)}`);
      // As wide as whole steps of 8 CSS px (21 device px) allow: a step less than the screen.
      assert.ok(p.box.width > viewport.width * 2.625 - 21, `${name}: ${JSON.stringify(p.box)}`);
      assert.equal(p.wrong, 0, `${name}: device pixels off their game pixel's colour: ${JSON.stringify(p)}`);
      assert.equal(p.spill, 0, `${name}: the canvas beyond the picture`);
      await page.context().close();
    }
  }
});
