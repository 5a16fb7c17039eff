// Opens the built page in Debian's chromium (headless, a phone's viewport with touch) and
// writes a screenshot once the main screen is up; prints how long the first frame took.
// Usage: node tests/web/look.mjs <page folder> <screenshot.png>
import { chromium } from "playwright-core";
import { Serve } from "./serve.mjs";

const [pageDir, shotPath] = process.argv.slice(2);
const server = await Serve(pageDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on("console", (message) => console.log(`[page] ${message.text()}`));
  page.on("pageerror", (error) => console.log(`[page error] ${error.message}`));
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.millinerReady === true, null, { timeout: 60000 });
  console.log(`first frame after ${((Date.now() - start) / 1000).toFixed(2)} s`);
  await page.waitForTimeout(3000);
  await page.screenshot({ path: shotPath });
} finally {
  await browser.close();
  server.close();
}
