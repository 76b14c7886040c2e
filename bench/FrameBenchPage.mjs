// The browser's side of the frame benchmark, and the table: opens the built game in headless Chromium at
// the same phone screen size as bench_Frame (540 x 1170 CSS pixels at a pixel ratio of 1), moves it to the
// level bench_Frame measured, lets it settle, and times frames in the page through window.pinband
// (benchFrames: the engine frame with the drawing finished on the GPU, and without the renderer). Then
// prints every target's median frame time with its ratio to the native headless frame.
//
//   node bench/FrameBenchPage.mjs --site DIR --native FILE   FILE: bench_Frame --benchmark_format=json
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { parseArgs } from "node:util";
import { launchBrowser, serveSite, stopServer } from "../web/tests/browser.mjs";

const Repetitions = 5;
const RenderedFrames = 100;
const StepFrames = 2000;

const { values } = parseArgs({ options: { site: { type: "string" }, native: { type: "string" } } });
if (!values.site || !values.native) {
  console.error("usage: node bench/FrameBenchPage.mjs --site DIR --native FILE");
  process.exit(2);
}

// The benchmark library writes NaN for some aggregates, which JSON has no word for.
const native = JSON.parse(readFileSync(values.native, "utf8").replace(/\bNaN\b/g, "null"));
const level = Number(native.context.largestLevel);
const bands = Number(native.context.largestLevelBands);
const [width, height] = native.context.screen.split("x").map(Number);
function nativeMedian(name) {
  const run = native.benchmarks.find((b) => b.run_name.startsWith(name) && b.aggregate_name === "median");
  if (!run || run.error_occurred) return null;
  return { ms: run.real_time, label: run.label ?? "" };
}

function median(list) {
  const sorted = [...list].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;

async function measureBrowser() {
  const { server, base } = await serveSite(resolve(values.site));
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width, height }, deviceScaleFactor: 1 });
    const errors = [];
    page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(base);
    await page.waitForFunction(() => window.pinband && window.pinband.state().gameState === "Play", null,
      { timeout: 120000 });
    const setup = await page.evaluate(([n]) => {
      window.pinband.run(`level ${n}`);
      window.pinband.run("wait 1");
      return {
        bands: window.pinband.state().bands.length,
        layout: window.pinband.layout(),
        renderer: (() => {
          const gl = document.createElement("canvas").getContext("webgl2");
          const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
          return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "WebGL2";
        })(),
      };
    }, [level]);
    if (setup.bands !== bands) throw new Error(`the page's level ${level} has ${setup.bands} bands, not ${bands}`);
    const { pixelWidth, pixelHeight } = setup.layout.screen;
    if (pixelWidth !== width || pixelHeight !== height)
      throw new Error(`the page draws ${pixelWidth} x ${pixelHeight}, not ${width} x ${height}`);
    // Each repetition is one call: the frames run back to back, as in the native benchmark.
    const batch = (frames, render) =>
      page.evaluate(([f, r]) => window.pinband.benchFrames(f, r).ms, [frames, render]);
    await batch(20, true);  // warm-up: shaders, buffers, the wasm's hot paths
    const rendered = [], stepped = [];
    for (let i = 0; i < Repetitions; ++i) {
      rendered.push(mean(await batch(RenderedFrames, true)));
      stepped.push(mean(await batch(StepFrames, false)));
    }
    if (errors.length) throw new Error("the page logged errors:\n" + errors.join("\n"));
    return { rendered: median(rendered), stepped: median(stepped), renderer: setup.renderer,
             version: browser.version() };
  } finally {
    await browser.close();
    await stopServer(server);
  }
}

const headless = nativeMedian("FrameHeadless");
const drawn = nativeMedian("FrameRendered");
if (!headless) throw new Error("bench_Frame has no headless result");
const page = await measureBrowser();

const rows = [
  ["native headless (Engine::Step, no renderer)", headless.ms],
  ["native rendering (GL renderer, Xvfb window)", drawn ? drawn.ms : null],
  ["browser step only (wasm, no renderer)", page.stepped],
  ["browser rendering (WebGL2, headless Chromium)", page.rendered],
];
const nameWidth = Math.max(...rows.map((r) => r[0].length));
console.log(`Frame time on the largest shipped board: catalogue level ${level}, ${bands} bands`);
console.log(`${width} x ${height} pixels, median of ${Repetitions} runs (browser: ${RenderedFrames} drawn and ${StepFrames} stepped frames a run)`);
console.log(`${"target".padEnd(nameWidth)}  ${"ms/frame".padStart(9)}  ${"x headless".padStart(10)}`);
for (const [name, ms] of rows) {
  const shown = ms === null ? "n/a" : ms.toFixed(3);
  const ratio = ms === null ? "n/a" : (ms / headless.ms).toFixed(2);
  console.log(`${name.padEnd(nameWidth)}  ${shown.padStart(9)}  ${ratio.padStart(10)}`);
}
const browserOverNative = [`step ${(page.stepped / headless.ms).toFixed(2)}x`];
if (drawn) browserOverNative.push(`rendering ${(page.rendered / drawn.ms).toFixed(2)}x`);
console.log(`browser / native: ${browserOverNative.join(", ")}`);
console.log(`native GL: ${drawn ? drawn.label : "no window (no display)"}`);
console.log(`browser: Chromium ${page.version}, ${page.renderer}`);
