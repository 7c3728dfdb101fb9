// The three browser engines behind one small driver, for the checks every engine runs: Chromium
// (Debian's, by Playwright), Firefox (Debian's ESR, over WebDriver BiDi by puppeteer-core) and
// WebKit (WebKitGTK's MiniBrowser, by its WebKitWebDriver and selenium-webdriver, on an Xvfb of
// its own). Each engine starts with a HOME of its own, so that it runs as root too and keeps
// nothing, and stops with every process it started.
import { spawn } from "node:child_process";
import { readdirSync, readFileSync, readlinkSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import puppeteer from "puppeteer-core";
import { Builder, Key } from "selenium-webdriver";
import { after, afterEach, before, describe } from "node:test";
import { keyboard as cdpKeyboard, launch as launchChromium, ownHome, serve } from "./support.mjs";

// What each key the checks press is, by name.
const keys = {
  Enter: { code: "Enter", key: "Enter", webdriver: Key.ENTER },
  Escape: { code: "Escape", key: "Escape", webdriver: Key.ESCAPE },
  " ": { code: "Space", key: " ", webdriver: " " },
  Alt: { code: "AltLeft", key: "Alt", webdriver: Key.ALT },
};
const named = (name) => keys[name] ?? { code: "", key: name, webdriver: name };
// "\r" in typed text is Enter.
const typed = (text) => [...text].map((c) => (c === "\r" ? "Enter" : c));

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// A script run in the page: `fn(arg)`, awaited.
const script = (fn, arg) => `(${fn})(${JSON.stringify(arg ?? null)})`;

// A page as every engine's driver gives it: `evaluate(fn, arg)`, `press(name)`, `click(x, y)` (CSS
// px of the viewport) and the rest from
// the driver, and what follows from them: `waitFor(fn, arg, timeout)` polls `fn(arg)` in the page
// until it is true (only whether it is comes out of the page: WebDriver would copy out whatever
// object it is), `type(text)` presses each character.
function tab(driven) {
  return {
    ...driven,
    async waitFor(fn, arg, timeout = 10000) {
      const truth = `async (arg) => !!(await (${fn})(arg))`;
      for (const deadline = Date.now() + timeout; !await driven.evaluate(truth, arg);) {
        if (Date.now() > deadline) {
          throw new Error(`timed out after ${timeout} ms waiting for ${fn}`);
        }
        await pause(50);
      }
    },
    async type(text) {
      for (const name of typed(text)) {
        await driven.press(name);
      }
    },
  };
}

async function chromium() {
  const browser = await launchChromium();
  return {
    name: "chromium",
    // A link of the given speed and delay (the DevTools protocol's network conditions): in
    // Chromium only.
    throttles: true,
    async open(url, { viewport, touch, network } = {}) {
      const context = await browser.newContext({
        viewport: viewport ?? { width: 1280, height: 960 },
        ...(touch ? { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } : {}),
      });
      const page = await context.newPage();
      if (network) {
        const session = await context.newCDPSession(page);
        await session.send("Network.enable");
        await session.send("Network.emulateNetworkConditions", network);
      }
      await page.goto(url);
      const cdp = await cdpKeyboard(page);
      return tab({
        evaluate: (fn, arg) => page.evaluate(script(fn, arg)),
        press: (name) => cdp.press(named(name)),
        async chord(held, name) {
          const modifiers = cdp.modifierBits[held.toLowerCase()];
          await cdp.down({ ...named(held), modifiers });
          await cdp.press({ ...named(name), modifiers });
          await cdp.up(named(held));
        },
        tap: (x, y) => page.touchscreen.tap(x, y),
        click: (x, y) => page.mouse.click(x, y),
        screenshot: () => page.screenshot({ scale: "device" }),
        goOffline: () => context.setOffline(true),
        reload: () => page.reload(),
        close: () => context.close(),
      });
    },
    closePages: () => Promise.all(browser.contexts().map((context) => context.close())),
    close: () => browser.close(),
  };
}

async function firefox() {
  const env = ownHome("firefox");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    env,
    // Touch events as a phone's Firefox gives them, whatever the machine's own screen.
    extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1 },
  });
  return {
    name: "firefox",
    async open(url, { viewport, touch } = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ ...(viewport ?? { width: 1280, height: 960 }),
                               ...(touch ? { isMobile: true, hasTouch: true, deviceScaleFactor: 3 } : {}) });
      await page.goto(url);
      return tab({
        evaluate: (fn, arg) => page.evaluate(script(fn, arg)),
        press: (name) => page.keyboard.press(name),
        async chord(held, name) {
          await page.keyboard.down(held);
          await page.keyboard.press(name);
          await page.keyboard.up(held);
        },
        tap: (x, y) => page.touchscreen.tap(x, y),
        click: (x, y) => page.mouse.click(x, y),
        screenshot: async () => Buffer.from(await page.screenshot()),
        goOffline: () => page.setOfflineMode(true),
        reload: () => page.reload(),
        close: () => context.close(),
      });
    },
    // Every context but the browser's default one, which cannot be closed.
    closePages: () => Promise.all(browser.browserContexts().filter((context) => context.id)
      .map((context) => context.close())),
    async close() {
      await browser.close();
      rmSync(env.HOME, { recursive: true, force: true });
    },
  };
}

