// The real browser game in headless Chromium, played as a person would: real touch and mouse events on
// the canvas at the places the page hook (window.pinband) reports. Level 1 is won by taps on a phone, the
// win panel's button starts level 2, a reload finds level 2 again from the browser's storage, and the
// analytics reports are kept there and shown on the console; a win's coins are collected by touch and the
// counter on the page counts up to them; stored items that are not well-formed text or hold numbers
// outside their range cost only themselves; on a wide page a mouse click on a covered band is refused while it
// shakes; the reminders switch in the settings asks for permission and leaving the page arms the reminder;
// the status bar shows the page's time and battery, and the level map opens from the level screen and back;
// a board with hidden bands, the same board part played and the colour-blind symbols switched on in the
// settings are pictured on a phone; decorative motion follows the page's reduced-motion preference until
// the player chooses; at one touch a second on the mid levels no tap is taken and then undone. Screenshots go
// to web/test-results.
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

// Touches the middle of a UI button once it takes clicks.
async function press(page, name) {
  await page.waitForFunction((n) => window.pinband.buttonScreenRect(n)?.interactable, name, { timeout: Wait });
  const r = await hook(page, "buttonScreenRect", name);
  await tap(page, { x: r.x + r.width / 2, y: r.y + r.height / 2 }, "touch");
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

// Empties the board by touch, one playable band at a time, and waits for the win panel to take taps;
// returns the state line then.
async function winByTouch(page, state) {
  let bands = await hook(page, "bandScreenPoints");
  for (let taps = 0; bands.some((b) => b.onBoard); ++taps) {
    assert.ok(taps < 30, "the level is not won after 30 taps");
    assert.equal(state.gameState, "Play");
    const band = nextBand(bands, state.rack);
    assert.ok(band, `no band to tap in ${JSON.stringify(bands)}`);
    await tap(page, band, "touch");
    await page.waitForFunction(
      (name) => window.pinband.bandScreenPoints().find((b) => b.name === name).onBoard === false,
      band.name, { timeout: Wait });
    state = await hook(page, "state");
    bands = await hook(page, "bandScreenPoints");
    // The page's sound runs from the first touch on.
    await page.waitForFunction(() => window.pinband.audio().state === "running", null, { timeout: Wait });
  }
  await page.waitForFunction(() => {
    const next = window.pinband.buttonScreenRect("NextButton");
    return window.pinband.state().panels.includes("win") && next && next.interactable;
  }, null, { timeout: Wait });
  return hook(page, "state");
}

// A picture of the named label as the page shows it.
async function labelPicture(page, name) {
  const label = await hook(page, "labelOnScreen", name);
  const corner = await onPage(page, label);
  return page.screenshot({ clip: { x: corner.x, y: corner.y, width: label.width, height: label.height } });
}

function analytics(page) {
  return page.evaluate(() =>
    (localStorage.getItem("pinband-analytics") ?? "").split("\n").filter((l) => l).map((l) => JSON.parse(l)));
}

function eventNames(reports) {
  return reports.map((r) => r.event + (r.event === "game_finished" ? (r.levelComplete ? " won" : " lost") : "") +
    (r.level ? " " + r.level : ""));
}

test("the game as shipped keeps information lines off the console unless its address asks", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  try {
    for (const [query, shown] of [["", false], ["?log=warning", false], ["?log=info", true]]) {
      const { page, lines } = await recordedPage(context);
      await page.goto(base + query);
      await untilPlaying(page);
      const ready = lines.some((l) => l.text.startsWith("WebGL ready"));
      assert.equal(ready, shown, `${query || "no parameter"}: ` + lines.map((l) => `${l.type}: ${l.text}`).join("\n"));
      assert.deepEqual(errorsIn(lines), [], "console errors");
      await page.close();
    }
  } finally {
    await context.close();
  }
});

