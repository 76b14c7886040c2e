// Puts bench_Cover's figures (Google Benchmark JSON) beside the browser build's (JSON lines from
// bench_cover_node) and prints the browser's time over the native one.
//   node bench/CoverBenchRatio.mjs NATIVE.json BROWSER.jsonl
import { readFileSync } from "node:fs";

const [nativeFile, browserFile] = process.argv.slice(2);
const perMicro = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 };
const native = new Map();
for (const run of JSON.parse(readFileSync(nativeFile, "utf8")).benchmarks ?? [])
  if (run.run_type === "iteration" && !run.error_occurred)
    native.set(run.name.replace(/\/real_time$/, ""), run.real_time * perMicro[run.time_unit]);
const browser = readFileSync(browserFile, "utf8")
  .split("\n")
  .filter((line) => line.trim())
  .map((line) => JSON.parse(line));

console.log("\nNative against the browser build under node, microseconds:");
console.log(`${"figure".padEnd(24)}${"native".padStart(14)}${"browser".padStart(14)}${"browser/native".padStart(16)}`);
for (const { name, us } of browser) {
  const n = native.get(name);
  const ratio = n ? (us / n).toFixed(2) : "-";
  console.log(`${name.padEnd(24)}${(n ?? NaN).toFixed(2).padStart(14)}${us.toFixed(2).padStart(14)}${ratio.padStart(16)}`);
}
console.log("(Build: the native graph is built on the machine's cores, the browser page's on one thread.)");
