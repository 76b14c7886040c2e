// The real browser game in headless Chromium, played as a person would: real touch and mouse events on
// the canvas at the places the page hook (window.pinband) reports. Level 1 is won by taps on a phone, the
// win panel's button starts level 2, a reload finds level 2 again from the browser's storage, and the
// analytics reports are kept there and shown on the console; on a wide page a mouse click on a covered
// band is refused while it shakes. Screenshots go to web/test-results.
//   PINBAND_GAME_SITE       the built game to serve (default ../build-web/site)
//   PINBAND_SCREENSHOT_DIR  where screenshots are kept (default web/test-results)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { errorsIn, launchBrowser, recordedPage, serveSite, shotsFolder, stopServer } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PINBAND_GAME_SITE ?? join(here, "../../build-web/site"));
const shots = shotsFolder();
// Software WebGL on a small machine draws a few frames a second at worst: waits are generous.
const Wait = 60000;
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
let server, browser, base;

before(async () => {
  ({ server, base } = await serveSite(site));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await stopServer(server);
});

// Calls window.pinband.NAME(...args) in the page.
function hook(page, name, ...args) {
  return page.evaluate(([n, a]) => window.pinband[n](...a), [name, args]);
}

// Waits until the game scene is playing its level; returns its state line.
async function untilPlaying(page) {
  await page.waitForFunction(() => {
    if (!window.pinband) return false;
    const s = window.pinband.state();
    return s.scene === "Game" && s.gameState === "Play";
  }, null, { timeout: Wait });
  return hook(page, "state");
}

async function openGame(context) {
  const { page, lines } = await recordedPage(context);
  await page.goto(base);
  const state = await untilPlaying(page);
  return { page, lines, state };
}

// A canvas point (CSS pixels from its top-left corner) on the page.
async function onPage(page, point) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + point.x, y: box.y + point.y };
}