// A signal that ends this process ends it through its exit handlers, which end what it started.
for (const [signal, number] of [["SIGINT", 2], ["SIGTERM", 15], ["SIGHUP", 1]]) {
  process.once(signal, () => process.exit(128 + number));
}

// A child process in a process group of its own, which ends, with whatever it started in
// turn (a WebDriver leaves its browsers running when it ends), when `stop` is called or this
// process ends short of a kill.
function child(command, args, options) {
  const started = spawn(command, args, { ...options, detached: true });
  const end = () => {
    try {
      process.kill(-started.pid, "SIGTERM");
    } catch {
      // The group has ended.
    }
  };
  process.once("exit", end);
  return {
    process: started,
    // Until the whole group has gone, the child itself too: 5 s, then killed. A child that ignores
    // the signal would otherwise keep this waiting.
    async stop() {
      process.off("exit", end);
      const ending = ended(started);
      end();
      for (const deadline = Date.now() + 5000; ; await pause(50)) {
        try {
          process.kill(-started.pid, Date.now() < deadline ? 0 : "SIGKILL");
        } catch {
          break;
        }
      }
      await ending;
    },
  };
}

// `promise`, or undefined after `ms` if it has not settled by then.
const within = (promise, ms) => {
  let timer;
  return Promise.race([promise, new Promise((done) => { timer = setTimeout(done, ms); })])
    .finally(() => clearTimeout(timer));
};

// A child process's end, waited for.
const ended = (child) => new Promise((done) => {
  if (child.exitCode !== null || child.signalCode !== null) {
    done();
  } else {
    child.once("exit", done);
  }
});

