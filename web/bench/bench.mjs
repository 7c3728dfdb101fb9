// The browser build's benchmarks in one browser engine (ENGINE: chromium, the default, firefox
// or webkit), each over several runs (min / median / max): the glide and delay(2500) on the
// canvas backend and the whole browser's CPU while the page waits at a question and during
// glides (the page's load is load.mjs's). Run by scripts/web-bench; RUNS sets the number of runs.
import { readdirSync, readFileSync } from "node:fs";
import { resolve } from "node:path";
import { engines } from "../test/engines.mjs";
import { serve, webBuild } from "../test/support.mjs";

const runs = Number(process.env.RUNS ?? 7);
const engineName = process.env.ENGINE ?? "chromium";

function stats(values, digits = 1) {
  const sorted = [...values].sort((a, b) => a - b);
  const f = (v) => v.toFixed(digits);
  return `min ${f(sorted[0])}, median ${f(sorted[Math.floor(sorted.length / 2)])}, max ${f(sorted.at(-1))}` +
    ` (${values.length} runs)`;
}

// CPU time (user + system, ms) of every process this one started: the browser's (and, for
// WebKit, its WebDriver's and the Xvfb it shows on).
const tickMs = 1000 / 100;
function browserCpuMs(rootPid) {
  const parents = new Map();
  const times = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), (Number(fields[11]) + Number(fields[12])) * tickMs);
    } catch {
      // The process has gone.
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === rootPid) {
        return true;
      }
    }
    return false;
  };
  let total = 0;
  for (const [pid, ms] of times) {
    if (pid !== rootPid && inTree(pid)) {
      total += ms;
    }
  }
  return total;
}

// The timing program's lines, each with when it was printed; and its canvas shown as the game's
// page shows it (index.html's #schermo), enlarged with no smoothing at a whole factor, as the
// bare page's is.
const marking = `Object.defineProperty(window, "lines", { value: { marks: [],
  push(line) { this.marks.push([line, performance.now()]); } } });
document.head.append(Object.assign(document.createElement("style"),
  { textContent: "#schermo { image-rendering: pixelated; display: block; }" }));`;
const server = await serve(webBuild, { head: marking });
const engine = await engines[engineName]();
const pid = process.pid;
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
console.log(`in ${engineName}:`);

// `fn()`'s value, read from a page that is busy drawing: WebKit's driver now and then loses the
// result of a script run while its page draws, and a read can be repeated.
async function busyRead(tab, fn) {
  for (;;) {
    try {
      return await tab.evaluate(fn);
    } catch (error) {
      if (!/Could not parse script result/.test(error.message)) {
        throw error;
      }
    }
  }
}

// `measure(tab)`'s value in a new page of `url`, measured again in another page if the browser
// lost this one (it no longer answers a script): WebKit's web process now and then dies of a
// failed check in its own GPU canvas cache, the bare page's as well as the program's (the kernel
// logs a trap in libwebkit2gtk), and its WebDriver then fails the script it was running and
// ends the session. `lost` counts such pages.
let lost = 0;
async function inPage(url, options, measure) {
  for (let tries = 1; ; ++tries) {
    const tab = await engine.open(url, options);
    try {
      const value = await measure(tab);
      await tab.close();
      return value;
    } catch (error) {
      if (tries === 3 || await tab.evaluate(() => true).then(() => true, () => false)) {
        throw error;
      }
      ++lost;
      await engine.closePages();
    }
  }
}

// The game at its first question, the name entry, and an empty page beside it: the browser's
// own share.
async function idleCpu(url, ready) {
  const values = [];
  for (let run = 0; run < Math.min(runs, 5); ++run) {
    values.push(await inPage(url, {}, async (tab) => {
      await tab.waitFor(ready);
      await pause(1000);
      const cpu = browserCpuMs(pid);
      const start = performance.now();
      await pause(10000);
      return ((browserCpuMs(pid) - cpu) / (performance.now() - start)) * 100;
    }));
  }
  return values;
}
const idle = await idleCpu(server.url + "site/",
                           () => performance.getEntriesByName("tarpolino-first-frame").length > 0);
console.log(`CPU of the whole browser waiting at a question: ${stats(idle, 2)} % of a core`);
const blank = await idleCpu("about:blank", () => true);
console.log(`  the same browser showing an empty page: ${stats(blank, 2)} % of a core`);

// How often a page is read while it draws, the bare page as often as the game's: each read
// costs the browser a few tenths of a ms, about 1% of a core at this rate.
const readEvery = 20;

// One run of the timing program in `tab`: its lines as printed, the browser's CPU over the last
// four glides (read as the lines are seen, every 20 ms), and where the page's time went during the
// glides: drawing on the canvas (the page's own `draw`,
// timed around it), the message turns the precise sleeps spin in (earlier builds) and how many
// of their timers landed before the deadline and were set again (this one's).
async function timing(tab) {
  await tab.waitFor(() => window.Module?.tarpolino, null, 30000);
  await tab.evaluate(() => {
    const page = Module.tarpolino;
    const draw = page.draw;
    page.drawing = 0;
    page.draw = (rectangle) => {
      const start = performance.now();
      draw(rectangle);
      page.drawing += performance.now() - start;
    };
  });
  const seen = {};
  for (let lines = []; !lines.includes("waiting"); await pause(readEvery)) {
    lines = (await busyRead(tab, () => window.lines.marks)).map(([line]) => line);
    for (const line of lines.filter((line) => !seen[line])) {
      seen[line] = { cpu: browserCpuMs(pid), at: performance.now() };
    }
  }
  const marks = await tab.evaluate(() => window.lines.marks);
  const result = { glides: [], delays: [] };
  for (const [line] of marks) {
    const glide = /^glide: \d+ frames in ([\d.]+) ms/.exec(line);
    const wait = /^delay\(2500\): ([\d.]+) ms/.exec(line);
    if (glide) {
      result.glides.push(Number(glide[1]));
    } else if (wait) {
      result.delays.push(Number(wait[1]));
    }
  }
  // The CPU from the first glide's end, a second or so into the page as the bare page's is, to
  // the last one's: the new tab's own start is left out.
  const start = seen[Object.keys(seen).find((line) => line.startsWith("glide:"))];
  const end = seen["glides done"];
  const spent = await tab.evaluate(() => [Module.tarpolino.drawing, Module.tarpolino.turning ?? 0,
                                          Module.tarpolino.early ?? null,
                                          [...Module.tarpolino.picture]]);
  const ms = end.at - start.at;
  result.cpu = ((end.cpu - start.cpu) / ms) * 100;
  // Whole runs' shares, by the page's own clock: delay(2500)'s turns after the glides are few
  // against the glides'.
  const at = Object.fromEntries(marks);
  const pageMs = at["glides done"] - at.start;
  result.drawing = (spent[0] / pageMs) * 100;
  result.turning = (spent[1] / pageMs) * 100;
  result.early = spent[2];
  result.picture = spent[3];
  return result;
}

