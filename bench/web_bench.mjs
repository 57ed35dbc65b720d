// The web page's figures (make web-bench): the size of the one file, the time from opening it
// to the first results in headless Chromium, and the cost of one keystroke's update.
//
// Opening: each sample is a fresh tab on file://, timed from the navigation's start to the
// mark the page sets once the first results are on it (the module inflated, compiled and
// run); the browser stays up, as a user's would, so its own start-up is not counted.
// Keystroke: inside the page, a field of a nine-panel wing is changed and its input event
// dispatched; each sample is the synchronous update (every field checked, the run, the report
// and the drawing put in place) plus the style and layout it forces.

import { statSync } from "node:fs";
import { launchBrowser, pagePath } from "../tests/web/browser.mjs";

const kOpenings = Number(process.env.OPENINGS ?? 30);
const kKeystrokes = Number(process.env.KEYSTROKES ?? 2000);
const kNinePanels =
  "#wing=9,0,0,400,100,10,398,200,20,396,300,30,394,400,40,392,500,50,390,600,60,388," +
  "700,70,386,800,80,384,900,90,382&balance=25";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (values, q) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];

const over = (values, limit) =>
  `${((100 * values.filter((value) => value > limit).length) / values.length).toFixed(1)} %`;

const chromium = await launchBrowser();
try {
  const openings = [];
  for (let i = 0; i < kOpenings; i++) {
    const page = await chromium.browser.newPage();
    await page.goto(`file://${pagePath}${kNinePanels}`);
    await page.waitForFunction(() => performance.getEntriesByName("planform-first-results").length);
    const shown = await page.evaluate(
      () => performance.getEntriesByName("planform-first-results")[0].startTime);
    openings.push(shown);
    await page.close();
  }

  const page = await chromium.browser.newPage();
  await page.goto(`file://${pagePath}${kNinePanels}`);
  await page.waitForFunction(() => performance.getEntriesByName("planform-first-results").length);
  const keystrokes = await page.evaluate((count) => {
    const field = document.getElementById("station-10-2");
    const times = [];
    for (let i = 0; i < count; i++) {
      field.value = String(380 + (i % 7));
      const start = performance.now();
      field.dispatchEvent(new Event("input", { bubbles: true }));
      void document.body.offsetHeight;
      times.push(performance.now() - start);
    }
    if (document.getElementById("report").textContent === "") throw new Error("no report");
    return times;
  }, kKeystrokes);

  const size = statSync(pagePath).size;
  const ms = (value) => `${value.toFixed(2)} ms`;
  console.log(`page size: ${size} bytes (${(size / 1024).toFixed(1)} KiB; goal < 200 KB)`);
  console.log(`opening to first results, ${kOpenings} tabs: median ${ms(median(openings))}, ` +
    `first ${ms(openings[0])}, max ${ms(Math.max(...openings))} (goal < 100 ms)`);
  console.log(`keystroke update, ${kKeystrokes} updates: median ${ms(median(keystrokes))}, ` +
    `99th percentile ${ms(quantile(keystrokes, 0.99))}, max ${ms(Math.max(...keystrokes))}, ` +
    `${over(keystrokes, 2)} over 2 ms (goal < 2 ms)`);
} finally {
  await chromium.close();
}
