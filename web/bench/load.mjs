// The page's load in one browser engine (ENGINE: chromium, the default, firefox or webkit), each
// figure over several runs (min / median / max): from navigation to the first frame and to the
// name entry on screen, for the page of several files and the one-file page, on loopback and, in
// Chromium, on a throttled link (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, by the
// DevTools protocol's network emulation), served plain and gzipped; a reload from the service
// worker's cache; and the files' sizes gzipped. Run by scripts/web-bench; RUNS sets the runs.
// BEFORE names another build directory (an earlier commit's build-web): its files' sizes beside
// these, and its loads on loopback taken in turn with these, run by run, each name entry's
// median then given as a ratio to the earlier one's. The budgets are printed with the figures.
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { engines } from "../test/engines.mjs";
import { serve, webBuild } from "../test/support.mjs";

const runs = Number(process.env.RUNS ?? 7);
const engineName = process.env.ENGINE ?? "chromium";
const site = join(webBuild, "site");

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const f = (v) => v.toFixed(1);
  return `min ${f(sorted[0])}, median ${f(sorted[Math.floor(sorted.length / 2)])}, max ${f(sorted.at(-1))}` +
    ` (${values.length} runs)`;
}

const gzipped = (dir, file) => gzipSync(readFileSync(join(dir, file)), { level: 9 }).length;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
// The page of several files at most 60 KiB gzipped; the one-file page in proportion to what it
// was beside that page (71.1 against 56.2 KiB); the start to the name entry at most 1.05 times
// the earlier build's.
const groups = [
  ["the page of several files", ["index.html", "loader.js", "tarpolino.js", "tarpolino.wasm"], 60],
  ["the one-file page", ["tarpolino.html"], 60 * 71.1 / 56.2],
  ["what the worker keeps besides (manifest, icons) and the worker itself",
   ["manifest.webmanifest", "icona-32.png", "icona-192.png", "icona-512.png", "icona-maskable-512.png",
    "sw.js"]],
];
const startBudget = 1.05;
const before = process.env.BEFORE ? join(resolve(process.env.BEFORE), "site") : null;
const sites = [["", site], ...(before ? [["before: ", before]] : [])];
for (const [label, dir] of sites) {
  for (const [name, files, budget] of groups) {
    const sizes = files.map((file) => [file, gzipped(dir, file)]);
    const total = sizes.reduce((sum, [, size]) => sum + size, 0);
    const verdict = budget && !label ? `; budget ${kb(budget * 1024)}: ${total <= budget * 1024 ? "within" : "OVER"}` : "";
    console.log(`${label}${name}, gzipped -9: ${kb(total)} ` +
      `(${sizes.map(([file, size]) => `${file} ${kb(size)}`).join(", ")})${verdict}`);
  }
}

const links = {
  loopback: null,
  "1.6 Mbit/s, 150 ms": {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
  },
};
// When the first frame (start-up's blank one) and the second (the name entry) were shown.
async function frames(tab) {
  await tab.waitFor(() => performance.getEntriesByName("tarpolino-second-frame").length > 0, null, 60000);
  return tab.evaluate(() => ["tarpolino-first-frame", "tarpolino-second-frame"]
    .map((name) => performance.getEntriesByName(name)[0].startTime));
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const report = (what, times) => console.log(`${what}: first frame ${stats(times.map(([first]) => first))} ms;` +
  ` name entry ${stats(times.map(([, second]) => second))} ms`);

console.log(`in ${engineName}:`);
const engine = await engines[engineName]();
const servers = {};
for (const [label, dir] of sites) {
  servers[label] = { plain: await serve(dir), gzipped: await serve(dir, { gzip: true }) };
}
for (const [linkName, network] of Object.entries(links)) {
  if (network && !engine.throttles) {
    continue;
  }
  // The earlier build only on loopback, where the load is the engine's start of the program.
  const compared = network ? sites.slice(0, 1) : sites;
  for (const serving of ["plain", "gzipped"]) {
    for (const [pageName, path] of [["several files", ""], ["one file", "tarpolino.html"]]) {
      // A fresh page each run: nothing from the cache, no worker yet.
      const loads = compared.map(() => []);
      for (let run = 0; run < runs; ++run) {
        for (const [i, [label]] of compared.entries()) {
          const tab = await engine.open(servers[label][serving].url + path, { network });
          loads[i].push(await frames(tab));
          await tab.close();
        }
      }
      for (const [i, [label]] of compared.entries()) {
        report(`${label}load, ${pageName}, ${linkName}, ${serving}`, loads[i]);
      }
      if (compared.length > 1) {
        const ratio = median(loads[0].map(([, second]) => second)) / median(loads[1].map(([, second]) => second));
        console.log(`  name entry against before: ${ratio.toFixed(3)} times; budget ${startBudget}: ` +
          `${ratio <= startBudget ? "within" : "OVER"}`);
      }
    }
  }
  // The second visit: the worker, installed by the first, serves the files.
  const reloads = [];
  for (let run = 0; run < runs; ++run) {
    const tab = await engine.open(servers[""].gzipped.url, { network });
    await tab.waitFor(() => navigator.serviceWorker.controller !== null, null, 30000);
    await tab.reload();
    reloads.push(await frames(tab));
    await tab.close();
  }
  report(`reload from the worker's cache, ${linkName}`, reloads);
}
await engine.close();
Object.values(servers).forEach((both) => Object.values(both).forEach((server) => server.close()));