// A bare page beside it, one run in `tab`: a canvas of the same size shown the same way, redrawn
// where the glide changes it, every 7 ms for as long as the five glides, and nothing else;
// measured once the new tab has settled for a second, as the program's glides come after its start.
const bare = "data:text/html," +
  encodeURIComponent("<body style='margin:0;background:#000'><canvas></canvas></body>");
async function bareCanvas(tab, picture) {
  await pause(1000);
  const cpu = browserCpuMs(pid);
  const start = performance.now();
  await tab.evaluate(([width, height]) => {
    window.done = false;
    const canvas = document.querySelector("canvas");
    const sharp = width % 640 !== 0;
    canvas.width = sharp ? width : 640;
    canvas.height = sharp ? height : 480;
    canvas.style.cssText = `width:${width}px;height:${height}px;image-rendering:pixelated`;
    const context = canvas.getContext("2d");
    const f = canvas.width / 640;
    const image = context.createImageData(Math.ceil(294 * f), Math.ceil(50 * f));
    const until = performance.now() + 5 * 840;
    const frame = (i) => {
      image.data.fill(i % 2 ? 0 : 255);
      context.putImageData(image, Math.round((30 + (i % 120)) * f), Math.round(300 * f));
      if (performance.now() < until) {
        setTimeout(() => frame(i + 1), 7);
      } else {
        window.done = true;
      }
    };
    frame(0);
  }, picture);
  while (!await busyRead(tab, () => window.done)) {
    await pause(readEvery);
  }
  return ((browserCpuMs(pid) - cpu) / (performance.now() - start)) * 100;
}

// 1280 x 720: a sharp picture (960 x 720); 1280 x 960: scale 2. BEFORE names another build
// directory, measured in turn with this one and the bare page, run by run. The glides' CPU is
// given as a ratio to the bare page's too (medians), at most 1.3 times.
const cpuBudget = 1.3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const before = process.env.BEFORE ? await serve(resolve(process.env.BEFORE), { head: marking }) : null;
const builds = [["", server], ...(before ? [["before: ", before]] : [])];
const timingResult = () => ({ glides: [], delays: [], cpu: [], drawing: [], turning: [], early: [],
                             picture: null });
for (const viewport of [{ width: 1280, height: 720 }, { width: 1280, height: 960 }]) {
  const results = builds.map(timingResult);
  const bareCpu = [];
  for (let run = 0; run < runs; ++run) {
    for (const [i, [, base]] of builds.entries()) {
      const one = await inPage(base.url + "timing/", { viewport }, timing);
      const t = results[i];
      t.glides.push(...one.glides);
      t.delays.push(...one.delays);
      t.cpu.push(one.cpu);
      t.drawing.push(one.drawing);
      t.turning.push(one.turning);
      if (one.early !== null) {
        t.early.push(one.early);
      }
      t.picture = one.picture;
    }
    bareCpu.push(await inPage(bare, { viewport }, (tab) => bareCanvas(tab, results[0].picture)));
  }
  console.log(`at ${viewport.width} x ${viewport.height}, a picture of ${results[0].picture.join(" x ")}:`);
  for (const [i, [name]] of builds.entries()) {
    const t = results[i];
    console.log(`  ${name}glide, 120 frames (nominal 840 ms): ${stats(t.glides)} ms`);
    console.log(`    over nominal: ${stats(t.glides.map((ms) => (ms / 840 - 1) * 100), 2)} %`);
    console.log(`  ${name}delay(2500): ${stats(t.delays, 2)} ms`);
    console.log(`  ${name}CPU of the whole browser during glides: ${stats(t.cpu, 1)} % of a core`);
    console.log(`    the page drawing: ${stats(t.drawing, 1)} %; in message turns: ${stats(t.turning, 1)} %`);
    if (t.early.length > 0) {
      console.log(`    timers landing before their deadline, of the 600 frames and 3 delays: ${stats(t.early, 0)}`);
    }
  }
  console.log(`  a bare page redrawing a canvas of that size as often: ${stats(bareCpu, 1)} % of a core`);
  for (const [i, [name]] of builds.entries()) {
    const ratio = median(results[i].cpu) / median(bareCpu);
    console.log(`  ${name}CPU during glides against the bare page: ${ratio.toFixed(2)} times; ` +
      `budget ${cpuBudget}: ${ratio <= cpuBudget ? "within" : "OVER"}`);
  }
}

if (lost > 0) {
  console.log(`pages the browser lost, measured again in new ones: ${lost}`);
}
await engine.close();
server.close();
before?.close();
