// The browser build in Debian's chromium: a phone's viewport with touch, the page served from
// a local port. Waits for the main screen, taps Play, closes the interstitial, plays the first
// hat's preparing and steaming with touch events (each control found where the game shows it),
// checks that sound starts on the first touch and is not silent while steaming, and that going
// offline and back shows in the trace, then reloads the page from a slow server without
// Content-Length and checks that the saved records came back from IndexedDB as they were. The
// loading bar must count both downloads, reach full and go, on both loads. Screenshots of the
// main screen, of steaming and of the reload's loading bar go to the given folder.
// Usage: node tests/web/play.mjs <page folder> <screenshot folder>
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { chromium } from "playwright-core";
import { Serve } from "./serve.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
fs.mkdirSync(shotDir, { recursive: true });
const VIEWPORT = { width: 390, height: 844 };  // CSS pixels of a phone in portrait
const server = await Serve(pageDir);
const url = `http://127.0.0.1:${server.address().port}/?trace`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});
const errors = [];
try {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on("pageerror", (error) => errors.push(error.message));
  // A broken preferences text is in local storage before the first start: the game sets it
  // aside there, under its own key, and starts on the defaults.
  const BROKEN_PREFERENCES = "{ not json";
  await page.addInitScript((text) => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("milliner/Preferences.json", text);
  }, BROKEN_PREFERENCES);
  const isSetAside = (text) => /Preferences\.json cannot be read .* kept as Preferences\.json\.unreadable-1/.test(text);
  page.on("console", (message) => {
    if (/\[error\]/.test(message.text()) && !isSetAside(message.text())) errors.push(message.text());
  });
  const trace = () => page.evaluate((file) => {
    try { return FS.readFile(file, { encoding: "utf8" }); } catch (e) { return ""; }
  }, "/tmp/milliner-trace.jsonl").then((text) => text.split("\n").filter(Boolean).map((l) => JSON.parse(l)));
  const waitFor = async (what, test, seconds = 60) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await page.waitForTimeout(200))
      if ((await trace()).some(test)) return;
    throw new Error(`no ${what} within ${seconds} s`);
  };
  // Where the game shows a named object, in page pixels (Module.millinerLocate), once it is
  // shown; what the test taps is found this way, never at fixed places on the screen.
  const locate = async (name, seconds = 30) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await page.waitForTimeout(100)) {
      const box = await page.evaluate((p) => Module.millinerLocate(p), name);
      if (!box) continue;
      const { point } = box;
      assert.ok(point.x >= 0 && point.y >= 0 && point.x <= VIEWPORT.width && point.y <= VIEWPORT.height,
                `${name} is off the page: ${JSON.stringify(box)}`);
      return box;
    }
    throw new Error(`no ${name} shown within ${seconds} s`);
  };
  const tap = async (name) => {
    const { point } = await locate(name);
    await page.touchscreen.tap(point.x, point.y);
  };
  const signals = async (name) => (await trace()).filter((j) => j.kind === "signal" && j.name === name).length;
  const saves = () => page.evaluate(() => {
    const out = {};
    for (const name of FS.readdir("/data/Saves")) if (name.endsWith(".sav")) out[name] = FS.readFile("/data/Saves/" + name, { encoding: "utf8" });
    return out;
  });

  // The loading bar: every width its fill takes, from the page's start.
  await page.addInitScript(() => {
    window.millinerBarWidths = [];
    document.addEventListener("DOMContentLoaded", () => {
      const fill = document.getElementById("fill");
      new MutationObserver(() => window.millinerBarWidths.push(parseFloat(fill.style.width) || 0))
        .observe(fill, { attributes: true, attributeFilter: ["style"] });
    });
  });
  const sizes = Object.fromEntries(["wasm", "data"].map((k) => [k, fs.statSync(path.join(pageDir, `milliner.${k}`)).size]));
  // One bar over the program and the packed content: it only grows, counts every byte of
  // both, reaches full and leaves the page once the game draws. `isSlow`: the download was
  // slowed down, so the bar must have been seen between empty and full.
  const checkLoadingBar = async (what, isSlow) => {
    // The browser may report the last bytes of a download after the game is up.
    await page.waitForFunction((all) => Object.entries(all).every(([k, size]) => window.millinerLoading[k].received >= size),
                               sizes, { timeout: 5000 }).catch(() => {});
    const { widths, loading } = await page.evaluate(() => ({ widths: window.millinerBarWidths, loading: window.millinerLoading }));
    for (const [name, size] of Object.entries(sizes)) {
      assert.equal(loading[name].received, size, `${what}: milliner.${name} bytes counted`);
      assert.equal(loading[name].expected, size, `${what}: milliner.${name} bytes expected`);
    }
    assert.ok(widths.length > 0, `${what}: the loading bar never moved`);
    widths.forEach((w, i) => assert.ok(i === 0 || w >= widths[i - 1], `${what}: the loading bar went back: ${widths}`));
    assert.equal(widths[widths.length - 1], 100, `${what}: the loading bar did not reach full: ${widths}`);
    if (isSlow) assert.ok(widths.some((w) => w > 5 && w < 90), `${what}: no progress shown while downloading: ${widths}`);
    await page.waitForFunction(() => getComputedStyle(document.getElementById("cover")).display === "none", null, { timeout: 5000 });
    const shown = widths.length > 12 ? [...widths.slice(0, 6), "…", ...widths.slice(-6)] : widths;
    console.log(`${what}: loading bar at ${widths.length} widths: ${shown.map((w) => (typeof w === "number" ? Math.round(w) : w)).join(" ")}`);
  };

  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.millinerReady === true, null, { timeout: 60000 });
  console.log(`first frame after ${((Date.now() - start) / 1000).toFixed(2)} s`);
  await checkLoadingBar("first load", false);
  await waitFor("main screen", (j) => j.kind === "window" && j.name === "MainScreenWindowController");
  console.log(`main screen open after ${((Date.now() - start) / 1000).toFixed(2)} s`);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(shotDir, "main-screen.png") });

  await tap("MainScreenWindow/PlayButton");
  // Sound may start only after a gesture: the tap starts Web Audio.
  const logLine = (text) => (j) => j.kind === "log" && j.text.startsWith(text);
  await waitFor("sound through Web Audio after the first touch", logLine("sound: playing through Web Audio"), 10);
  await waitFor("interstitial request", (j) => j.kind === "ad" && j.event === "interstitial_request");
  // The stand-in ad network shows it after its load delay; its close button is tapped until
  // the game hears the answer.
  const isAnswered = (j) => j.kind === "ad" && j.event === "interstitial_result";
  await page.waitForTimeout(3000);
  for (let i = 0; !(await trace()).some(isAnswered); ++i) {
    assert.ok(i < 10, "the interstitial did not close");
    await tap("AdNetworkOverlay/CloseButton");
    await page.waitForTimeout(1500);
  }
  await waitFor("preparing's end", (j) => j.kind === "signal" && j.name === "StepFinished", 90);

  // Steaming: a finger held on the hat and moved a little around the spot the game shows it
  // at (found again as it turns), until the step reports its end.
  const cdp = await context.newCDPSession(page);
  // The meter of what the page's audio processor pulls starts again with the steaming.
  await page.evaluate(() => { Module.millinerAudio.meter = { blocks: 0, frames: 0, peak: 0, squares: 0 }; });
  let hat = (await locate("Hat")).point;
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: hat.x, y: hat.y }] });
  for (let i = 0; (await signals("StepFinished")) < 2; ++i) {
    assert.ok(i < 600, "steaming did not finish within 60 s of holding");
    await page.waitForTimeout(100);
    if (i % 10 === 9) hat = (await locate("Hat")).point;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: hat.x + (i % 20) - 10, y: hat.y }] });
    if (i === 4) await page.screenshot({ path: path.join(shotDir, "steaming.png") });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  // The steamer hissed over the music: what Web Audio was given is sound, not silence.
  const meter = await page.evaluate(() => Module.millinerAudio.meter);
  const rms = Math.sqrt(meter.squares / Math.max(1, 2 * meter.frames));
  console.log(`sound while steaming: ${meter.blocks} blocks pulled, peak ${meter.peak.toFixed(3)}, RMS ${rms.toFixed(4)}`);
  assert.ok(meter.blocks >= 5, `the page pulled ${meter.blocks} sound blocks while steaming`);
  assert.ok(Number.isFinite(meter.peak) && meter.peak > 0.02, `silent or broken sound: peak ${meter.peak}`);
  assert.ok(rms > 0.002, `silent sound: RMS ${rms}`);

  // The connection goes and comes back: the game follows navigator.onLine.
  await context.setOffline(true);
  await waitFor("offline line", logLine("network: the device is offline"), 10);
  await context.setOffline(false);
  await waitFor("online line", logLine("network: the device is online"), 10);

  // The tab goes to the background: the game saves, and the page writes the folder back.
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await page.waitForTimeout(2000);
  const before = await saves();
  assert.ok(Object.keys(before).includes("PlayerData.sav"), "no PlayerData.sav after the save");

  // Preferences are kept in local storage, in the same text the desktop writes to the folder.
  const preferences = () => page.evaluate(() => localStorage.getItem("milliner/Preferences.json"));
  assert.equal(await page.evaluate(() => localStorage.getItem("milliner/Preferences.json.unreadable-1")),
               BROKEN_PREFERENCES, "the broken preferences were not set aside in local storage");
  assert.ok(!(await page.evaluate(() => FS.analyzePath("/data/Preferences.json.unreadable-1").exists)),
            "the broken preferences went to the data folder");
  const prefsBefore = await preferences();

  // The reload comes from a server that sends no Content-Length, at a phone's speed: the bar
  // falls back to the sizes the page was built with, and shows the download going.
  server.sendsLength = false;
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions",
                 { offline: false, latency: 20, downloadThroughput: 12 * 1024 * 1024, uploadThroughput: -1 });
  await page.reload({ waitUntil: "commit" });
  // The cover with its bar part-way, as a phone shows it while downloading.
  await page.waitForFunction(() => window.millinerLoading && window.millinerLoading.wasm.received > 2 * 1024 * 1024,
                             null, { timeout: 60000 });
  await page.screenshot({ path: path.join(shotDir, "loading.png") });
  await page.waitForFunction(() => window.millinerReady === true, null, { timeout: 60000 });
  await checkLoadingBar("reload", true);
  const after = await saves();
  for (const [name, text] of Object.entries(before)) {
    if (name === "AnalyticsData.sav") continue;  // the new session counts itself at start
    assert.equal(after[name], text, `${name} changed across the reload`);
  }
  assert.equal(await preferences(), prefsBefore, "the preferences changed across the reload");
  assert.deepEqual(errors, [], "error lines in the page");
  console.log(`saved records back after the reload: ${Object.keys(before).join(", ")}`);
} finally {
  await browser.close();
  server.close();
}