test("on a phone, level 1 is won by taps (its sound starts on the first), the win panel starts level 2 " +
  "and a reload finds it again",
  { timeout: 5 * Wait }, async () => {
    const context = await browser.newContext(phone);
    try {
      let { page, lines, state } = await openGame(context);
      assert.equal(state.levelIndex, 0);
      assert.equal(state.shownLevel, 1);
      assert.deepEqual(state.panels, ["inGame"]);
      await page.screenshot({ path: join(shots, "game-level1.png") });
      // The page's sound is made at start; browsers let it run from the player's first touch.
      assert.notEqual((await hook(page, "audio")).state, "none");

      const bandsOnLevel1 = state.bands.length;
      state = await winByTouch(page, state);
      assert.equal(state.gameState, "End");
      // Every tap and the win started a sound in the running audio context.
      const audio = await hook(page, "audio");
      assert.equal(audio.state, "running");
      assert.ok(audio.started >= bandsOnLevel1 + 1, `sounds started: ${audio.started}`);
      assert.equal(state.levelIndex, 1);
      assert.equal(state.shownLevel, 2);
      await page.screenshot({ path: join(shots, "game-win.png") });

      await press(page, "NextButton");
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

test("on a phone, a win's coins are collected by touch and the coin counter on the page counts up to them",
  { timeout: 5 * Wait }, async () => {
    const context = await browser.newContext(phone);
    try {
      let { page, lines, state } = await openGame(context);
      assert.equal(state.coins, 0);
      assert.equal((await hook(page, "labelOnScreen", "CoinText")).text, "0");
      const before = await labelPicture(page, "CoinText");

      state = await winByTouch(page, state);
      assert.equal(state.coins, 0, "nothing is credited before the collection");
      const earned = state.levelCurrency;
      assert.ok(earned > 0, `the win earned nothing: ${JSON.stringify(state)}`);
      await press(page, "CollectButton");
      // The balance changes at once; the label counts to it after the coins have flown.
      await page.waitForFunction(
        (coins) => window.pinband.state().coins === coins && window.pinband.labelOnScreen("CoinText").text === String(coins),
        earned, { timeout: Wait });
      await page.screenshot({ path: join(shots, "game-coins-collected.png") });
      const after = await labelPicture(page, "CoinText");
      assert.notDeepEqual(after, before, "the counter looks the same on the page");
      assert.equal(await hook(page, "buttonScreenRect", "CollectButton"), null, "the coins are collected once");
      assert.deepEqual(errorsIn(lines), [], "console errors");

      // The balance is kept in the browser's storage.
      await page.close();
      ({ page, lines, state } = await openGame(context));
      assert.equal(state.coins, earned);
      assert.equal((await hook(page, "labelOnScreen", "CoinText")).text, String(earned));
    } finally {
      await context.close();
    }
  });

test("a visit whose storage holds lone surrogates and numbers outside their range reads the rest of the " +
  "progress and says once what it left out",
  { timeout: 5 * Wait }, async () => {
    const context = await browser.newContext(phone);
    try {
      let { page } = await openGame(context);
      // A player at level 3 with 500 coins, beside items no store of the game writes.
      await page.evaluate(() => {
        localStorage.clear();
        localStorage.setItem("pinband._CurrentLevel", "i:2");
        localStorage.setItem("pinband._ShownLevel", "i:3");
        localStorage.setItem("pinband.CURRENCY", "f:500");
        localStorage.setItem("pinband.note\uD800", "s:a lone surrogate in the name");
        localStorage.setItem("pinband.PLAYER_ID", "s:player\uDC00");
        localStorage.setItem("pinband._HighestLevel", "i:-7");
      });
      await page.close();
      let lines, state;
      ({ page, lines, state } = await openGame(context));
      assert.equal(state.levelIndex, 2);
      assert.equal(state.shownLevel, 3);
      assert.equal(state.coins, 500);
      assert.equal((await hook(page, "labelOnScreen", "CoinText")).text, "500");
      const warned = lines.filter((l) => l.type === "warning" && l.text.includes("Ignored stored settings"));
      assert.equal(warned.length, 1, lines.map((l) => `${l.type}: ${l.text}`).join("\n"));
      for (const part of ["note\\ud800", "PLAYER_ID", "_HighestLevel (-7 is outside"])
        assert.ok(warned[0].text.includes(part), `${part} not in: ${warned[0].text}`);
      assert.deepEqual(errorsIn(lines), [], "console errors");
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
      for (let level = 1; !band; ++level) {
        assert.ok(level <= 40, "no shipped level has a covered band that a tap reaches");
        await hook(page, "run", `level ${level}`);
        band = (await hook(page, "bandScreenPoints")).find((b) => b.onBoard && !b.playable && b.tapTakes === b.name);
      }
      // Rest the board: the level's start and its first frames, in game time, however slowly the page runs.
      await hook(page, "run", "wait 0.5");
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

test("the reminders switch asks for permission; leaving arms the reminder in the page and returning clears it",
  { timeout: 3 * Wait }, async () => {
    const context = await browser.newContext({ ...phone, permissions: ["notifications"] });
    // Keeps every notification the page shows, and stands in for the player's answer: the permission
    // stays "default" until the page asks, and the player then allows it.
    await context.addInitScript(() => {
      window.shownNotifications = [];
      window.permissionAsks = 0;
      let permission = "default";
      const Real = window.Notification;
      window.Notification = class extends Real {
        constructor(title, options) {
          super(title, options);
          window.shownNotifications.push({ title, body: options?.body ?? "" });
        }
        static get permission() {
          return permission;
        }
        static requestPermission() {
          ++window.permissionAsks;
          permission = "granted";
          return Promise.resolve(permission);
        }
      };
    });
    try {
      const { page, lines } = await openGame(context);
      await page.evaluate(() => window.dispatchEvent(new Event("blur")));
      assert.equal(await page.evaluate(() => window.pinbandReminder ?? null), null, "nothing without consent");
      await page.evaluate(() => window.dispatchEvent(new Event("focus")));

      await press(page, "SettingsButton");
      assert.equal(await page.evaluate(() => window.permissionAsks), 0, "asked before the player chose");
      await press(page, "RemindersSwitch");
      await page.waitForFunction(() => window.permissionAsks === 1, null, { timeout: Wait });
      await page.waitForFunction(() => localStorage.getItem("pinband.Toggle_Reminders") !== null, null,
        { timeout: Wait });
      await page.screenshot({ path: join(shots, "game-settings.png") });
      await press(page, "SettingsClose");
      assert.equal(await page.evaluate(() => Notification.permission), "granted");

      await page.evaluate(() => window.dispatchEvent(new Event("blur")));
      await page.waitForFunction(() => window.pinbandReminder, null, { timeout: Wait });
      const reminder = await page.evaluate(() => ({ ...window.pinbandReminder, now: Date.now() }));
      assert.equal(reminder.title, "Pinband");
      assert.ok(reminder.body.length > 0);
      assert.equal(reminder.repeat, 24 * 60 * 60 * 1000);
      assert.ok(reminder.due > reminder.now && reminder.due <= reminder.now + reminder.repeat, JSON.stringify(reminder));
      // What the page shows when the time comes.
      await page.evaluate(() => window.pinbandReminder.fire());
      assert.deepEqual(await page.evaluate(() => window.shownNotifications),
        [{ title: "Pinband", body: reminder.body }]);
      // The next one the day after, at the same time of day.
      assert.equal(await page.evaluate(() => window.pinbandReminder.due), reminder.due + reminder.repeat);

      await page.evaluate(() => window.dispatchEvent(new Event("focus")));
      await page.waitForFunction(() => window.pinbandReminder === null, null, { timeout: Wait });
      assert.deepEqual(errorsIn(lines), [], "console errors");
    } finally {
      await context.close();
    }
  });

test("the status bar shows the time and the battery; the level screen's map button shows the level map, " +
  "whose back button returns to the level",
  { timeout: 3 * Wait }, async () => {
    const context = await browser.newContext(phone);
    try {
      const { page, lines } = await openGame(context);
      // The status bar: the page's own time on a 24-hour clock (this minute or, across its turn, the last),
      // and the battery gauge once the page reports a battery, hidden where it reports none.
      const clock = await hook(page, "labelOnScreen", "Clock");
      assert.ok(clock, "no clock on the status bar");
      const times = await page.evaluate(() => [0, 60000].map((ago) => {
        const d = new Date(Date.now() - ago);
        return String(d.getHours()).padStart(2, "0") + ":" + String(d.getMinutes()).padStart(2, "0");
      }));
      assert.ok(times.includes(clock.text), `the clock reads ${clock.text}, the page ${times[0]}`);
      if (await page.evaluate(() => typeof navigator.getBattery === "function"))
        await page.waitForFunction(() => window.pinband.objectOnScreen("Battery") !== null, null, { timeout: Wait });
      else assert.equal(await hook(page, "objectOnScreen", "Battery"), null);
      await page.screenshot({ path: join(shots, "game-dressed.png") });
      await press(page, "MapButton");
      await page.waitForFunction(() => window.pinband.state().scene === "LevelMap", null, { timeout: Wait });
      await page.waitForFunction(
        () => window.pinband.labelOnScreen("LevelMapProgress")?.text === "Level 1 - 0 of 100 won", null,
        { timeout: Wait });
      // Every cell in: the entrance is spread over 1.2 s of game time.
      await hook(page, "run", "wait 2");
      await page.screenshot({ path: join(shots, "level-map.png") });
      await press(page, "LevelMapBack");
      await untilPlaying(page);
      assert.equal((await hook(page, "state")).shownLevel, 1);
      assert.deepEqual(errorsIn(lines), [], "console errors");
    } finally {
      await context.close();
    }
  });

test("on a phone, a board with hidden bands, the board part played and the colour symbols switched on",
  { timeout: 5 * Wait }, async () => {
    const context = await browser.newContext(phone);
    try {
      const { page, lines } = await openGame(context);
      // Lets the board's animations play out, in game time, before a picture.
      const rest = () => hook(page, "run", "wait 1.5");
      // The first shipped level with a covered hidden band.
      let state;
      for (let level = 8; ; ++level) {
        assert.ok(level <= 40, "no shipped level shows a hidden band");
        await hook(page, "run", `level ${level}`);
        state = await hook(page, "state");
        if (state.bands.some((b) => b.hidden && !b.playable)) break;
      }
      assert.equal(state.colourSymbols, false, "the symbols are off until switched on");
      await rest();
      await page.screenshot({ path: join(shots, "game-hidden-bands.png") });

      // A few bands taken: copies on the rack, bands under them uncovered.
      for (let taps = 0; taps < 4; ++taps) {
        const band = nextBand(await hook(page, "bandScreenPoints"), (await hook(page, "state")).rack);
        assert.ok(band, "no band to tap");
        await tap(page, band, "touch");
        await page.waitForFunction(
          (name) => window.pinband.bandScreenPoints().find((b) => b.name === name).onBoard === false,
          band.name, { timeout: Wait });
      }
      await rest();
      state = await hook(page, "state");
      assert.equal(state.gameState, "Play");
      assert.ok(state.bands.filter((b) => !b.onBoard).length >= 4);
      await page.screenshot({ path: join(shots, "game-mid-board.png") });

      await press(page, "SettingsButton");
      await press(page, "ColourSymbolsSwitch");
      await page.waitForFunction(() => window.pinband.state().colourSymbols === true, null, { timeout: Wait });
      assert.equal(await page.evaluate(() => localStorage.getItem("pinband.Toggle_ColorBlindSymbols")), "i:1");
      await rest();
      await page.screenshot({ path: join(shots, "game-symbols-setting.png") });
      await press(page, "SettingsClose");
      await rest();
      await page.screenshot({ path: join(shots, "game-symbols.png") });
      assert.deepEqual(errorsIn(lines), [], "console errors");
    } finally {
      await context.close();
    }
  });

test("decorative motion follows the page's reduced-motion preference until the player chooses in the settings",
  { timeout: 4 * Wait }, async () => {
    // Opens the settings and waits for the motion switch to read the expected text.
    const motionReads = async (page, text) => {
      await press(page, "SettingsButton");
      await page.waitForFunction((t) => window.pinband.labelOnScreen("MotionSwitchLabel")?.text === t, text,
        { timeout: Wait });
      // Still so once the switch has surely started (the label's own text could match before).
      await hook(page, "run", "frames 2");
      assert.equal((await hook(page, "labelOnScreen", "MotionSwitchLabel")).text, text);
    };
    const plain = await browser.newContext(phone);
    try {
      const { page } = await openGame(plain);
      await motionReads(page, "Motion: full");
    } finally {
      await plain.close();
    }
    const context = await browser.newContext({ ...phone, reducedMotion: "reduce" });
    try {
      let { page, lines } = await openGame(context);
      await motionReads(page, "Motion: reduced");
      await press(page, "MotionSwitch");
      await page.waitForFunction(() => window.pinband.labelOnScreen("MotionSwitchLabel").text === "Motion: full",
        null, { timeout: Wait });
      assert.equal(await page.evaluate(() => localStorage.getItem("pinband.reduced_motion")), "i:0");
      assert.deepEqual(errorsIn(lines), [], "console errors");
      // The player's choice holds on the next visit, whatever the page prefers.
      await page.close();
      ({ page } = await openGame(context));
      await motionReads(page, "Motion: full");
    } finally {
      await context.close();
    }
  });

test("at one touch a second on the mid levels, no tap on a free band with a free slot is taken and undone",
  { timeout: 12 * Wait }, async () => {
    const context = await browser.newContext(phone);
    try {
      const { page, lines } = await openGame(context);
      const second = () => page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
      for (const level of [17, 21, 24, 27, 28, 30]) {
        await hook(page, "run", "seed 1");
        await hook(page, "run", `level ${level}`);
        let state = await hook(page, "state");
        for (let taps = 0; taps < 16 && state.gameState === "Play"; ++taps) {
          if (state.panels.includes("deadEnd")) break;
          const slotFree = state.rack.some((slot) => slot.color === null && !slot.clearing);
          const band = nextBand(await hook(page, "bandScreenPoints"), state.rack);
          if (!band || !slotFree) break;
          await tap(page, band, "touch");
          await page.waitForFunction(
            (name) => window.pinband.bandScreenPoints().find((b) => b.name === name).onBoard === false,
            band.name, { timeout: Wait });
          await second();
          state = await hook(page, "state");
          const undone = state.events.filter((e) => e.event === "OnElasticUndo");
          assert.deepEqual(undone, [], `level ${level}, tap ${taps + 1} on ${band.name} was undone`);
          assert.equal(state.bands.find((b) => b.name === band.name).onBoard, false,
            `level ${level}, tap ${taps + 1}: ${band.name} came back`);
        }
      }
      assert.deepEqual(errorsIn(lines), [], "console errors");
    } finally {
      await context.close();
    }
  });