// An Xvfb of this process's own, on a display it finds free itself; stopped by a signal it ends
// on cleanly, taking its socket and lock file with it.
export async function startXvfb(size = "1920x1200x24") {
  const { process: xvfb, stop } = child("Xvfb", ["-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp",
                                                 "-noreset"], { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  let log = "";
  xvfb.stderr.on("data", (data) => { log += data; });
  const display = await new Promise((done, fail) => {
    let text = "";
    xvfb.stdio[3].on("data", (data) => {
      text += data;
      if (text.includes("\n")) {
        done(`:${text.trim()}`);
      }
    });
    xvfb.once("exit", () => fail(new Error(`no Xvfb could be started: ${log}`)));
  });
  return { display, stop };
}

// A port free on loopback now, for a server that takes its port as an option.
async function freePort() {
  const server = createServer();
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// Whether process `pid` listens on 127.0.0.1:`port`: the address among Linux's listening sockets,
// the socket among the process's open files.
function listensOn(pid, port) {
  const sockets = new Set();
  for (const fd of readdirSync(`/proc/${pid}/fd`)) {
    try {
      sockets.add(/^socket:\[(\d+)\]$/.exec(readlinkSync(`/proc/${pid}/fd/${fd}`))?.[1]);
    } catch {
      // Closed since it was listed.
    }
  }
  const local = `0100007F:${port.toString(16).toUpperCase().padStart(4, "0")}`;
  return readFileSync("/proc/net/tcp", "utf8").split("\n").some((line) => {
    const [, address, , state, , , , , , inode] = line.trim().split(/\s+/);
    return address === local && state === "0A" && sockets.has(inode);
  });
}

// WebKitWebDriver listening on a port free when it starts. Another program may take the port in
// between, and would then answer the sessions (the driver ends at once, unable to listen): so the
// driver is ready only once it is seen listening there itself, and is started again on another
// port if it ended.
async function webDriver(env) {
  for (let tries = 1; ; tries++) {
    const port = await freePort();
    const server = child(process.env.WEBKIT_DRIVER ?? "WebKitWebDriver", [`--port=${port}`, "--host=local"],
                         { env, stdio: ["ignore", "ignore", "pipe"] });
    let log = "";
    server.process.stderr.on("data", (data) => { log = (log + data).slice(-4000); });
    for (const deadline = Date.now() + 10000; ; await pause(50)) {
      const running = server.process.exitCode === null && server.process.signalCode === null;
      if (running && listensOn(server.process.pid, port)) {
        return { port, stop: server.stop };
      }
      if (!running || Date.now() > deadline) {
        break;
      }
    }
    await server.stop();
    if (tries === 3) {
      throw new Error(`WebKitWebDriver listened on none of 3 ports: ${log}`);
    }
  }
}

async function webkit() {
  const xvfb = await startXvfb();
  const env = { ...ownHome("webkit"), DISPLAY: xvfb.display, NO_AT_BRIDGE: "1" };
  const server = await webDriver(env);
  // A session of its own for each page: a MiniBrowser with nothing kept from the one before.
  const session = () => new Builder().usingServer(`http://127.0.0.1:${server.port}`).withCapabilities({
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": {
      binary: process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
      args: ["--automation"],
    },
  }).build();
  // The sessions still open, each a MiniBrowser. The driver takes one at a time, so one left open
  // by a failed check would fail every later one. A quit is bounded: the driver is ended after it
  // anyway.
  const sessions = new Set();
  const quit = (driver) => {
    sessions.delete(driver);
    return within(driver.quit().catch(() => {}), 10000);
  };
  return {
    name: "webkit",
    async open(url, { viewport } = {}) {
      const driver = await session();
      sessions.add(driver);
      // The window made larger than the page's area by MiniBrowser's own bars.
      const { width, height } = viewport ?? { width: 1280, height: 960 };
      const window = driver.manage().window();
      await window.setRect({ x: 0, y: 0, width, height });
      const [innerWidth, innerHeight] = await driver.executeScript("return [innerWidth, innerHeight];");
      await window.setRect({ x: 0, y: 0, width: 2 * width - innerWidth, height: 2 * height - innerHeight });
      await driver.get(url);
      const actions = () => driver.actions({ async: true });
      const key = (name) => named(name).webdriver;
      return tab({
        // WebDriver awaits a promise the script returns. The result comes out as JSON text:
        // WebKit's driver now and then fails to read a result it copied out itself.
        async evaluate(fn, arg) {
          const text = await driver.executeScript(
            `return Promise.resolve(${script(fn, arg)}).then((value) => JSON.stringify(value));`);
          return text == null ? undefined : JSON.parse(text);
        },
        press: (name) => actions().keyDown(key(name)).keyUp(key(name)).perform(),
        chord: (held, name) => actions().keyDown(key(held)).keyDown(key(name)).keyUp(key(name)).keyUp(key(held))
          .perform(),
        // At whole CSS px from the viewport's corner, as WebDriver's pointer takes them.
        click: (x, y) => actions().move({ x: Math.round(x), y: Math.round(y), origin: "viewport" }).click()
          .perform(),
        screenshot: async () => Buffer.from(await driver.takeScreenshot(), "base64"),
        reload: () => driver.navigate().refresh(),
        async close() {
          sessions.delete(driver);
          await driver.quit();
        },
      });
    },
    closePages: () => Promise.all([...sessions].map(quit)),
    async close() {
      await Promise.all([...sessions].map(quit));
      await server.stop();
      await xvfb.stop();
      rmSync(env.HOME, { recursive: true, force: true });
    },
  };
}

export const engines = { chromium, firefox, webkit };
// TARPOLINO_ENGINES narrows the engines run ("firefox webkit"); all by default.
export const engineNames = (process.env.TARPOLINO_ENGINES ?? Object.keys(engines).join(" "))
  .split(/[\s,]+/).filter(Boolean);

// For each engine named, a block of checks, `checks(name, fixture)`, with the engine started and
// `dir` served (`head` run first in each of its HTML pages) as the fixture's `engine` and
// `server`, both stopped once the block is done. Whatever pages a check leaves open, failing or
// timing out, are closed after it, so that the next check starts as it would alone.
export function eachEngine(dir, head, checks) {
  for (const name of engineNames) {
    describe(name, () => {
      const fixture = {};
      before(async () => {
        fixture.engine = await engines[name]();
        fixture.server = await serve(dir, { head });
      });
      afterEach(() => fixture.engine?.closePages());
      after(async () => {
        await fixture.engine?.close();
        fixture.server?.close();
      });
      checks(name, fixture);
    });
  }
}
