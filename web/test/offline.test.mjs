// The installable page: its manifest and icons, a reload with no network at all served by the
// service worker, and a new build's files taken in place of the old ones.
import { fileURLToPath } from "node:url";
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { servedBrowser } from "./fixture.mjs";
import { fixedClock, headlessFrame, openGame, pngPixels, serve, untilFrame, webBuild } from "./support.mjs";

const site = join(webBuild, "site");
const fixture = servedBrowser(site);

// Opens the page in a context of its own and waits until its worker keeps the files.
async function installed(url) {
  const context = await fixture.browser.newContext();
  await context.addInitScript(fixedClock);
  const page = await openGame(context, url);
  // The worker takes the page once it has kept every file.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  return { context, page };
}

test("the manifest names the game and gives icons of the sizes it says, one maskable", async () => {
  const page = await fixture.browser.newPage();
  await page.goto(fixture.server.url);
  const href = await page.getAttribute('link[rel="manifest"]', "href");
  const manifest = JSON.parse(readFileSync(join(site, href), "utf8"));
  assert.equal(manifest.name, "Il Tarpolino");
  assert.ok(manifest.short_name.length > 0 && manifest.short_name.length <= 12, manifest.short_name);
  assert.ok(["standalone", "fullscreen"].includes(manifest.display), manifest.display);
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const response = await fetch(icon.src);
    const image = await createImageBitmap(await response.blob());
    return `${image.width}x${image.height}`;
  })), manifest.icons);
  assert.deepEqual(sizes, manifest.icons.map((icon) => icon.sizes));
  for (const size of ["192x192", "512x512"]) {
    const any = (icon) => icon.sizes === size && icon.purpose.split(" ").includes("any");
    assert.ok(manifest.icons.some(any), size);
  }
  assert.ok(manifest.icons.some((icon) => icon.purpose.split(" ").includes("maskable")));
  await page.close();
});

test("after a first visit a reload with no network shows the name entry", async () => {
  const server = await serve(site);
  const { context, page } = await installed(server.url);
  server.close();
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
  const nameEntry = await pngPixels(page, headlessFrame(""));
  assert.equal(await untilFrame(page, nameEntry), 0, "pixels differing from the name entry");
  assert.equal(await page.isVisible("#avviso"), false);
  await context.close();
});

test("a new build's files replace the old ones, and the old cache goes", async () => {
  const dir = join(mkdtempSync(join(tmpdir(), "tarpolino-site-")), "site");
  cpSync(site, dir, { recursive: true });
  const server = await serve(dir);
  const { context, page } = await installed(server.url);
  const kept = JSON.parse(/^const files = (\[.*\]);$/m.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1]);
  // A new build: a page that differs, and its worker written as the build writes it.
  const index = join(dir, "index.html");
  const changed = readFileSync(index, "utf8").replace("<title>", '<meta name="build" content="2">\n<title>');
  writeFileSync(index, changed);
  const here = fileURLToPath(new URL(".", import.meta.url));
  execFileSync(process.execPath, [resolve(here, "../build/service-worker.mjs"),
                                  resolve(here, "../sw.js"), dir, ...kept]);
  assert.notEqual(readFileSync(join(dir, "sw.js"), "utf8"), readFileSync(join(site, "sw.js"), "utf8"));

  await page.evaluate(async () => {
    window.taken = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => { window.taken = true; });
    await (await navigator.serviceWorker.getRegistration()).update();
  });
  await page.waitForFunction(() => window.taken, null, { timeout: 10000 });
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
  assert.equal(await page.getAttribute('meta[name="build"]', "content"), "2");
  assert.equal((await page.evaluate(() => caches.keys())).length, 1);
  await context.close();
  server.close();
  rmSync(join(dir, ".."), { recursive: true, force: true });
});
