// A kept match's resumption in one browser engine (ENGINE: chromium, the default, firefox or
// webkit), each figure over several runs (min / median / max): the record of a whole match, to
// the result's question, replayed on a reload, against a fresh start of the same page. From
// navigation to the first frame (start-up's blank one) and to the second (the name entry, or the
// question the replay caught up with), and what the record takes in the browser's storage. Run
// by scripts/web-bench; RUNS sets the runs.
import { engines } from "../test/engines.mjs";
import { keptMatch, keyEntries, rewritten, serve, webBuild } from "../test/support.mjs";
import { join } from "node:path";

const runs = Number(process.env.RUNS ?? 7);
const engineName = process.env.ENGINE ?? "chromium";

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const f = (v) => v.toFixed(1);
  return `min ${f(sorted[0])}, median ${f(sorted[Math.floor(sorted.length / 2)])}, max ${f(sorted.at(-1))}` +
    ` (${values.length} runs)`;
}
const frames = async (tab) => {
  await tab.waitFor(() => performance.getEntriesByName("tarpolino-second-frame").length > 0, null, 30000);
  return tab.evaluate(() => ["tarpolino-first-frame", "tarpolino-second-frame"]
    .map((name) => performance.getEntriesByName(name)[0].startTime));
};

console.log(`in ${engineName}:`);
const engine = await engines[engineName]();
const server = await serve(join(webBuild, "site"), { gzip: true });
const fresh = [];
const resumed = [];
let size = 0;
for (let run = 0; run < runs; ++run) {
  const tab = await engine.open(server.url);
  fresh.push(await frames(tab));
  // The seed and the name as the page kept them, then a whole match of leaves.
  await tab.type("Anna\r3");
  await tab.waitFor((item) => /33;[0-9a-f]{8}$/.test(localStorage.getItem(item) ?? ""), keptMatch);
  const kept = await tab.evaluate((item) => localStorage.getItem(item), keptMatch);
  const whole = rewritten(kept, (f) => [f[0], f[1], "-", f[3] + keyEntries("1L".repeat(18))]);
  await tab.evaluate(([item, value]) => localStorage.setItem(item, value), [keptMatch, whole]);
  // Reloaded as a discarded tab is, with no question before leaving (which Firefox's driver
  // would wait on).
  await tab.evaluate(() => { Module.tarpolino.typed = false; });
  await tab.reload();
  resumed.push(await frames(tab));
  if (!await tab.evaluate(() => /winner|parita/.test(document.getElementById("domanda").textContent))) {
    throw new Error("the replay did not reach the result's question");
  }
  // As the page keeps it at the result's question: its frame's hash in place of "-".
  size = await tab.evaluate((item) => new Blob([item, localStorage.getItem(item)]).size, keptMatch);
  await tab.close();
}
const report = (what, times) => console.log(`${what}: first frame ${stats(times.map(([first]) => first))} ms;` +
  ` second frame ${stats(times.map(([, second]) => second))} ms`);
report("fresh start (the name entry)", fresh);
report("a whole match resumed (the result's question)", resumed);
console.log(`the replay, second frame less first: fresh ${stats(fresh.map(([a, b]) => b - a))} ms, resumed ` +
  `${stats(resumed.map(([a, b]) => b - a))} ms`);
console.log(`the second frame, resumed less fresh, run by run: ${stats(resumed.map(([, b], i) => b - fresh[i][1]))} ms`);
console.log(`stored after a whole match: ${size} bytes (name and value, UTF-8)`);
await engine.close();
server.close();
