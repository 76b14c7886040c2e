// The browser game in real headless Chromium (Debian's, through playwright-core) on the demo scene: the
// page loads, WebGL2 starts without errors, the canvas is crisp at the device pixel ratio, the phone
// screen is letterboxed into a wide page, and the screenshots show the drawn scene.
//   PINBAND_WEB_SITE        the built site to serve (default ../build-web-demo/site)
//   PINBAND_SCREENSHOT_DIR  where screenshots are kept (default: a temporary folder)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PINBAND_WEB_SITE ?? join(here, "../../build-web-demo/site"));
const shots = process.env.PINBAND_SCREENSHOT_DIR ?? mkdtempSync(join(tmpdir(), "pinband-web-"));
let server, browser, base;

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH");
}

before(async () => {
  assert.ok(existsSync(join(site, "pinband.wasm")), `no browser build in ${site} (run scripts/web.sh --test)`);
  server = await startServer(site, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
});

after(async () => {
  await browser?.close();
  await new Promise((done) => (server ? server.close(done) : done()));
});

async function waitFor(lines, match, ms = 30000) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (lines.some(match)) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail("missing console line; saw:\n" + lines.map((l) => `${l.type}: ${l.text}`).join("\n"));
}

// Opens the game, waits for the renderer and a few frames; returns the page and its console lines.
async function openGame(context) {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => lines.push({ type: "error", text: String(e) }));
  await page.goto(base);
  await waitFor(lines, (l) => l.text.startsWith("WebGL ready"));
  await page.evaluate(
    () => new Promise((done) => {
      let n = 0;
      const frame = () => (++n >= 20 ? done() : requestAnimationFrame(frame));
      requestAnimationFrame(frame);
    }));
  return { page, lines };
}

// The canvas's pixels as [r, g, b] at canvas pixel positions.
async function canvasPixels(page, points) {
  return page.evaluate((pts) => {
    const c = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = c.width;
    copy.height = c.height;
    const g = copy.getContext("2d");
    g.drawImage(c, 0, 0);
    const all = g.getImageData(0, 0, copy.width, copy.height).data;
    let distinct = new Set();
    for (let i = 0; i < all.length; i += 4 * 31) distinct.add((all[i] << 16) | (all[i + 1] << 8) | all[i + 2]);
    return {
      colours: distinct.size,
      at: pts.map(([x, y]) => {
        const i = (y * copy.width + x) * 4;
        return [all[i], all[i + 1], all[i + 2]];
      }),
    };
  }, points);
}

test("the demo scene draws on a phone page at the device pixel ratio", async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  try {
    const { page, lines } = await openGame(context);
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height };
    });
    assert.deepEqual(size, { width: 780, height: 1688 });
    assert.deepEqual(lines.filter((l) => l.type === "error"), [], "console errors");
    await page.screenshot({ path: join(shots, "web-phone.png") });
    const { colours, at } = await canvasPixels(page, [[390, 4]]);
    assert.ok(colours > 100, `a flat picture (${colours} colours), see ${shots}`);
    assert.deepEqual(at[0], [0x9f, 0xd3, 0xe6], "the camera's background at the top");
  } finally {
    await context.close();
  }
});

test("a wide page shows the phone screen in the middle with bars beside it", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    const { page, lines } = await openGame(context);
    assert.deepEqual(lines.filter((l) => l.type === "error"), [], "console errors");
    await page.screenshot({ path: join(shots, "web-wide.png") });
    const { at } = await canvasPixels(page, [[20, 360], [1260, 360], [640, 4]]);
    assert.deepEqual(at[0], [0, 0, 0], "left bar");
    assert.deepEqual(at[1], [0, 0, 0], "right bar");
    assert.deepEqual(at[2], [0x9f, 0xd3, 0xe6], "the game screen");
  } finally {
    await context.close();
  }
});
