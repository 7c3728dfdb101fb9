// Writes a script smaller for the page: the same code without its comments and whitespace, its
// names shortened (terser). Of the names a script leaves to the page's others only `Module` is
// read elsewhere (the page sets it before Emscripten's script takes it), so it is kept.
//   NODE_PATH=/usr/share/nodejs node minify-script.mjs IN OUT
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";

// Debian's terser is a CommonJS module under NODE_PATH, which import does not search.
const { minify } = createRequire(import.meta.url)("terser");

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error("usage: minify-script.mjs IN OUT");
  process.exit(2);
}
const { code } = await minify(readFileSync(input, "utf8"), {
  toplevel: true,
  compress: { passes: 2 },
  mangle: { reserved: ["Module"] },
});
writeFileSync(output, code);
