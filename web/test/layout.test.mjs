// The page's parts around the picture in Chromium: the same window in CSS px laid out the same at
// every pixel ratio, the buttons pressed from the keyboard, and the end.
import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { servedBrowser } from "./fixture.mjs";
import { fixedClock, headlessFrame, keyboard, openIn, untilFrame, webBuild } from "./support.mjs";

const fixture = servedBrowser(join(webBuild, "site"));

// Where the page's parts are, in CSS px, with the row shown.
const parts = () => Object.fromEntries(["area", "banda", "tasti", "chiesto"].map((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return [id, [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 4) / 4)];
}));

test("the same window in CSS px has the same layout at every pixel ratio", async () => {
  const windows = [
    [{ width: 1280, height: 800 }, [1, 2], {}],
    [{ width: 1920, height: 1080 }, [1, 1.5], {}],
    [{ width: 844, height: 390 }, [1, 3], { isMobile: true, hasTouch: true }],
    [{ width: 390, height: 844 }, [2, 3], { isMobile: true, hasTouch: true }],
  ];
  for (const [viewport, ratios, touch] of windows) {
    const layouts = [];
    for (const deviceScaleFactor of ratios) {
      const page = await openIn(fixture.browser, fixture.server.url, { viewport, deviceScaleFactor, ...touch },
                                { initScript: fixedClock });
      if (!touch.hasTouch) {
        await page.click("#mostra-tasti");
      }
      await (await keyboard(page)).type("Anna\r3");
      await page.waitForFunction(() => document.getElementById("chiesto").textContent === "Carta -> ");
      layouts.push(await page.evaluate(parts));
      await page.context().close();
    }
    assert.deepEqual(layouts[1], layouts[0], `${viewport.width} x ${viewport.height} at ${ratios}`);
  }
});

test("Space and Enter press the focused button, and reach the game no other way", async () => {
  const page = await openIn(fixture.browser, fixture.server.url, { viewport: { width: 1280, height: 800 } },
                            { initScript: fixedClock });
  const keys = await keyboard(page);
  // As a keyboard sends them, Enter with its character (Playwright's own keys).
  const press = (key) => page.keyboard.press(key);
  const toggle = page.locator("#mostra-tasti");
  await toggle.focus();
  await press("Space");
  assert.equal(await toggle.getAttribute("aria-pressed"), "true");
  assert.equal(await page.isVisible("#tasti"), true);
  await press("Enter");
  assert.equal(await toggle.getAttribute("aria-pressed"), "false");
  await press("Enter");
  // The row's Invio, focused, by Space: the name ends, with no blank in it.
  await keys.type("Anna");
  await page.getByRole("button", { name: "Invio", exact: true }).focus();
  await press("Space");
  assert.equal(await untilFrame(page, headlessFrame("Anna\r")), 0, "Invio by Space");
  await page.getByRole("button", { name: "3 Gioca", exact: true }).focus();
  await press("Enter");
  assert.equal(await untilFrame(page, headlessFrame("Anna\r3")), 0, "3 Gioca by Enter");
  await page.context().close();
});

test("the end: the band empty, and Gioca ancora a key like the row's, pressed by Enter", async () => {
  const page = await openIn(fixture.browser, fixture.server.url, { viewport: { width: 844, height: 390 },
                            isMobile: true, hasTouch: true, deviceScaleFactor: 3 }, { initScript: fixedClock });
  const keys = await keyboard(page);
  await keys.type("Anna\r");
  await page.waitForFunction(() => document.getElementById("chiesto").textContent !== "");
  await keys.press({ code: "Escape", key: "Escape" });
  await page.waitForFunction(() => /terminare/.test(document.getElementById("chiesto").textContent));
  await keys.press({ code: "Space", key: " " });
  await page.waitForSelector("#fine", { state: "visible", timeout: 5000 });
  const end = await page.evaluate(() => {
    const style = (e) => { const s = getComputedStyle(e); return [s.backgroundColor, s.borderRadius, s.color]; };
    const r = document.getElementById("ancora").getBoundingClientRect();
    const band = [...document.getElementById("banda").children].filter((e) => !e.classList.contains("voce"));
    return { button: [r.width, r.height], look: style(document.getElementById("ancora")),
             key: style(document.querySelector("#tasti button.tasto")),
             band: band.filter((e) => e.checkVisibility()).map((e) => e.id) };
  });
  assert.ok(end.button[0] >= 48 && end.button[1] >= 48, JSON.stringify(end));
  assert.deepEqual(end.look, end.key);
  assert.deepEqual(end.band, []);
  assert.equal(await page.evaluate(() => document.activeElement.id), "ancora");
  await Promise.all([page.waitForEvent("load"), page.keyboard.press("Enter")]);
  await page.context().close();
});
