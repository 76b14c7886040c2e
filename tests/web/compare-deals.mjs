// Deals levels 1 to 100 for several seeds natively and in the browser build under node (both built from
// tests/web/DealDigests.cpp) and fails unless every seed deals every level alike on both: a game reported
// from one target must replay on the other. Also fails when the seeds all deal alike, since then the
// comparison would see no random draw at all.
//   node tests/web/compare-deals.mjs NATIVE_PROGRAM NODE_PROGRAM.js
import { execFileSync } from "node:child_process";

const [nativeProgram, nodeProgram] = process.argv.slice(2);
if (!nativeProgram || !nodeProgram) {
  console.error("usage: node tests/web/compare-deals.mjs NATIVE_PROGRAM NODE_PROGRAM.js");
  process.exit(2);
}
const args = ["1", "100", "1", "2", "77", "2024", "123456789"];
const run = (file, argv) =>
  new Map(
    execFileSync(file, argv, { encoding: "utf8", maxBuffer: 1 << 26 })
      .split("\n")
      .filter((line) => line.trim())
      .map((line) => JSON.parse(line))
      .map((deal) => [`seed ${deal.seed} level ${deal.level}`, deal]),
  );
const native = run(nativeProgram, args);
const browser = run(process.execPath, [nodeProgram, ...args]);

const differing = [];
for (const [key, deal] of native) {
  const other = browser.get(key);
  if (!other) differing.push(`${key}: not dealt in the browser build`);
  else if (other.digest !== deal.digest || other.bands !== deal.bands)
    differing.push(`${key}: native ${deal.digest} (${deal.bands} bands), browser ${other.digest} (${other.bands} bands)`);
}
for (const key of browser.keys()) if (!native.has(key)) differing.push(`${key}: not dealt natively`);

const digestsPerLevel = new Map();
for (const deal of native.values()) {
  if (!digestsPerLevel.has(deal.level)) digestsPerLevel.set(deal.level, new Set());
  digestsPerLevel.get(deal.level).add(deal.digest);
}
const levelsThatVary = [...digestsPerLevel.values()].filter((digests) => digests.size > 1).length;

if (native.size === 0 || differing.length > 0) {
  console.error(`${differing.length} of ${native.size} deals differ between the native and the browser build:`);
  for (const line of differing.slice(0, 30)) console.error("  " + line);
  process.exit(1);
}
if (levelsThatVary === 0) {
  console.error("every seed dealt every level alike: the deals show no random draw to compare");
  process.exit(1);
}
console.log(`${native.size} deals agree natively and in the browser build (${levelsThatVary} levels vary with the seed)`);
