// What the browser tests and benchmarks share: a static server on loopback for a built folder,
// Debian's Chromium driven by Playwright, and the page's canvas and keys.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

// Debian 12's node (18) has no import.meta.dirname.
const root = fileURLToPath(new URL("../..", import.meta.url));
// The browser build's folder and the native one (for the headless frame), as scripts/web-test
// leaves them.
export const webBuild = resolve(root, process.env.TARPOLINO_WEB_BUILD ?? "build-web");
export const nativeBuild = resolve(root, process.env.TARPOLINO_NATIVE_BUILD ?? "build");
export const testsDir = join(root, "tests");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
};

// Serves `dir` on 127.0.0.1 at a free port, as any static web host would.
export async function serve(dir) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(dir, path.endsWith("/") ? path + "index.html" : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function launch() {
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium" });
}

// Opens the page and waits for its first frame on the canvas.
export async function openGame(browser, url, { initScript } = {}) {
  const page = await browser.newPage();
  if (initScript) {
    await page.addInitScript(initScript);
  }
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-first-frame").length > 0);
  return page;
}

// The canvas's pixels, RGBA.
export function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("schermo");
    return Array.from(canvas.getContext("2d").getImageData(0, 0, 640, 480).data);
  });
}

// A PNG decoded by the browser, RGBA.
export function pngPixels(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, image.width, image.height).data);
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
