// The browser build's benchmarks in headless Chromium, each over several runs (min / median /
// max): the glide and delay(2500) on the canvas backend and the whole browser's CPU while the
// page waits at a question and during glides (the page's load is load.mjs's). Run by
// scripts/web-bench; RUNS sets the number of runs.
import { readdirSync, readFileSync } from "node:fs";
import { launch, openGame, serve, webBuild } from "../test/support.mjs";

const runs = Number(process.env.RUNS ?? 7);

function stats(values, digits = 1) {
  const sorted = [...values].sort((a, b) => a - b);
  const f = (v) => v.toFixed(digits);
  return `min ${f(sorted[0])}, median ${f(sorted[Math.floor(sorted.length / 2)])}, max ${f(sorted.at(-1))}` +
    ` (${values.length} runs)`;
}

// CPU time (user + system, ms) of every process this one started: the browser's.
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

const server = await serve(webBuild);
const browser = await launch();
const pid = process.pid;

// The game at its first question, the name entry, and an empty page beside it: the browser's
// own share.
async function idleCpu(open) {
  const values = [];
  for (let run = 0; run < Math.min(runs, 5); ++run) {
    const context = await browser.newContext();
    await open(context);
    await new Promise((done) => setTimeout(done, 1000));
    const cpu = browserCpuMs(pid);
    const start = performance.now();
    await new Promise((done) => setTimeout(done, 10000));
    values.push(((browserCpuMs(pid) - cpu) / (performance.now() - start)) * 100);
    await context.close();
  }
  return values;
}
const idle = await idleCpu((context) => openGame(context, server.url + "site/"));
console.log(`CPU of the whole browser waiting at a question: ${stats(idle, 2)} % of a core`);
const blank = await idleCpu(async (context) => (await context.newPage()).goto("about:blank"));
console.log(`  the same browser showing an empty page: ${stats(blank, 2)} % of a core`);

// The timing program: each line as it is printed, with the browser's CPU at that moment.
const glides = [];
const delays = [];
const glideCpu = [];
for (let run = 0; run < Math.min(runs, 3); ++run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const marks = {};
  let finished;
  const done = new Promise((resolve) => { finished = resolve; });
  await page.exposeFunction("lineOut", (line) => {
    marks[line] = { cpu: browserCpuMs(pid), at: performance.now() };
    const glide = /^glide: \d+ frames in ([\d.]+) ms/.exec(line);
    const wait = /^delay\(2500\): ([\d.]+) ms/.exec(line);
    if (glide) {
      glides.push(Number(glide[1]));
    } else if (wait) {
      delays.push(Number(wait[1]));
    } else if (line === "waiting") {
      finished();
    }
  });
  await page.addInitScript(() => {
    const lines = [];
    Object.defineProperty(window, "lines", {
      value: { push: (line) => { lines.push(line); window.lineOut(line); } },
    });
  });
  await page.goto(server.url + "timing/");
  await done;
  const { start, "glides done": end } = marks;
  glideCpu.push(((end.cpu - start.cpu) / (end.at - start.at)) * 100);
  await context.close();
}
console.log(`glide, 120 frames (nominal 840 ms): ${stats(glides)} ms`);
console.log(`  over nominal: ${stats(glides.map((ms) => (ms / 840 - 1) * 100), 2)} %`);
console.log(`delay(2500): ${stats(delays, 2)} ms`);
console.log(`CPU of the whole browser during glides: ${stats(glideCpu, 1)} % of a core`);

await browser.close();
server.close();
