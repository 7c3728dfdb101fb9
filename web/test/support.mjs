// What the browser tests and benchmarks share: a static server on loopback for a built folder,
// Debian's Chromium driven by Playwright, and the page's canvas and keys.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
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

// The 640 x 480 frame on the page, RGBA: the canvas's own pixels at a whole factor, the canvas
// it enlarges for a sharp picture.
export function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = Module.tarpolino.frameCanvas();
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

// Opens the game in a context of its own (viewport, ratio, touch: Playwright's context
// options) and waits for its first screen, the name entry.
export async function openIn(browser, url, options, { initScript } = {}) {
  const context = await browser.newContext(options);
  const page = await openGame(context, url, { initScript });
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-second-frame").length > 0);
  return page;
}

// The picture as the screen shows it, in device pixels, checked against the page's 640 x 480
// frame: its rectangle on the screen and in its area; for a whole factor k, the device pixels
// that are not their game pixel's colour in exact k x k blocks; for a sharp picture, the device
// pixels away from any colour edge (their neighbours within one device pixel all on one game
// pixel's colour) that are not that colour, and the largest difference between the mean
// colour of a block of 16 x 16 game pixels and the same block of the screen.
export async function shownPicture(page) {
  const shot = await page.screenshot({ scale: "device" });
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const screen = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const frame = Module.tarpolino.frameCanvas().getContext("2d").getImageData(0, 0, 640, 480).data;
    const ratio = devicePixelRatio;
    const device = (r) => ({ left: Math.round(r.left * ratio), top: Math.round(r.top * ratio),
                             width: Math.round(r.width * ratio), height: Math.round(r.height * ratio) });
    const box = device(document.getElementById("schermo").getBoundingClientRect());
    const area = device(document.getElementById("area").getBoundingClientRect());
    const at = (data, stride, x, y) => {
      const i = (y * stride + x) * 4;
      return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    };
    const gameX = (x) => Math.min(639, Math.max(0, Math.floor(((x + 0.5) * 640) / box.width)));
    const gameY = (y) => Math.min(479, Math.max(0, Math.floor(((y + 0.5) * 480) / box.height)));
    const result = { ratio, screen: [bitmap.width, bitmap.height], box, area, wrong: 0, blockError: 0 };
    const k = box.width / 640;
    for (let y = 0; y < box.height; ++y) {
      for (let x = 0; x < box.width; ++x) {
        const shown = at(screen, bitmap.width, box.left + x, box.top + y);
        if (Number.isInteger(k)) {
          result.wrong += shown !== at(frame, 640, Math.floor(x / k), Math.floor(y / k)) ? 1 : 0;
          continue;
        }
        const colour = at(frame, 640, gameX(x), gameY(y));
        let edge = false;
        for (let dy = -1; dy <= 1 && !edge; ++dy) {
          for (let dx = -1; dx <= 1 && !edge; ++dx) {
            edge = at(frame, 640, gameX(x + dx), gameY(y + dy)) !== colour;
          }
        }
        result.wrong += !edge && shown !== colour ? 1 : 0;
      }
    }
    // The blocks' means, on the screen by device pixel centres and in the frame by game pixels.
    const mean = new Float64Array(30 * 40 * 4);
    for (let y = 0; y < box.height; ++y) {
      for (let x = 0; x < box.width; ++x) {
        const b = (Math.floor(gameY(y) / 16) * 40 + Math.floor(gameX(x) / 16)) * 4;
        const i = ((box.top + y) * bitmap.width + box.left + x) * 4;
        for (let c = 0; c < 3; ++c) {
          mean[b + c] += screen[i + c];
        }
        mean[b + 3] += 1;
      }
    }
    for (let b = 0; b < 30 * 40; ++b) {
      const bx = (b % 40) * 16;
      const by = Math.floor(b / 40) * 16;
      for (let c = 0; c < 3; ++c) {
        let sum = 0;
        for (let y = by; y < by + 16; ++y) {
          for (let x = bx; x < bx + 16; ++x) {
            sum += frame[(y * 640 + x) * 4 + c];
          }
        }
        const error = Math.abs(mean[b * 4 + c] / mean[b * 4 + 3] - sum / 256);
        result.blockError = Math.max(result.blockError, error);
      }
    }
    return result;
  }, shot.toString("base64"));
}
