// What the browser tests and benchmarks share: a static server on loopback for a built folder,
// Debian's Chromium driven by Playwright, and the page's canvas and keys.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const root = resolve(import.meta.dirname, "../..");
// The browser build's folder and the native one (for the headless frame), as scripts/web-test
// leaves them.
export const webBuild = resolve(root, process.env.TARPOLINO_WEB_BUILD ?? "build-web");
export const nativeBuild = resolve(root, process.env.TARPOLINO_NATIVE_BUILD ?? "build");
export const testsDir = join(root, "tests");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves `dir` on 127.0.0.1 at a free port, as any static web host would; with `gzip`, compressed
// for browsers that take it, as most hosts do.
export async function serve(dir, { gzip = false } = {}) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(dir, path.endsWith("/") ? path + "index.html" : path);
    try {
      let body = await readFile(file);
      const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream" };
      if (gzip && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
        body = gzipSync(body, { level: 9 });
        headers["Content-Encoding"] = "gzip";
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // Connections kept alive end too: nothing more is served.
    close: () => {
      server.close();
      server.closeAllConnections();
    },
  };
}

export function launch() {
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium" });
}

// Opens the page and waits for its first frame on the canvas; `prepare(page)` runs before it
// loads.
export async function openGame(browser, url, { initScript, prepare } = {}) {
  const page = await browser.newPage();
  if (initScript) {
    await page.addInitScript(initScript);
  }
  await prepare?.(page);
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
  return page;
}

// `read(arg)`'s bytes, run in the page, out of it as base64: an array of a million numbers takes
// seconds to pass.
async function pixelsOut(page, read, arg) {
  const encoded = await page.evaluate(`(async () => {
    const data = await (${read})(${JSON.stringify(arg)});
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  })()`);
  return Buffer.from(encoded, "base64");
}

// The canvas's pixels, RGBA.
export function canvasPixels(page) {
  return pixelsOut(page, () => {
    const canvas = document.getElementById("schermo");
    return canvas.getContext("2d").getImageData(0, 0, 640, 480).data;
  });
}

// The second both runs deal from: the native side's is fixed by tests/support/fixed_clock.cpp.
export const fixedSecond = 1000000000;
export const fixedClock = `Date.now = () => ${fixedSecond * 1000};`;

// The native headless backend's frame after `keys`, as a PNG, with the same clock.
export function headlessFrame(keys) {
  const out = join(mkdtempSync(join(tmpdir(), "tarpolino-web-")), "headless.png");
  execFileSync(join(nativeBuild, "partita_headless"), [keys, out], {
    env: { ...process.env, LD_PRELOAD: join(nativeBuild, "libfixed_time.so") },
  });
  return readFileSync(out);
}

export function differing(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) {
      ++count;
    }
  }
  return count;
}

// How many of the canvas's pixels still differ from the PNG's after waiting up to 10 s for them
// to match (the computer's turn waits 2.5 s before the human is asked again).
export async function differingFromFrame(page, png) {
  const expected = await pngPixels(page, png);
  let diff = -1;
  for (const deadline = Date.now() + 10000; Date.now() < deadline; ) {
    diff = differing(await canvasPixels(page), expected);
    if (diff === 0) {
      break;
    }
    await page.waitForTimeout(250);
  }
  return diff;
}

// A PNG decoded by the browser, RGBA.
export function pngPixels(page, png) {
  return pixelsOut(page, async (encoded) => {
    const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height).data;
  }, png.toString("base64"));
}

// Key events through the DevTools protocol, as the keyboard gives them: a keydown carries the
// character it types, whatever the layout, which Playwright's own typing does not send.
const modifierBits = { alt: 1, ctrl: 2, meta: 4, shift: 8 };
export async function keyboard(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, { code, key, modifiers = 0 }) =>
    cdp.send("Input.dispatchKeyEvent", {
      type,
      code,
      key,
      modifiers,
      ...(type === "keyDown" && [...key].length === 1 ? { text: key, unmodifiedText: key } : {}),
    });
  return {
    modifierBits,
    down: (event) => send("keyDown", event),
    up: (event) => send("keyUp", event),
    async press(event) {
      await send("keyDown", event);
      await send("keyUp", event);
    },
    // Characters one by one; "\r" is Enter.
    async type(text) {
      for (const c of text) {
        await this.press(c === "\r" ? { code: "Enter", key: "Enter" } : { code: "", key: c });
      }
    },
  };
}
