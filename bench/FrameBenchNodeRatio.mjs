// Puts bench_Frame's tap and undo frames (Google Benchmark JSON, medians of its repetitions) beside the
// browser build's (JSON lines from bench_frame_node) and prints the browser's time over the native one.
// Fails when the two measured different boards.
//   node bench/FrameBenchNodeRatio.mjs NATIVE.json BROWSER.jsonl
import { readFileSync } from "node:fs";

const [nativeFile, browserFile] = process.argv.slice(2);
const perMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
// The benchmark library writes NaN for some aggregates, which JSON has no word for.
const native = JSON.parse(readFileSync(nativeFile, "utf8").replace(/\bNaN\b/g, "null"));
const lines = readFileSync(browserFile, "utf8")
  .split("\n")
  .filter((line) => line.trim())
  .map((line) => JSON.parse(line));
const board = lines.find((line) => "largestLevel" in line);
if (!board || board.largestLevel !== Number(native.context.largestLevel) ||
    board.bands !== Number(native.context.largestLevelBands)) {
  console.error("the native and the browser runs measured different boards");
  process.exit(1);
}
function nativeMedian(name) {
  const run = native.benchmarks.find((b) => b.run_name.startsWith(name + "/") && b.aggregate_name === "median");
  return run && !run.error_occurred ? run.real_time * perMs[run.time_unit] : null;
}

console.log(`\nFrames on the largest shipped board (level ${board.largestLevel}, ${board.bands} bands), ms, medians:`);
console.log(`${"frame".padEnd(12)}${"native".padStart(10)}${"browser".padStart(10)}${"browser/native".padStart(16)}`);
for (const { name, ms } of lines.filter((line) => "name" in line)) {
  const n = nativeMedian(name);
  const ratio = n ? (ms / n).toFixed(2) : "-";
  console.log(`${name.padEnd(12)}${(n ?? NaN).toFixed(3).padStart(10)}${ms.toFixed(3).padStart(10)}${ratio.padStart(16)}`);
}
