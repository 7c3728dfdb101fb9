// Writes the site's service worker from its template: the files it keeps, the SHA-256 of each
// but the pages (as a fetch's integrity), and as its version a hash of their contents and of the
// template, so that the worker changes exactly when one does.
//   node service-worker.mjs TEMPLATE SITE_DIR FILE...   (writes SITE_DIR/sw.js)
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [template, site, ...files] = process.argv.slice(2);
if (!template || !site || files.length === 0) {
  console.error("usage: service-worker.mjs TEMPLATE SITE_DIR FILE...");
  process.exit(2);
}
const hash = createHash("sha256").update(readFileSync(template));
const integrity = {};
for (const file of files) {
  const content = readFileSync(join(site, file));
  hash.update(`${file}\0`).update(content);
  if (!file.endsWith(".html")) {
    integrity[file] = `sha256-${createHash("sha256").update(content).digest("base64")}`;
  }
}
const worker = readFileSync(template, "utf8")
  .replace('"@FILES@"', files.map((file) => JSON.stringify(file)).join(", "))
  .replace('{"@INTEGRITY@": null}', JSON.stringify(integrity))
  .replace("@VERSION@", hash.digest("hex").slice(0, 16));
writeFileSync(join(site, "sw.js"), worker);
