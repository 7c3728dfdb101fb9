// Writes the one-file page: the page's template with every script it loads written inside it and
// its icon as a data URL; what only a site can use (the manifest, the preload, the home-screen
// icon) left out. It opens straight from disk.
//   node one-file.mjs PAGE OUT NAME=FILE...   (NAME as the page names it, FILE what to put in)
import { readFileSync, writeFileSync } from "node:fs";

const [page, out, ...pairs] = process.argv.slice(2);
if (!page || !out) {
  console.error("usage: one-file.mjs PAGE OUT NAME=FILE...");
  process.exit(2);
}
const files = new Map(pairs.map((pair) => pair.split(/=(.*)/s, 2)));
const content = (name) => {
  if (!files.has(name)) {
    throw new Error(`${page} loads ${name}, which was not given`);
  }
  return readFileSync(files.get(name));
};

// The page as written or as minified, its attributes' quotes left out where they can be.
const html = readFileSync(page, "utf8")
  .replace(/<link rel="?(manifest|preload|apple-touch-icon)"?[^>]*>\n?/g, "")
  .replace(/(<link rel="?icon"? href=)"?([^" >]+)"?/g, (_, start, name) =>
    `${start}"data:image/png;base64,${content(name).toString("base64")}"`)
  .replace(/<script src="?([^" >]+)"?><\/script>/g, (_, name) => {
    const script = content(name).toString("utf8");
    // Either would end or change the script element early in the page.
    if (/<\/script|<!--/i.test(script)) {
      throw new Error(`${name} cannot be written inside a page`);
    }
    return `<script>\n${script}\n</script>`;
  });
writeFileSync(out, html);
