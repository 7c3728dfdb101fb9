// The installable page: its manifest and icons, a reload with no network at all served by the
// service worker, and a new build's files taken in place of the old ones, and an older build's
// too.
import { fileURLToPath } from "node:url";
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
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
  // The one-file page, and the icon every browser asks for, kept as well.
  const favicon = await page.evaluate(async () => (await fetch("/favicon.ico")).status);
  assert.equal(favicon, 200);
  await page.goto(server.url + "tarpolino.html");
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
  assert.equal(await untilFrame(page, nameEntry), 0, "tarpolino.html: pixels differing from the name entry");
  await context.close();
});

test("a new build reaches a page that had the old one, and going back to the old build too", async () => {
  const dir = join(mkdtempSync(join(tmpdir(), "tarpolino-site-")), "site");
  cpSync(site, dir, { recursive: true });
  // The first build's files an hour old, so that a host's times of change tell the builds apart.
  const hourAgo = Date.now() / 1000 - 3600;
  for (const file of readdirSync(dir)) {
    utimesSync(join(dir, file), hourAgo, hourAgo);
  }
  // A host that lets browsers keep its files, and calls a file not modified when the browser's
  // copy is as new or newer: what sends an older build's files back as the newer ones.
  const server = await serve(dir, { cached: true });
  after(() => server.close());
  const { context, page } = await installed(server.url);
  assert.equal(await page.isVisible("#novita"), false, "the first visit's build is no news");
  const kept = JSON.parse(/^const files = (\[.*\]);$/m.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1]);
  const index = join(dir, "index.html");
  const here = fileURLToPath(new URL(".", import.meta.url));
  // A build: the page as given, its worker written as the build writes it.
  const build = (html, at) => {
    writeFileSync(index, html);
    execFileSync(process.execPath, [resolve(here, "../build/service-worker.mjs"),
                                    resolve(here, "../sw.js"), dir, ...kept]);
    for (const file of [index, join(dir, "sw.js")]) {
      utimesSync(file, at, at);
    }
  };
  // The page open says that a new build is ready, and a reload runs it.
  const reaches = async (what, number) => {
    await page.reload();
    await page.waitForSelector("#novita", { state: "visible", timeout: 10000 });
    await Promise.all([page.waitForEvent("load"), page.getByRole("button", { name: "Ricarica" }).click()]);
    await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
    assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? null),
                 number, what);
    assert.equal((await page.evaluate(() => caches.keys())).length, 1, `${what}: the old cache goes`);
  };
  const first = readFileSync(index, "utf8");
  build(first.replace("<title>", '<meta name="build" content="2">\n<title>'), Date.now() / 1000);
  assert.notEqual(readFileSync(join(dir, "sw.js"), "utf8"), readFileSync(join(site, "sw.js"), "utf8"));
  await reaches("the new build", "2");
  // Back to the first build, its files as old as they were.
  build(first, hourAgo);
  assert.equal(readFileSync(join(dir, "sw.js"), "utf8"), readFileSync(join(site, "sw.js"), "utf8"));
  await reaches("the first build again", null);
  await context.close();
  rmSync(join(dir, ".."), { recursive: true, force: true });
});

// A copy of the site whose tarpolino.wasm carries one more custom section, `mark`: another
// build's, which runs the same.
function markedWasm(dir, mark) {
  const wasm = readFileSync(join(dir, "tarpolino.wasm"));
  const name = Buffer.from(mark);
  return Buffer.concat([wasm, Buffer.from([0, name.length + 1, name.length]), name]);
}
const writeWorker = (dir) => {
  const kept = JSON.parse(/^const files = (\[.*\]);$/m.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1]);
  const here = fileURLToPath(new URL(".", import.meta.url));
  execFileSync(process.execPath, [resolve(here, "../build/service-worker.mjs"), resolve(here, "../sw.js"), dir, ...kept]);
};
// The state the worker of `version` ends its install in: "activated", or "redundant" for one
// that failed.
const installEnd = (page, version) => page.evaluate((version) =>
  navigator.serviceWorker.register(`sw.js?${version}`).then((registration) => new Promise((done) => {
    const worker = registration.installing ?? registration.waiting;
    if (!worker) {
      done(registration.active.scriptURL.endsWith(version) ? "activated" : "none");
      return;
    }
    worker.addEventListener("statechange", () => {
      if (worker.state === "activated" || worker.state === "redundant") {
        done(worker.state);
      }
    });
  })), version);
const workerVersion = (dir) => /^const version = "(\w+)";$/m.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1];

test("a new worker served with the old build's files keeps the old build, and takes the new one once whole", async () => {
  const dir = join(mkdtempSync(join(tmpdir(), "tarpolino-site-")), "site");
  cpSync(site, dir, { recursive: true });
  const server = await serve(dir);
  after(() => server.close());
  const { context, page } = await installed(server.url);
  const oldWasm = readFileSync(join(dir, "tarpolino.wasm"));
  // Build B's worker is on the host, its wasm not yet.
  const newWasm = markedWasm(dir, "B");
  writeFileSync(join(dir, "tarpolino.wasm"), newWasm);
  writeWorker(dir);
  writeFileSync(join(dir, "tarpolino.wasm"), oldWasm);
  const version = workerVersion(dir);
  assert.equal(await installEnd(page, version), "redundant", "the half deployment is not kept");
  const keptWasm = () => page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return [names.length, (await (await cache.match("tarpolino.wasm")).arrayBuffer()).byteLength];
  });
  assert.deepEqual(await keptWasm(), [1, oldWasm.length], "the old build's cache, alone and whole");
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-second-frame").length > 0);
  assert.equal(await page.isVisible("#avviso"), false);
  // The deployment finished: the next try takes build B.
  writeFileSync(join(dir, "tarpolino.wasm"), newWasm);
  assert.equal(await installEnd(page, version), "activated");
  assert.deepEqual(await keptWasm(), [1, newWasm.length]);
  await context.close();
  rmSync(join(dir, ".."), { recursive: true, force: true });
});

test("a kept file damaged on the disk is fetched again, and the reload plays", async () => {
  const server = await serve(site);
  after(() => server.close());
  const { context, page } = await installed(server.url);
  await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    await cache.put("tarpolino.wasm", new Response("not a program", { headers: { "Content-Type": "application/wasm" } }));
  });
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
  assert.equal(await untilFrame(page, await pngPixels(page, headlessFrame(""))), 0);
  assert.equal(await page.isVisible("#avviso"), false);
  const kept = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await (await cache.match("tarpolino.wasm")).arrayBuffer()).byteLength;
  });
  assert.equal(kept, readFileSync(join(site, "tarpolino.wasm")).length, "kept whole again");
  await context.close();
});
