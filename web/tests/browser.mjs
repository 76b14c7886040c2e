// What the page tests share: Debian's Chromium through playwright-core, a loopback server for a built
// site, pages whose console is recorded, and the folder screenshots are kept in.
//   PINBAND_SCREENSHOT_DIR  where screenshots are kept (default web/test-results)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));

// The screenshot folder, made on first use.
export function shotsFolder() {
  const folder = resolve(process.env.PINBAND_SCREENSHOT_DIR ?? join(here, "../test-results"));
  mkdirSync(folder, { recursive: true });
  return folder;
}

export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH");
}

// Headless Chromium drawing WebGL2 in software; as root it needs the sandbox off.
export function launchBrowser() {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// Serves a built site (index.html, pinband.js, .wasm, .data) on a free loopback port; returns the server
// and its base address.
export async function serveSite(site) {
  assert.ok(existsSync(join(site, "pinband.wasm")), `no browser build in ${site} (run scripts/web.sh --test)`);
  const server = await startServer(site, 0);
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}

export function stopServer(server) {
  return new Promise((done) => (server ? server.close(done) : done()));
}

// A new page whose console lines (and uncaught errors) are kept in `lines`.
export async function recordedPage(context) {
  const page = await context.newPage();
  const lines = [];
  // The game writes a frame's information lines in one console call: one entry per line here.
  page.on("console", (m) => {
    for (const text of m.text().split("\n")) lines.push({ type: m.type(), text });
  });
  page.on("pageerror", (e) => lines.push({ type: "error", text: String(e) }));
  return { page, lines };
}

// Waits for a console line; the bound only turns a page that never gets there into a failure that shows
// what it printed, long after a slow machine would have.
export async function waitForLine(lines, match, ms = 60000) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (lines.some(match)) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail("missing console line; saw:\n" + lines.map((l) => `${l.type}: ${l.text}`).join("\n"));
}

export function errorsIn(lines) {
  return lines.filter((l) => l.type === "error");
}