async function tap(page, point, how) {
  const p = await onPage(page, point);
  if (how === "touch") await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// A band a tap takes now, preferring the colour with the most copies hanging (so threes complete).
function nextBand(bands, rack) {
  const hanging = {};
  for (const slot of rack) if (slot.color && !slot.clearing) hanging[slot.color] = (hanging[slot.color] ?? 0) + 1;
  const free = bands.filter((b) => b.onBoard && b.playable && b.tapTakes === b.name && b.x !== null);
  free.sort((a, b) => (hanging[b.color] ?? 0) - (hanging[a.color] ?? 0));
  return free[0];
}

function analytics(page) {
  return page.evaluate(() =>
    (localStorage.getItem("pinband-analytics") ?? "").split("\n").filter((l) => l).map((l) => JSON.parse(l)));
}

function eventNames(reports) {
  return reports.map((r) => r.event + (r.event === "game_finished" ? (r.levelComplete ? " won" : " lost") : "") +
    (r.level ? " " + r.level : ""));
}

test("on a phone, level 1 is won by taps, the win panel starts level 2 and a reload finds it again",
  { timeout: 5 * Wait }, async () => {
    const context = await browser.newContext(phone);
    try {
      let { page, lines, state } = await openGame(context);
      assert.equal(state.levelIndex, 0);
      assert.equal(state.shownLevel, 1);
      assert.deepEqual(state.panels, ["inGame"]);
      await page.screenshot({ path: join(shots, "game-level1.png") });

      let bands = await hook(page, "bandScreenPoints");
      for (let taps = 0; bands.some((b) => b.onBoard); ++taps) {
        assert.ok(taps < 30, "level 1 is not won after 30 taps");
        assert.equal(state.gameState, "Play");
        const band = nextBand(bands, state.rack);
        assert.ok(band, `no band to tap in ${JSON.stringify(bands)}`);
        await tap(page, band, "touch");
        await page.waitForFunction(
          (name) => window.pinband.bandScreenPoints().find((b) => b.name === name).onBoard === false,
          band.name, { timeout: Wait });
        state = await hook(page, "state");
        bands = await hook(page, "bandScreenPoints");
      }

      await page.waitForFunction(() => {
        const next = window.pinband.buttonScreenRect("NextButton");
        return window.pinband.state().panels.includes("win") && next && next.interactable;
      }, null, { timeout: Wait });
      state = await hook(page, "state");
      assert.equal(state.gameState, "End");
      assert.equal(state.levelIndex, 1);
      assert.equal(state.shownLevel, 2);
      await page.screenshot({ path: join(shots, "game-win.png") });

      const next = await hook(page, "buttonScreenRect", "NextButton");
      await tap(page, { x: next.x + next.width / 2, y: next.y + next.height / 2 }, "touch");
      await page.waitForFunction(() => {
        const s = window.pinband.state();
        return s.scene === "Game" && s.gameState === "Play" && s.shownLevel === 2;
      }, null, { timeout: Wait });
      state = await hook(page, "state");
      assert.equal(state.levelIndex, 1);
      assert.deepEqual(state.panels, ["inGame"]);
      const level2 = (await hook(page, "bandScreenPoints")).map((b) => b.name);
      await page.screenshot({ path: join(shots, "game-level2.png") });

      // The reports are kept in the browser's storage and shown on the console, one JSON line each.
      const reports = await analytics(page);
      assert.deepEqual(eventNames(reports), ["game_started 1", "game_finished won 1", "game_started 2"]);
      const shown = lines.filter((l) => l.text.startsWith("Analytics: ")).map((l) => JSON.parse(l.text.slice(11)));
      assert.deepEqual(shown, reports);
      assert.deepEqual(errorsIn(lines), [], "console errors");

      // A new visit carries on at level 2: the progress is in localStorage.
      const keys = await page.evaluate(() => Object.keys(localStorage));
      assert.ok(keys.some((k) => k.startsWith("pinband.")), `no settings in localStorage: ${keys}`);
      await page.close();
      ({ page, lines, state } = await openGame(context));
      assert.equal(state.levelIndex, 1);
      assert.equal(state.shownLevel, 2);
      assert.deepEqual((await hook(page, "bandScreenPoints")).map((b) => b.name), level2);
      assert.deepEqual(eventNames(await analytics(page)).slice(3), ["game_started 2"]);
      assert.deepEqual(errorsIn(lines), [], "console errors");
      await page.screenshot({ path: join(shots, "game-level2-reloaded.png") });
    } finally {
      await context.close();
    }
  });

test("on a wide page, a click on a covered band is refused: nothing moves and the band shakes",
  { timeout: 5 * Wait }, async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    try {
      const { page, lines } = await openGame(context);
      // The first level with a covered band that a tap over it reaches (and no band lying on it there).
      let band;
      for (let level = 0; !band; ++level) {
        assert.ok(level < 40, "no shipped level has a covered band that a tap reaches");
        await hook(page, "run", `level ${level}`);
        band = (await hook(page, "bandScreenPoints")).find((b) => b.onBoard && !b.playable && b.tapTakes === b.name);
      }
      // Rest the board: the level's start and its first frames.
      await page.evaluate(() => new Promise((done) => setTimeout(done, 500)));
      const before = await hook(page, "state");
      assert.equal(before.gameState, "Play");
      assert.equal((await hook(page, "bandScreenPoints")).find((b) => b.name === band.name).anim, "Idle");

      await tap(page, band, "mouse");
      await page.waitForFunction(
        (name) => window.pinband.bandScreenPoints().find((b) => b.name === name).anim === "Wrong",
        band.name, { timeout: Wait, polling: "raf" });
      await page.screenshot({ path: join(shots, "game-refused.png") });
      await page.waitForFunction(
        (name) => window.pinband.bandScreenPoints().find((b) => b.name === name).anim === "Idle",
        band.name, { timeout: Wait });

      const after = await hook(page, "state");
      assert.equal(after.gameState, "Play");
      assert.deepEqual(after.bands, before.bands);
      assert.deepEqual(after.rack, before.rack);
      assert.deepEqual(after.events.filter((e) => e.event === "OnElasticSelected"), []);
      assert.deepEqual(errorsIn(lines), [], "console errors");

      // Calls the game cannot carry out throw in the page with the reason.
      await assert.rejects(hook(page, "run", "fly away"), /run: unknown command: fly/);
      await assert.rejects(page.evaluate(() => window.pinband.call("nothing")), /no query named nothing/);
    } finally {
      await context.close();
    }
  });
