// The web page's figures (make web-bench): the size of the one file, the time from opening it
// to the first results in headless Chromium, and the cost of one keystroke's update.
//
// Opening: each sample is a fresh tab on file://, timed from the navigation's start to the
// mark the page sets once the first results are on it (the module inflated, compiled and
// run); the browser stays up, as a user's would, so its own start-up is not counted.
// Keystroke: inside the page, a field of a nine-panel flying wing (whose neutral point the
// page solves by the lattice, as for a tail) is changed and its input event
// dispatched; each sample is the synchronous update (every field checked, the run, the report
// and the drawing put in place) plus the style and layout it forces; on a wide screen and on
// a phone's (360 px, where the module lays the drawing out for the width). Then the share of
// the drawing in it: the run alone, and the drawing put in place and laid out alone. The same
// keystroke on the nine-panel wing with a nine-panel tail and a static margin, whose update
// also writes the box of figures from the module's --json record and the address; and that
// one again with the processor slowed fourfold (Chromium's own throttling), as a slow phone
// would run it, since every keystroke with a tail solves the vortex lattice.
// A keystroke solves the lattice at its starting density, 4 x 12; the page solves it again at
// the density the program chooses once typing pauses. That refined update (the run at the
// chosen density, the report, the box and the drawing put in place and laid out) is timed
// apart, as the page makes it after the last keystroke, on every screen.

import { statSync } from "node:fs";
import { cpus, loadavg } from "node:os";
import { launchBrowser, pagePath } from "../tests/web/browser.mjs";

const kOpenings = Number(process.env.OPENINGS ?? 30);
const kKeystrokes = Number(process.env.KEYSTROKES ?? 2000);
const kSlowdown = Number(process.env.CPU_SLOWDOWN ?? 4);
const kSlowKeystrokes = Math.min(kKeystrokes, 400);
const kRefinedSolves = Number(process.env.REFINED ?? 40);
const kNinePanels =
  "#wing=9,0,0,400,100,10,398,200,20,396,300,30,394,400,40,392,500,50,390,600,60,388," +
  "700,70,386,800,80,384,900,90,382&balance=25";
const kWithTail = `${kNinePanels}&tail=9,0,1200,1350,30,1205,1350,60,1210,1350,90,1215,1350,` +
  "120,1220,1350,150,1225,1350,180,1230,1350,210,1235,1350,240,1240,1350,270,1245,1350" +
  "&margin=10";
// The README's model: a wing of one panel and its tail of one.
const kModel = "#wing=1,0,0,250,750,30,210&balance=30&tail=1,0,820,960,300,850,940&margin=10";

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

  const keystrokes = {};
  const parts = {};
  const refinedUpdates = {};
  const slow = `wide, with a tail, processor ${kSlowdown}x slower`;
  const slowModel = `wide, the README's model, processor ${kSlowdown}x slower`;
  const screens = [["wide", 1280, kNinePanels, 1], ["phone", 360, kNinePanels, 1],
    ["wide, with a tail", 1280, kWithTail, 1], ["phone, with a tail", 360, kWithTail, 1],
    [slow, 1280, kWithTail, kSlowdown], [slowModel, 1280, kModel, kSlowdown, "station-2-2"]];
  for (const [screen, width, wing, slowdown, fieldId = "station-10-2"] of screens) {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width, height: 900 });
    await page.goto(`file://${pagePath}${wing}`);
    await page.waitForFunction(() => performance.getEntriesByName("planform-first-results").length);
    if (slowdown > 1) await page.emulateCPUThrottling(slowdown);
    const count = slowdown > 1 ? kSlowKeystrokes : kKeystrokes;
    const base = fieldId === "station-10-2" ? 380 : 205;
    keystrokes[screen] = await page.evaluate((count, id, first) => {
      const field = document.getElementById(id);
      const times = [];
      for (let i = 0; i < count; i++) {
        field.value = String(first + (i % 7));
        const start = performance.now();
        field.dispatchEvent(new Event("input", { bubbles: true }));
        void document.body.offsetHeight;
        times.push(performance.now() - start);
      }
      if (document.getElementById("report").textContent === "") throw new Error("no report");
      return times;
    }, count, fieldId, base);
    // The refined update after the pause, each after a keystroke's quick one: made by the
    // page's settle, which runs what the pause would.
    refinedUpdates[screen] = await page.evaluate((count, id, first) => {
      const field = document.getElementById(id);
      const times = [];
      for (let i = 0; i < count; i++) {
        field.value = String(first + (i % 7));
        field.dispatchEvent(new Event("input", { bubbles: true }));
        void document.body.offsetHeight;
        if (refineTimer === 0) throw new Error("no refined run waits after the keystroke");
        const start = performance.now();
        settle();
        void document.body.offsetHeight;
        times.push(performance.now() - start);
      }
      return times;
    }, slowdown > 1 ? Math.min(count, Math.ceil(kRefinedSolves / 4)) : Math.min(count, kRefinedSolves),
    fieldId, base);
    // The page's own functions and calculator, top-level names of its script.
    parts[screen] = await page.evaluate((count, id, first) => {
      const field = document.getElementById(id);
      const run = [];
      const drawn = [];
      for (let i = 0; i < count; i++) {
        field.value = String(first + (i % 7));
        const wing = typedWing();
        let start = performance.now();
        const result = calculator.run(wingText(wing), {
          balance: "25",
          margin: wing.tail ? "10" : null,
          neutralPoint: wing.tail !== null || "where found",
          quickLattice: true,
        }, true, drawingWidth());
        run.push(performance.now() - start);
        start = performance.now();
        showDrawing(result.shownDrawing ?? result.drawing, "", 0, wing.panels);
        void document.body.offsetHeight;
        drawn.push(performance.now() - start);
      }
      return { run, drawn };
    }, Math.min(count, 500), fieldId, base);
    await page.close();
  }

  const size = statSync(pagePath).size;
  const ms = (value) => `${value.toFixed(2)} ms`;
  console.log(`page size: ${size} bytes (${(size / 1024).toFixed(1)} KiB; goal < 200 KB)`);
  console.log(`opening to first results, ${kOpenings} tabs: median ${ms(median(openings))}, ` +
    `first ${ms(openings[0])}, max ${ms(Math.max(...openings))} (goal < 100 ms; at most 150)`);
  for (const [screen] of screens) {
    const times = keystrokes[screen];
    const goals = screen === slow || screen === slowModel ? "(goal: 95th percentile < 50 ms)"
      : "(goals: median < 2 ms, 95th percentile < 4 ms; with a tail at most 16 ms)";
    console.log(`keystroke update, ${screen} screen, ${times.length} updates: median ` +
      `${ms(median(times))}, 95th percentile ${ms(quantile(times, 0.95))}, 99th ` +
      `${ms(quantile(times, 0.99))}, max ${ms(Math.max(...times))}, ${over(times, 2)} over 2 ms ` +
      goals);
    console.log(`  of which the run (the module, drawing included): median ` +
      `${ms(median(parts[screen].run))}; the drawing put in place and laid out: median ` +
      `${ms(median(parts[screen].drawn))}`);
    const refined = refinedUpdates[screen];
    console.log(`  the refined update once typing pauses (the density chosen), ` +
      `${refined.length} updates: median ${ms(median(refined))}, 95th percentile ` +
      `${ms(quantile(refined, 0.95))}, max ${ms(Math.max(...refined))}`);
  }
  console.log(`load average: ${loadavg().map((load) => load.toFixed(2)).join(", ")} on ` +
    `${cpus().length} cores`);
} finally {
  await chromium.close();
}
