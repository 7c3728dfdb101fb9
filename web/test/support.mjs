// What the browser tests and benchmarks share: a static server on loopback for a built folder,
// Debian's Chromium driven by Playwright, and the page's canvas and keys.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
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
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".ico": "image/x-icon",
};

// Serves `dir` on 127.0.0.1 at a free port, as any static web host would; with `gzip`, compressed
// for browsers that take it, as most hosts do; with `cached`, each file's time of change given,
// kept by browsers for 10 minutes, and "not modified" for a copy as new as the file or newer;
// with `head`, a script run first in every HTML page, for browsers whose automation cannot add
// one before the page's own.
export async function serve(dir, { gzip = false, cached = false, head } = {}) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(dir, path.endsWith("/") ? path + "index.html" : path);
    try {
      let body = await readFile(file);
      if (head && extname(file) === ".html") {
        body = Buffer.from(body.toString("utf8").replace("<head>", `<head><script>${head}</script>`));
      }
      const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream" };
      if (cached) {
        const changed = new Date(Math.floor((await stat(file)).mtimeMs / 1000) * 1000);
        Object.assign(headers, { "Last-Modified": changed.toUTCString(), "Cache-Control": "max-age=600" });
        if (changed <= new Date(request.headers["if-modified-since"] ?? 0)) {
          response.writeHead(304, headers);
          response.end();
          return;
        }
      }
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

// The environment a browser starts in: a HOME of its own with its XDG directories, in a temporary
// folder removed when this process ends, so that it runs as root too, keeps nothing and leaves
// the user's own home as it was.
export function ownHome(browser) {
  const home = mkdtempSync(join(tmpdir(), `tarpolino-${browser}-`));
  process.once("exit", () => rmSync(home, { recursive: true, force: true }));
  return { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache"),
           XDG_DATA_HOME: join(home, ".local", "share"), XDG_STATE_HOME: join(home, ".local", "state") };
}

export function launch() {
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", env: ownHome("chromium") });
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

// The 640 x 480 frame on the page, RGBA: the canvas's own pixels at a whole factor, the frame a
// sharp picture is drawn from.
export function canvasPixels(page) {
  return pixelsOut(page, () => Module.tarpolino.framePixels());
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

// Opens the game in a context of its own (viewport, ratio, touch: Playwright's context
// options) and waits for its first screen, the name entry.
export async function openIn(browser, url, options, { initScript } = {}) {
  const context = await browser.newContext(options);
  const page = await openGame(context, url, { initScript });
  await page.waitForFunction(() => performance.getEntriesByName("tarpolino-second-frame").length > 0);
  return page;
}

// The picture as the screen shows it, in device pixels, checked against the page's 640 x 480
// frame: its rectangle on the screen (where it starts on the canvas, and its size), the canvas's
// and the area's; for a whole factor k, the device pixels
// that are not their game pixel's colour in exact k x k blocks; for a sharp picture, the device
// pixels away from any colour edge (their neighbours within one device pixel all on one game
// pixel's colour) that are not that colour; the first few of those device pixels as x, y, colour
// shown and colour expected; and the largest difference between the mean
// colour of a block of 16 x 16 game pixels and the same block of the screen.
export async function shownPicture(page) {
  const shot = await page.screenshot({ scale: "device" });
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const decoded = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    decoded.drawImage(bitmap, 0, 0);
    const screen = decoded.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const frame = Module.tarpolino.framePixels();
    const ratio = devicePixelRatio;
    const device = (r) => ({ left: Math.round(r.left * ratio), top: Math.round(r.top * ratio),
                             width: Math.round(r.width * ratio), height: Math.round(r.height * ratio) });
    const canvas = device(document.getElementById("schermo").getBoundingClientRect());
    const [width, height] = Module.tarpolino.picture;
    const [offsetX, offsetY] = Module.tarpolino.offset;
    const box = { left: canvas.left + offsetX, top: canvas.top + offsetY, width, height };
    const area = device(document.getElementById("area").getBoundingClientRect());
    const at = (data, stride, x, y) => {
      const i = (y * stride + x) * 4;
      return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    };
    const gameX = (x) => Math.min(639, Math.max(0, Math.floor(((x + 0.5) * 640) / box.width)));
    const gameY = (y) => Math.min(479, Math.max(0, Math.floor(((y + 0.5) * 480) / box.height)));
    const result = { ratio, screen: [bitmap.width, bitmap.height], box, canvas, area, wrong: 0, first: [],
                     blockError: 0 };
    const k = box.width / 640;
    for (let y = 0; y < box.height; ++y) {
      for (let x = 0; x < box.width; ++x) {
        const shown = at(screen, bitmap.width, box.left + x, box.top + y);
        if (Number.isInteger(k)) {
          result.wrong += shown !== at(frame, 640, Math.floor(x / k), Math.floor(y / k)) ? 1 : 0;
          continue;
        }
        // Every game pixel under the device pixels from x - 1 to x + 1 (and y's), whatever
        // their size.
        const colour = at(frame, 640, gameX(x), gameY(y));
        const span = (v, size, game) => [Math.max(0, Math.floor(((v - 1) * game) / size)),
                                         Math.min(game - 1, Math.floor(((v + 2) * game - 1) / size))];
        const [x0, x1] = span(x, box.width, 640);
        const [y0, y1] = span(y, box.height, 480);
        let edge = false;
        for (let gy = y0; gy <= y1 && !edge; ++gy) {
          for (let gx = x0; gx <= x1 && !edge; ++gx) {
            edge = at(frame, 640, gx, gy) !== colour;
          }
        }
        if (!edge && shown !== colour) {
          result.wrong += 1;
          if (result.wrong <= 3) {
            result.first.push([x, y, shown.toString(16), colour.toString(16)]);
          }
        }
      }
    }
    // The canvas beyond the picture, black, as far as the screen shows it.
    result.spill = 0;
    for (let y = Math.max(0, canvas.top); y < Math.min(bitmap.height, canvas.top + canvas.height); ++y) {
      for (let x = Math.max(0, canvas.left); x < Math.min(bitmap.width, canvas.left + canvas.width); ++x) {
        const inside = x >= box.left && x < box.left + width && y >= box.top && y < box.top + height;
        result.spill += !inside && at(screen, bitmap.width, x, y) !== 0 ? 1 : 0;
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

// The second both runs deal from: the native side's is fixed by tests/support/fixed_clock.cpp.
const fixedSecond = 1000000000;
export const fixedClock = `Date.now = () => ${fixedSecond * 1000};`;

// The native headless program's screen after the keys given, as a PNG.
export function headlessFrame(keys) {
  const dir = mkdtempSync(join(tmpdir(), "tarpolino-web-"));
  try {
    const out = join(dir, "headless.png");
    execFileSync(join(nativeBuild, "partita_headless"), [keys, out], {
      env: { ...process.env, LD_PRELOAD: join(nativeBuild, "libfixed_time.so") },
    });
    return readFileSync(out);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// How many pixels of two RGBA pictures differ.
export function differing(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) {
      ++count;
    }
  }
  return count;
}

// Waits (10 s at most: the computer's turn waits 2.5 s before the human is asked again) for the
// page's frame to be `expected` (RGBA bytes, or a PNG); the pixels still differing. Compared in
// the page, which is sent the expected picture once.
export function untilFrame(page, expected) {
  const bytes = Buffer.from(expected);
  const png = bytes.subarray(0, 4).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47]));
  return page.evaluate(async ([png, encoded]) => {
    let expected = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
    if (png) {
      const image = await createImageBitmap(new Blob([expected], { type: "image/png" }));
      const context = new OffscreenCanvas(image.width, image.height).getContext("2d");
      context.drawImage(image, 0, 0);
      expected = context.getImageData(0, 0, image.width, image.height).data;
    }
    let diff = -1;
    // performance.now: the tests fix Date.now.
    for (const deadline = performance.now() + 10000; performance.now() < deadline; ) {
      const shown = Module.tarpolino.framePixels();
      diff = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2] ||
            shown[i + 3] !== expected[i + 3]) {
          ++diff;
        }
      }
      if (diff === 0) {
        break;
      }
      await new Promise((done) => setTimeout(done, 250));
    }
    return diff;
  }, [png, bytes.toString("base64")]);
}

// The codes among the key echo's lines ("key N"; "shown" once the scene is on screen).
export const echoed = (lines) => lines.filter((l) => l.startsWith("key ")).map((l) => Number(l.slice(4)));

// A kept match as the page stores it (its tab's mark, then the record's line) with the line's
// fields changed by `change` and its check made again (match_record.cpp), under the mark "x".
export function rewritten(value, change) {
  const record = value.slice(value.indexOf(" ") + 1);
  const fields = record.split(";").slice(0, 4);
  const body = change(fields).join(";");
  let hash = 2166136261;
  for (const c of body) {
    hash = Math.imul(hash ^ c.charCodeAt(0), 16777619) >>> 0;
  }
  return `x ${body};${hash.toString(16).padStart(8, "0")}`;
}
// Keys as the record's entries.
export const keyEntries = (keys) => [...keys].map((c) => c.charCodeAt(0).toString(16).padStart(2, "0")).join("");
// The name of the page's kept match, for a site served at its root.
export const keptMatch = "tarpolino partita /";
