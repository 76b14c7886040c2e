// The browser game in real headless Chromium (Debian's, through playwright-core) on the demo scene: the
// page loads, WebGL2 starts without errors, the canvas is crisp at the device pixel ratio, the phone
// screen is letterboxed into a wide page, the screenshots show the drawn scene, and an environment
// preset's fog and ambient light change the drawn colours as the desktop window's do.
//   PINBAND_WEB_SITE        the built site to serve (default ../build-web-demo/site)
//   PINBAND_SCREENSHOT_DIR  where screenshots are kept (default web/test-results)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { errorsIn, launchBrowser, recordedPage, serveSite, shotsFolder, stopServer, waitForLine } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PINBAND_WEB_SITE ?? join(here, "../../build-web-demo/site"));
const shots = shotsFolder();
let server, browser, base;

before(async () => {
  ({ server, base } = await serveSite(site));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await stopServer(server);
});

// Opens the game with its information lines kept (the renderer's line is one), waits for the renderer and
// a few frames; returns the page and its console lines.
async function openGame(context) {
  const { page, lines } = await recordedPage(context);
  await page.goto(base + "?log=info");
  await waitForLine(lines, (l) => l.text.startsWith("WebGL ready"));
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
    assert.deepEqual(errorsIn(lines), [], "console errors");
    await page.screenshot({ path: join(shots, "demo-phone.png") });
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
    assert.deepEqual(errorsIn(lines), [], "console errors");
    await page.screenshot({ path: join(shots, "demo-wide.png") });
    const { at } = await canvasPixels(page, [[20, 360], [1260, 360], [640, 4]]);
    assert.deepEqual(at[0], [0, 0, 0], "left bar");
    assert.deepEqual(at[1], [0, 0, 0], "right bar");
    assert.deepEqual(at[2], [0x9f, 0xd3, 0xe6], "the game screen");
  } finally {
    await context.close();
  }
});

test("an environment preset's fog and flat ambient light change what WebGL draws as they should", async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 780 }, deviceScaleFactor: 1 });
  try {
    const { page, lines } = await openGame(context);
    // Loads a scene through the page hook and lets it draw a few frames.
    const show = async (scene) => {
      await page.evaluate((name) => window.pinband.run(`scene ${name}`), scene);
      await page.evaluate(() => new Promise((done) => {
        let n = 0;
        const frame = () => (++n >= 10 ? done() : requestAnimationFrame(frame));
        requestAnimationFrame(frame);
      }));
      await page.screenshot({ path: join(shots, `environment-${scene}.png`) });
      return (await canvasPixels(page, [[5, 5], [180, 195], [180, 585]])).at;
    };
    // Water1: no fog, black ambient and background; Water2: blue fog of density 0.01 that the camera also
    // clears to, and a dark-red flat ambient light. Both objects are 50 units from the camera.
    const [plainBack, plainSheet, lit] = await show("Dressed");
    const [back, sheet, both] = await show("DressedWater2");
    assert.deepEqual(errorsIn(lines), [], "console errors");
    const kept = Math.exp(-0.25);
    const near = (actual, expected, what) =>
      assert.ok(Math.abs(actual - expected) <= 4, `${what}: ${actual} is not about ${expected.toFixed(1)}`);
    assert.deepEqual(plainBack, [0, 0, 0]);
    assert.deepEqual(back, [0, 0, 255], "the camera clears to the fog colour");
    assert.deepEqual(plainSheet, [255, 255, 255]);
    near(sheet[0], 255 * kept, "fogged unlit red");
    near(sheet[1], 255 * kept, "fogged unlit green");
    assert.ok(sheet[2] >= 251, `fogged unlit blue ${sheet[2]}`);
    near(both[0], (lit[0] + 0.4 * 0xd9) * kept, "lit red with the ambient light");
    near(both[1], lit[1] * kept, "lit green");
    near(both[2], lit[2] * kept + 255 * (1 - kept), "lit blue");
  } finally {
    await context.close();
  }
});
