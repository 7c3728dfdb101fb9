// How the page loads: the one-file page straight from disk, the page of several files from disk,
// every failed load said on the page in an alert, no JavaScript, and the page's conventions.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { servedBrowser } from "./fixture.mjs";
import { fixedClock, headlessFrame, openGame, pngPixels, untilFrame, webBuild } from "./support.mjs";

const site = join(webBuild, "site");
const fixture = servedBrowser(site);
const firstFrame = () => performance.getEntriesByName("tarpolino-first-frame").length > 0;

test("tarpolino.html from disk plays its name entry and asks for nothing else", async () => {
  const context = await fixture.browser.newContext();
  const page = await context.newPage();
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.addInitScript(fixedClock);
  const url = pathToFileURL(join(site, "tarpolino.html")).href;
  await page.goto(url);
  await page.waitForFunction(firstFrame);
  const nameEntry = await pngPixels(page, headlessFrame(""));
  assert.equal(await untilFrame(page, nameEntry), 0, "pixels differing from the name entry");
  assert.deepEqual(requests.filter((request) => request !== url && !request.startsWith("data:")), []);
  assert.deepEqual(errors, []);
  assert.equal(await page.isVisible("#avviso"), false);
  await context.close();
});

test("index.html from disk plays, or says in an alert why it cannot and links what to open", async () => {
  const page = await fixture.browser.newPage();
  await page.goto(pathToFileURL(join(site, "index.html")).href);
  const alert = page.getByRole("alert");
  await page.waitForFunction(() => !document.getElementById("avviso").hidden ||
                                   performance.getEntriesByName("tarpolino-first-frame").length > 0);
  if (await alert.isVisible()) {
    assert.match(await alert.textContent(), /disco.*tarpolino\.html/s);
    // No help on keys under a page that has no game.
    assert.equal(await page.isVisible("#aiuto"), false);
    // The link opens the one-file page, which plays.
    await alert.getByRole("link", { name: "tarpolino.html" }).click();
    await page.waitForFunction(firstFrame);
    assert.equal(page.url(), pathToFileURL(join(site, "tarpolino.html")).href);
  }
  await page.close();
});

// Each way the load can fail, on the served page, and what the alert must say.
const failures = [
  ["a missing wasm", (page) => page.route("**/tarpolino.wasm", (r) => r.fulfill({ status: 404 })),
   /tarpolino\.wasm manca o è danneggiato/],
  ["a damaged wasm", (page) => page.route("**/tarpolino.wasm",
    (r) => r.fulfill({ contentType: "application/wasm", body: Buffer.from("\0asm\x01\0\0\0garbage") })),
   /tarpolino\.wasm manca o è danneggiato/],
  ["a missing script", (page) => page.route("**/tarpolino.js", (r) => r.fulfill({ status: 404 })),
   /manca tarpolino\.js/],
  ["no WebAssembly", (page) => page.addInitScript(() => delete window.WebAssembly), /WebAssembly/],
];
for (const [name, breakIt, message] of failures) {
  test(`${name} shows an alert in Italian instead of a black page`, async () => {
    const context = await fixture.browser.newContext();
    const page = await context.newPage();
    await breakIt(page);
    await page.goto(fixture.server.url);
    const alert = page.getByRole("alert");
    await alert.waitFor({ state: "visible", timeout: 10000 });
    assert.match(await alert.textContent(), message);
    assert.equal(await page.evaluate(firstFrame), false);
    await context.close();
  });
}

test("a wasm served with another type, or to a browser that cannot stream it, still plays", async () => {
  const wasm = readFileSync(join(site, "tarpolino.wasm"));
  for (const prepare of [
    (page) => page.route("**/tarpolino.wasm",
      (r) => r.fulfill({ contentType: "application/octet-stream", body: wasm })),
    (page) => page.addInitScript(() => delete WebAssembly.instantiateStreaming),
  ]) {
    const context = await fixture.browser.newContext();
    const page = await openGame(context, fixture.server.url, { prepare });
    assert.equal(await page.isVisible("#avviso"), false);
    await context.close();
  }
});

test("with no JavaScript the page says that the game needs it", async () => {
  const context = await fixture.browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(fixture.server.url);
  const notice = page.locator("noscript > *");
  assert.ok(await notice.isVisible());
  assert.match(await notice.textContent(), /ha bisogno di JavaScript/);
  await context.close();
});

test("the page is not for translation, has the game's icon and names its canvas", async () => {
  const page = await openGame(fixture.browser, fixture.server.url);
  assert.equal(await page.getAttribute("html", "translate"), "no");
  assert.equal(await page.getAttribute('meta[name="google"]', "content"), "notranslate");
  const canvas = page.getByRole("img", { name: /Tarpolino/ });
  assert.equal(await canvas.getAttribute("id"), "schermo");
  const icon = await page.getAttribute('link[rel="icon"]', "href");
  const response = await page.request.get(new URL(icon, fixture.server.url).href);
  const pixels = await pngPixels(page, await response.body());
  assert.equal(pixels.length, 32 * 32 * 4);
  assert.ok(pixels.some((value, i) => i % 4 === 3 && value === 255), "the icon is not blank");
  // What browsers ask every host for, whatever the page names.
  const favicon = await page.request.get(new URL("/favicon.ico", fixture.server.url).href);
  assert.equal(favicon.status(), 200);
  assert.deepEqual([...(await favicon.body()).subarray(0, 4)], [0, 0, 1, 0], "an icon file");
  await page.close();
});
