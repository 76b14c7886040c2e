// Copies a content folder for packing into the browser game, every JSON file without its layout
// (indentation, line breaks): the loader reads it the same, and the packed file is far smaller.
//   node web/compact-content.mjs FROM TO      TO is replaced
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, extname, join } from "node:path";

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error("usage: node web/compact-content.mjs FROM TO");
  process.exit(2);
}
rmSync(to, { recursive: true, force: true });
mkdirSync(dirname(to), { recursive: true });
cpSync(from, to, { recursive: true });

let before = 0;
let after = 0;
function compact(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) {
      compact(path);
    } else if (extname(entry.name) === ".json") {
      const text = readFileSync(path, "utf8");
      const packed = JSON.stringify(JSON.parse(text));
      before += Buffer.byteLength(text);
      after += Buffer.byteLength(packed);
      writeFileSync(path, packed);
    }
  }
}
compact(to);
console.log(`content JSON: ${(before / 1e6).toFixed(1)} MB as written, ${(after / 1e6).toFixed(1)} MB packed`);
