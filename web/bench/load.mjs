// The page's load in one browser engine (ENGINE: chromium, the default, firefox or webkit), each
// figure over several runs (min / median / max): from navigation to the first frame and to the
// name entry on screen, for the page of several files and the one-file page, on loopback and, in
// Chromium, on a throttled link (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, by the
// DevTools protocol's network emulation), served plain and gzipped; a reload from the service
// worker's cache; and the files' sizes gzipped. Run by scripts/web-bench; RUNS sets the runs.
import { readFileSync } from "node:fs";
import { join } from "node:path";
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

const gzipped = (file) => gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const groups = [
  ["the page of several files", ["index.html", "loader.js", "tarpolino.js", "tarpolino.wasm"]],
  ["the one-file page", ["tarpolino.html"]],
  ["what the worker keeps besides (manifest, icons) and the worker itself",
   ["manifest.webmanifest", "icona-32.png", "icona-192.png", "icona-512.png", "icona-maskable-512.png",
    "sw.js"]],
];
for (const [name, files] of groups) {
  const sizes = files.map((file) => [file, gzipped(file)]);
  console.log(`${name}, gzipped -9: ${kb(sizes.reduce((sum, [, size]) => sum + size, 0))} ` +
    `(${sizes.map(([file, size]) => `${file} ${kb(size)}`).join(", ")})`);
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
const report = (what, times) => console.log(`${what}: first frame ${stats(times.map(([first]) => first))} ms;` +
  ` name entry ${stats(times.map(([, second]) => second))} ms`);

console.log(`in ${engineName}:`);
const engine = await engines[engineName]();
const servers = { plain: await serve(site), gzipped: await serve(site, { gzip: true }) };
for (const [linkName, network] of Object.entries(links)) {
  if (network && !engine.throttles) {
    continue;
  }
  for (const [serving, server] of Object.entries(servers)) {
    for (const [pageName, path] of [["several files", ""], ["one file", "tarpolino.html"]]) {
      // A fresh page each run: nothing from the cache, no worker yet.
      const loads = [];
      for (let run = 0; run < runs; ++run) {
        const tab = await engine.open(server.url + path, { network });
        loads.push(await frames(tab));
        await tab.close();
      }
      report(`load, ${pageName}, ${linkName}, ${serving}`, loads);
    }
  }
  // The second visit: the worker, installed by the first, serves the files.
  const reloads = [];
  for (let run = 0; run < runs; ++run) {
    const tab = await engine.open(servers.gzipped.url, { network });
    await tab.waitFor(() => navigator.serviceWorker.controller !== null, null, 30000);
    await tab.reload();
    reloads.push(await frames(tab));
    await tab.close();
  }
  report(`reload from the worker's cache, ${linkName}`, reloads);
}
await engine.close();
Object.values(servers).forEach((server) => server.close());
