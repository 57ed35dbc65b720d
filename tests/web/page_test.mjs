// The page in headless Chromium, held against the program itself: the report and the drawing
// for the README's wing and for random wings, bad values, the address, the files, the
// keyboard, small and large screens, and not one network request.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launchBrowser, pagePath } from "./browser.mjs";
import {
  latticeFindsNeutralPoint, programPanels, runProgram, runProgramAvl, runProgramOnFile,
  runProgramTogether, wingFile,
} from "./program.mjs";

const sourceDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

// `planform --json [options]` on the wing's text: its one line, parsed.
function spawnProgramJson(text, options) {
  const run = spawnSync(process.env.PLANFORM_BINARY, ["--json", ...options], { input: text });
  assert.equal(run.status, 0, run.stderr.toString("utf8"));
  return JSON.parse(run.stdout.toString("utf8"));
}
const pageUrl = `file://${pagePath}`;
const kColumns = ["Y", "X leading edge", "X trailing edge"];
// A cranked wing: a straight inner panel and a tapered, swept outer one.
const kCranked = {
  stations: [["0", "0", "400"], ["1000", "600", "800"], ["1500", "700", "780"]],
  balance: "30",
};

// A suite that takes longer has hung (a whole run takes some 20 s): it fails instead.
const kSuiteTimeout = 180_000;

let chromium;
let folder;  // this run's own temporary folder, for every file the tests make
const requests = [];  // every request any page made, for the last test

before(async () => {
  folder = mkdtempSync(join(tmpdir(), "planform-web-test-"));
  chromium = await launchBrowser();
});
after(async () => {
  await chromium?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// A wing whose neutral point the lattice finds is run at the lattice's starting density on each
// keystroke and again at the density the program chooses once typing pauses. Here the page
// makes that refined run now rather than after the pause (settle, the page's own, which its
// copy and download buttons call as well), so that what is compared with the program is the
// settled page; the pause itself is tested on its own.
async function settled(page) {
  await page.evaluate(() => settle());
}

async function openPage(address = pageUrl, viewport = { width: 1440, height: 1000 }) {
  const page = await chromium.browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("request", (request) => requests.push(request.url()));
  page.errors = errors;
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName("planform-first-results").length);
  await settled(page);
  return page;
}

const fieldId = (station, column) => `#station-${station}-${column}`;

// Sets the wing as a script would type it, all at once, and lets the page update.
async function setWing(page, { stations, balance = "" }) {
  await page.evaluate(
    (stations, balance) => {
      const panels = document.getElementById("panels");
      panels.value = String(stations.length - 1);
      panels.dispatchEvent(new Event("change", { bubbles: true }));
      stations.forEach((values, i) => {
        values.forEach((value, column) => {
          document.getElementById(`station-${i + 1}-${column}`).value = value;
        });
      });
      const field = document.getElementById("balance");
      field.value = balance;
      field.dispatchEvent(new Event("input", { bubbles: true }));
    },
    stations,
    balance,
  );
  await settled(page);
}

// Sets the tail (or takes it away, for none), the static margin and the tail's efficiency
// as a script would type them, all at once, and lets the page update.
async function setTail(page, { tail = null, margin = "", efficiency = "" }) {
  await page.evaluate(
    (tail, margin, efficiency) => {
      const $ = (id) => document.getElementById(id);
      const fire = (field, type) => field.dispatchEvent(new Event(type, { bubbles: true }));
      const shown = !$("tail-part").hidden;
      if (tail) {
        if (!shown) $("add-tail").click();
        $("tail-panels").value = String(tail.stations.length - 1);
        fire($("tail-panels"), "change");
        tail.stations.forEach((values, i) => {
          values.forEach((value, column) => {
            $(`tail-station-${i + 1}-${column}`).value = value;
          });
        });
        $("efficiency").value = efficiency;
        $("tail-height").value = tail.height ?? "";
      } else if (shown) {
        $("remove-tail").click();
      }
      $("margin").value = margin;
      fire($("margin"), "input");
    },
    tail,
    margin,
    efficiency,
  );
  await settled(page);
}

// What the page shows. The drawing shown is the page's own, laid out for its width without
// the report; drawingMatches compares the drawing the run made for the download (the one
// `--svg` writes) with the program's, byte for byte (the download itself is checked too),
// shownIsProgram the one shown, node by node; shownHasReport says whether the one shown
// carries the report's lines.
async function shown(page, programDrawing = null) {
  await settled(page);
  return page.evaluate((programText) => {
    const drawing = document.getElementById("drawing");
    const svg = drawing.querySelector("svg");
    let drawingMatches = null;
    let shownIsProgram = null;
    if (programText !== null) {
      // lastRun: the page script's own record of its last run.
      drawingMatches = svg !== null && lastRun !== null && lastRun.result.drawing === programText;
      const theirs = new DOMParser().parseFromString(programText, "image/svg+xml");
      shownIsProgram = svg !== null && svg.isEqualNode(theirs.documentElement);
    }
    const report = document.getElementById("report").textContent;
    const firstLine = report.split("\n")[0];
    return {
      shownIsProgram,
      shownHasReport: svg !== null && firstLine !== "" &&
        [...svg.querySelectorAll("text")].some((text) => text.textContent === firstLine),
      report: document.getElementById("report").textContent,
      message: document.getElementById("message").innerText.trim(),
      messages: [...document.getElementById("message").children].map((line) => line.textContent),
      invalid: [...document.querySelectorAll("[aria-invalid=true]")].map((field) => field.id),
      hasDrawing: svg !== null,
      drawingText: drawing.textContent,
      drawingMatches,
      hash: location.hash,
    };
  }, programDrawing === null ? null : programDrawing.toString("utf8"));
}

// The options a wing on the page runs with beyond --details and --balance: --neutral-point
// with a tail, and without one where the program's lattice finds the wing's (not where its
// chords run backwards), the static margin and the tail's efficiency where they are typed.
function programOptions(wing) {
  const { tail = null, margin = "", efficiency = "" } = wing;
  return [
    ...(tail ? ["--neutral-point"] : flyingWingOptions(wingFile(wing))),
    ...(margin ? [`--static-margin=${margin}`] : []),
    ...(efficiency ? [`--tail-efficiency=${efficiency}`] : []),
  ];
}

// The same for a wing file's text without a tail.
function flyingWingOptions(text) {
  return latticeFindsNeutralPoint(text) ? ["--neutral-point"] : [];
}

// The page against the program on the same wing: the report byte for byte, the drawing
// node for node, or both without a drawing when the wing cannot be drawn.
async function assertSameAsProgram(page, wing, what) {
  const program =
    runProgram(wingFile(wing), wing.balance ?? "", folder, true, programOptions(wing));
  const page_ = await shown(page, program.drawing);
  assert.equal(page_.report, program.report, what);
  // The program's messages, each shown without "planform: " and the line of the text.
  const messages = program.errors.split("\n").filter((line) => line !== "")
    .map((line) => line.replace(/^planform: (line \d+: )?/, ""));
  if (program.drawing === null) {
    assert.equal(program.status, 1, what);
    assert.equal(page_.hasDrawing, false, what);
    assert.ok(messages.includes(page_.drawingText), `${what}: ${page_.drawingText}`);
    assert.deepEqual(page_.messages, messages.filter((line) => line !== page_.drawingText), what);
  } else {
    assert.equal(program.status, 0, `${what}: ${program.errors}`);
    assert.equal(page_.drawingMatches, true, `${what}: the drawings differ`);
    assert.equal(page_.shownHasReport, false, `${what}: the drawing shown repeats the report`);
    assert.deepEqual(page_.messages, messages, what);
  }
  return program;
}

// A message of the program's with each run of bytes it shows as \xHH decoded as UTF-8.
const unescaped = (message) => message.replace(/(\\x[0-9a-f]{2})+/g, (run) =>
  Buffer.from(run.split("\\x").slice(1).map((hex) => parseInt(hex, 16))).toString("utf8"));

// A small fast generator with a fixed seed, so that a failure can be replayed.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function randomWings(count, seed) {
  const next = random(seed);
  const below = (n) => Math.floor(next() * n);
  const digits = (n) => Array.from({ length: n }, () => String(below(10))).join("");
  // Short values as people type them, long ones with many digits, points and exponents.
  const value = (low, high) => {
    const magnitude = low + next() * (high - low);
    switch (below(4)) {
      case 0:
        return String(Math.round(magnitude));
      case 1:
        return magnitude.toFixed(below(4));
      case 2:
        return `${magnitude.toFixed(2)}${digits(5 + below(30))}`;
      default:
        return `${digits(1 + below(20))}.${digits(below(25))}e-${below(3) + 1}`;
    }
  };
  const balances = ["", "", "0", "100", "30", "12.5", "99.99999999", "7e1", "33.3333333333333333"];
  const wings = [];
  for (let i = 0; i < count; i++) {
    const panels = 1 + below(9);
    const ys = Array.from({ length: panels + 1 }, () => value(0, 2000));
    if (below(5) > 0) ys.sort((a, b) => Number(a) - Number(b));  // mostly root to tip
    const stations = ys.map((y) => {
      const leading = value(-300, 600);
      const trailing =
        below(6) > 0 ? String(Number(leading) + 50 + Number(value(0, 500))) : value(-300, 900);
      return [below(7) === 0 ? `-${y}` : y, leading, trailing];
    });
    wings.push({ stations, balance: balances[below(balances.length)] });
  }
  return wings;
}

// The report the README shows for its wing, with the details and the balance at 30 %.
function readmeReport() {
  const readme = readFileSync(join(sourceDir, "README.md"), "utf8");
  const command = /^\$ planform .*(-d|--details).*--balance=30.*\n/m.exec(readme);
  assert.ok(command, "the README shows the report of its wing");
  const from = command.index + command[0].length;
  return readme.slice(from, readme.indexOf("```", from));
}

// The README's wing as the page reports it, and the program with the options the page gives:
// the README's report, then the neutral point's lines, the lattice's.
const kReadmeWing = { stations: [["0", "0", "2"], ["5", "1", "2"]], balance: "30" };
function readmePageReport() {
  const { report } =
    runProgram(wingFile(kReadmeWing), "30", folder, false, programOptions(kReadmeWing));
  assert.ok(report.startsWith(readmeReport()), report);
  assert.match(report.slice(readmeReport().length), /^The lift slope of the airplane/);
  return report;
}

async function retype(page, selector, text) {
  await page.focus(selector);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.up("Control");
  if (text === "") await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
  await settled(page);
}

async function addressBecomes(page, hash) {
  await page.waitForFunction((hash) => location.hash === hash, { timeout: 2000 }, hash)
    .catch(async () => assert.equal((await shown(page)).hash, hash));
}

// Lets downloads land in a new folder of the test's own; returns a wait for the named file.
async function downloadsTo(page, name) {
  const into = mkdtempSync(join(folder, "downloads-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: into });
  return async () => {
    for (let tries = 0; tries < 200; tries++) {
      if (readdirSync(into).includes(name)) return readFileSync(join(into, name));
      await new Promise((done) => setTimeout(done, 25));
    }
    throw new Error(`no ${name} was downloaded; the folder holds ${readdirSync(into)}`);
  };
}

describe("the page against the program", { timeout: kSuiteTimeout }, () => {
  test("typing the README's wing from the keyboard alone gives the README's report", async () => {
    const page = await openPage(`${pageUrl}#wing=3,1,1,1,2,2,2,3,3,3,4,4,4`);
    await page.focus("#panels");
    for (let i = 0; i < 8 && (await page.$eval("#panels", (s) => s.value)) !== "1"; i++) {
      await page.keyboard.press("ArrowUp");
    }
    const order = [];
    // The stations' twist and airfoil fields come after their values, left empty.
    const values = ["0", "0", "2", "5", "1", "2", "", "", "", "", "30"];
    for (const value of values) {
      // Past a row's buttons to its next field.
      do {
        await page.keyboard.press("Tab");
        order.push(await page.evaluate(() => document.activeElement.id));
      } while (await page.evaluate(() => document.activeElement.nodeName !== "INPUT"));
      await page.keyboard.down("Control");
      await page.keyboard.press("KeyA");
      await page.keyboard.up("Control");
      await page.keyboard.type(value);
    }
    for (let i = 0; i < 11; i++) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    // The remove buttons are off while the wing has its two stations only; the tail's
    // fields are hidden until it is added, the bench's until the model is weighed.
    assert.deepEqual(order, [
      "station-1-0", "station-1-1", "station-1-2", "insert-after-1", "station-2-0",
      "station-2-1", "station-2-2", "insert-after-2", "station-1-3", "station-1-4",
      "station-2-3", "station-2-4", "balance", "margin", "design-lift", "add-tail",
      "weighed", "copy-report",
      "download-drawing", "download-wing", "download-avl", "open-wing", "reset", "report",
    ]);
    const wing = { stations: [["0", "0", "2"], ["5", "1", "2"]], balance: "30" };
    assert.equal((await shown(page)).report, readmePageReport());
    await assertSameAsProgram(page, wing, "the README's wing");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("200 random wings: the report and the drawing are the program's", async () => {
    const page = await openPage();
    const wings = randomWings(200, 20261222);
    const panelCounts = new Set();
    let undrawable = 0;
    for (const [i, wing] of wings.entries()) {
      await setWing(page, wing);
      const program = await assertSameAsProgram(page, wing, `wing ${i}: ${JSON.stringify(wing)}`);
      panelCounts.add(wing.stations.length - 1);
      if (program.drawing === null) undrawable++;
    }
    assert.equal(panelCounts.size, 9, "every panel count from 1 to 9 was tried");
    assert.ok(undrawable < 20, `${undrawable} of the wings could not be drawn`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("values that are not numbers", { timeout: kSuiteTimeout }, () => {
  const good = { stations: kCranked.stations };
  // Station (from 1), column, the text typed; each is refused by the program as well.
  const bad = [
    [2, 1, "abc"],
    [1, 0, "2x"],
    [3, 2, "1e"],
    [2, 0, "inf"],
    [1, 2, "1,5"],
    [2, 2, "1 2"],
    [1, 1, "-"],
    [3, 0, "\u00a02"],
    [2, 1, ".e5"],
    [3, 1, "0x10"],
    [2, 1, "2#"],
    [2, 0, "1e39"],
    [3, 2, "-1e39"],
    [2, 1, "2,5"],
    [1, 0, "0,0,2"],
    [3, 1, "7;5"],
  ];
  for (const [station, column, text] of bad) {
    test(`${JSON.stringify(text)} as the ${kColumns[column]} of station ${station}`, async (t) => {
      const page = await openPage();
      const wing = structuredClone(good);
      wing.stations[station - 1][column] = text;
      await setWing(page, wing);
      const state = await shown(page);
      const field = `the ${kColumns[column]} of station ${station}`;
      assert.ok(state.message.includes(field), `"${state.message}" names ${field}`);
      assert.deepEqual(state.invalid, [fieldId(station, column).slice(1)]);
      assert.equal(state.report, "", "no stale report");
      assert.equal(state.hasDrawing, false, "no stale drawing");
      // The program refuses the wing too, and where it names a field, it names the same.
      const program = runProgram(wingFile(wing), "", folder);
      assert.equal(program.status, 1, `the program takes ${JSON.stringify(text)}`);
      assert.equal(program.report, "");
      const named =
        /\bthe (Y|X leading edge|X trailing edge) of station (\d+)\b/.exec(program.errors);
      if (named) {
        assert.equal(named[0], field, program.errors);
        // Then the page says what the program says, in the same words, the value as it was
        // typed: the bytes the program shows as \xHH, for a terminal's sake, as they are. Its
        // refusal is the first line; the next says what of the file was left unread.
        const refusal = program.errors.split("\n")[0];
        assert.equal(state.message, unescaped(refusal.replace(/^planform: line \d+: /, "")));
      }
      // Put right, the field is cleared and the results come back.
      await retype(page, fieldId(station, column), good.stations[station - 1][column]);
      assert.deepEqual((await shown(page)).invalid, []);
      await assertSameAsProgram(page, good, "the wing put right");
      await page.close();
    });
  }

  test("every bad field is marked at once, and numbers the program takes are not", async () => {
    const page = await openPage();
    await setWing(page, { stations: [["0", "zero", "400"], ["1000", "600", "8OO"]] });
    const state = await shown(page);
    assert.deepEqual(state.invalid, ["station-1-1", "station-2-2"]);
    assert.equal(state.message,
      "not a number for the X leading edge of station 1: zero\n" +
      "not a number for the X trailing edge of station 2: 8OO");
    const odd = {
      stations: [[" 0 ", "+.5", "1e+3"], ["007", "-0", "1E3"], ["2e3", "1.", "0012.50"]],
    };
    await setWing(page, odd);
    assert.deepEqual((await shown(page)).invalid, []);
    const trimmed = { stations: odd.stations.map((values) => values.map((v) => v.trim())) };
    await assertSameAsProgram(page, trimmed, "numbers written oddly");
    await page.close();
  });

  test("a value or a wing too long for the page is named, not taken for a bad number", async () => {
    const page = await openPage();
    const long = `1${"0".repeat(70_000)}e-70000`;
    await setWing(page, { stations: [["0", "0", "2"], ["5", long, "2"]] });
    let state = await shown(page);
    assert.equal(state.message, "the X leading edge of station 2 is too long for the page");
    assert.deepEqual(state.invalid, ["station-2-1"]);
    const value = `1.${"0".repeat(8_000)}`;  // each fits; the ten stations together do not
    const stations = Array.from({ length: 10 }, (_, i) => [String(i), value, "3"]);
    await setWing(page, { stations });
    state = await shown(page);
    assert.equal(state.message, "the wing is too long for the page");
    assert.equal(state.report, "");
    // The program itself takes both.
    assert.equal(runProgram(wingFile({ stations }), "", folder).status, 0);
    await page.close();
  });

  // The percentage as the program's --balance takes it, with its own refusals.
  const balances = [["101", false], ["-1", false], ["abc", false], ["30%", false], ["1e2", true],
    ["0", true], ["+50", true], ["", true]];
  for (const [balance, taken] of balances) {
    test(`the balance ${JSON.stringify(balance)} is ${taken ? "taken" : "refused"}`, async () => {
      const page = await openPage();
      const wing = { ...good, balance };
      await setWing(page, wing);
      const program = runProgram(wingFile(wing), balance, folder);
      if (taken) {
        await assertSameAsProgram(page, wing, `balance ${balance}`);
      } else {
        const state = await shown(page);
        assert.equal(program.status, 2);
        assert.deepEqual(state.invalid, ["balance"]);
        assert.equal(`planform: ${state.message}\n`, program.errors.split("\n")[0] + "\n");
        assert.equal(state.report, "");
      }
      await page.close();
    });
  }
});

describe("the address holds the wing", { timeout: kSuiteTimeout }, () => {
  const hash = "#wing=2,0,0,400,1000,600,800,1500,700,780&balance=25";
  const wing = {
    stations: [["0", "0", "400"], ["1000", "600", "800"], ["1500", "700", "780"]],
    balance: "25",
  };

  test("a link restores its wing, and editing updates the link without a new entry", async () => {
    const page = await openPage(pageUrl + hash);
    const fields = await page.evaluate(() =>
      [...document.querySelectorAll("#stations tbody tr:not([hidden]) input:not(.section)")].map((f) => f.value));
    assert.deepEqual(fields, wing.stations.flat());
    assert.equal(await page.$eval("#panels", (s) => s.value), "2");
    assert.equal(await page.$eval("#balance", (s) => s.value), "25");
    await assertSameAsProgram(page, wing, "the linked wing");

    const entries = await page.evaluate(() => history.length);
    await retype(page, fieldId(2, 2), "850");
    await retype(page, "#balance", "1 2");
    // The address follows the fields a moment later.
    await addressBecomes(page, "#wing=2,0,0,400,1000,600,850,1500,700,780&balance=1%202");
    assert.equal(await page.evaluate(() => history.length), entries);
    await retype(page, "#balance", "");
    await addressBecomes(page, "#wing=2,0,0,400,1000,600,850,1500,700,780");

    // The edited link, opened afresh, and a link pasted into the open page.
    const again = await openPage(`${pageUrl}#wing=2,0,0,400,1000,600,850,1500,700,780`);
    const changed = structuredClone(wing);
    changed.stations[1][2] = "850";
    changed.balance = "";
    await assertSameAsProgram(again, changed, "the edited link");
    await again.evaluate(() => { location.hash = "#wing=1,0,0,2,5,1,2&balance=30"; });
    await again.waitForFunction(() => document.getElementById("panels").value === "1");
    assert.equal((await shown(again)).report, readmePageReport());
    await again.close();
    await page.close();
  });

  test("values with commas and spaces survive the link as typed", async () => {
    const page = await openPage();
    await setWing(page, { stations: [["0", "1,5", "2"], ["5", "1 2", "a&b=c#"]] });
    const link = "#wing=1,0,1%2C5,2,5,1%202,a%26b%3Dc%23";
    await addressBecomes(page, link);
    const again = await openPage(pageUrl + link);
    const fields = await again.evaluate(() =>
      [...document.querySelectorAll("#stations tbody tr:not([hidden]) input:not(.section)")].map((f) => f.value));
    assert.deepEqual(fields, ["0", "1,5", "2", "5", "1 2", "a&b=c#"]);
    assert.deepEqual((await shown(again)).invalid, ["station-1-1", "station-2-1", "station-2-2"]);
    await again.close();
    await page.close();
  });
});

describe("files", { timeout: kSuiteTimeout }, () => {
  const wing = kCranked;

  test("the downloaded drawing is the bytes the program writes", async () => {
    const page = await openPage();
    const drawable = randomWings(10, 7)
      .filter((example) => runProgram(wingFile(example), example.balance, folder).drawing);
    for (const example of [wing, ...drawable.slice(0, 3)]) {
      await setWing(page, example);
      const program = await assertSameAsProgram(page, example, "the wing downloaded");
      const downloaded = await downloadsTo(page, "planform.svg");
      await page.click("#download-drawing");
      assert.ok((await downloaded()).equals(program.drawing), "the same bytes as --svg");
    }
    await page.close();
  });

  test("the downloaded AVL file is the bytes the program writes of the wing file",
    async () => {
      const page = await openPage();
      const tipFirst = { stations: [...wing.stations].reverse(), balance: "25" };
      const withTail = {
        stations: wing.stations, balance: "30", margin: "10",
        tail: { stations: [["0", "2000", "2200"], ["400", "2100", "2150"]], height: "60" },
      };
      // A trailing edge ahead of the leading edge: a wing AVL could not solve.
      const wrong = { stations: [["0", "0", "400"], ["1000", "600", "500"]] };
      const outcomes = [];
      // One folder for the downloads, each file taken away once read, so the next of the
      // same name lands under that name again.
      const into = mkdtempSync(join(folder, "downloads-"));
      const session = await page.createCDPSession();
      await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: into });
      const downloaded = async (name) => {
        for (let tries = 0; tries < 200; tries++) {
          if (readdirSync(into).includes(name)) {
            const bytes = readFileSync(join(into, name));
            rmSync(join(into, name));
            return bytes;
          }
          await new Promise((done) => setTimeout(done, 25));
        }
        throw new Error(`no ${name} was downloaded; the folder holds ${readdirSync(into)}`);
      };
      const reported = randomWings(8, 11)
        .filter((example) => runProgram(wingFile(example), example.balance, folder).report);
      for (const example of [wing, { ...wing, balance: "" }, tipFirst, withTail, wrong,
        ...reported.slice(0, 4)]) {
        await setWing(page, example);
        await setTail(page, example);
        // The wing file the page downloads (another test holds the two the same).
        const text = wingFile(example);
        const program = runProgramAvl(text, folder,
          [...(example.balance ? [`--balance=${example.balance}`] : []),
            ...programOptions(example)]);
        outcomes.push(program.avl !== null);
        if (program.avl !== null) {
          await page.click("#download-avl");
          assert.ok((await downloaded("wing.avl")).equals(program.avl), "the same bytes as --avl");
          continue;
        }
        // Where the program writes none, the page says its message.
        const refusal = program.errors.split("\n").find((line) => line.includes("no AVL file"));
        await page.click("#download-avl");
        const said = await page.$eval("#message", (message) => message.textContent);
        assert.ok(said.includes(refusal.replace(/^planform: /, "")), `${said} / ${refusal}`);
      }
      assert.deepEqual(outcomes.slice(0, 5), [true, true, true, true, false]);
      await page.close();
    });

  test("the downloaded wing file reads back in the program as the page shows it", async () => {
    const page = await openPage();
    await setWing(page, { stations: [[" 0", "0 ", "400"], ["1000", "6e2", "800"]], balance: "" });
    const downloaded = await downloadsTo(page, "wing.txt");
    await page.click("#download-wing");
    const text = (await downloaded()).toString("utf8");
    assert.equal(text, "1\n0 0 400\n1000 6e2 800\n");
    assert.equal(runProgram(text, "", folder, true, flyingWingOptions(text)).report,
      (await shown(page)).report);
    await page.close();
  });

  test("a wing file opened with the picker or dropped on the page fills the fields", async () => {
    const page = await openPage();
    const text = wingFile(wing);
    const path = join(folder, "opened-wing.txt");
    // Comments, and the line ends of an old Mac: a CR alone.
    const commented = `# a cranked wing\n${text.replace("800\n", "800   # the crank\n")}`;
    writeFileSync(path, commented.replaceAll("\n", "\r"));
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open-wing")]);
    await chooser.accept([path]);
    await page.waitForFunction(() => document.getElementById("panels").value === "2");
    await page.$eval("#balance", (field) => {
      field.value = "30";
      field.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await assertSameAsProgram(page, wing, "the opened wing file");

    await page.evaluate((text) => {
      const files = new DataTransfer();
      files.items.add(new File([text], "dropped.txt", { type: "text/plain" }));
      document.getElementById("report").dispatchEvent(
        new DragEvent("drop", { dataTransfer: files, bubbles: true, cancelable: true }));
    }, "1\n0 0 2\n5 1 2\n");
    await page.waitForFunction(() => document.getElementById("panels").value === "1");
    assert.equal((await shown(page)).report, readmePageReport());

    // A file the program refuses: its message, naming the line of the file, and the fields
    // left as they were.
    const refused = [["bad.txt", "12 0 0 1"], ["extra.txt", "1\n0 0 2 extra\n5 1 2\n"]];
    for (const [name, text] of refused) {
      await page.evaluate((name, text) => {
        const files = new DataTransfer();
        files.items.add(new File([text], name));
        document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true }));
      }, name, text);
      await page.waitForFunction((name) =>
        document.getElementById("message").textContent.startsWith(name), {}, name);
      const program = runProgram(text, "", folder, false);
      assert.equal(program.status, 1);
      const said = program.errors.split("\n")[0].replace(/^planform: /, `${name}: `);
      assert.equal((await shown(page)).messages[0], said);
    }
    const fields = await page.evaluate(() =>
      [...document.querySelectorAll("#stations tbody tr:not([hidden]) input:not(.section)")].map((f) => f.value));
    assert.deepEqual(fields, ["0", "0", "2", "5", "1", "2"]);
    await page.close();
  });

  // Files the program refuses: the page leaves the fields, their marks and their report as
  // they were, since that is what the fields show.
  const refusedFiles = [
    ["holds-more.txt", "1\n0 0 2 9\n5 1 2\n"],
    ["typo.txt", "# a typo\n1\n0 0 2\n5 1O 2\n"],
    ["too-large.txt", "2\n0 0 2\n5 1 2\n7 1e39 2\n"],
    ["panels.txt", "12\n0 0 1\n"],
    ["no-count.txt", "0 0 2\n5 1 2\n"],
    ["short.txt", "1\n0 0 2\n5 1\n"],
    ["utf-16.txt", Buffer.from("\ufeff1\n0 0 2\n5 1 2\n", "utf16le")],
    ["tail-typo.txt", "1\n0 0 400\n1000 600 800\ntail\n1\n0 1200 1350\n300 12S0 1350\n"],
  ];
  for (const [name, text] of refusedFiles) {
    test(`a file the program refuses, ${name}, leaves the fields as they were`, async () => {
      const page = await openPage(`${pageUrl}#wing=1,0,0,2,5,1,2`);
      const before = await shown(page);
      const fieldsBefore = await page.evaluate(() =>
        [...document.querySelectorAll("#wing input:not([type=file]), #wing select")]
          .map((field) => [field.id, field.value, field.offsetParent !== null]));
      writeFileSync(join(folder, name), text);
      const program = runProgramOnFile(name, folder);
      assert.equal(program.status, 1);
      assert.equal(program.report, "");
      await page.evaluate((name, bytes) => {
        const files = new DataTransfer();
        files.items.add(new File([new Uint8Array(bytes)], name));
        document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true }));
      }, name, [...Buffer.from(text)]);
      await page.waitForFunction(() => document.getElementById("message").textContent !== "");
      const state = await shown(page);
      // The program's sentence, once, without its name: the file's name and the line first.
      // Its refusal is its first line; a second says what of the file was left unread.
      const [refusal, ...rest] = program.errors.trimEnd().split("\n");
      assert.deepEqual(state.messages, [refusal.replace(/^planform: /, "")]);
      assert.ok(rest.length === 0 || (rest.length === 1 && rest[0] ===
        `planform: ${name}: no wing was read before that line, and nothing after it`), rest.join("\n"));
      assert.deepEqual(state.invalid, []);
      assert.equal(state.report, before.report);
      assert.equal(state.hash, before.hash);
      assert.equal(state.hasDrawing, true);
      assert.deepEqual(await page.evaluate(() =>
        [...document.querySelectorAll("#wing input:not([type=file]), #wing select")]
          .map((field) => [field.id, field.value, field.offsetParent !== null])), fieldsBefore);
      const disabled = await page.$$eval(".buttons:not(.history) button", (buttons) =>
        buttons.filter((button) => button.disabled).map((button) => button.id));
      assert.deepEqual(disabled, []);
      await page.close();
    });
  }

  test("a file of several wings opens its first", async () => {
    const page = await openPage();
    const trainer = { stations: [["0", "0", "2"], ["5", "1", "2"]] };
    const text = `${wingFile(kCranked)}\n${wingFile(trainer)}`;
    await page.evaluate((text) => {
      const files = new DataTransfer();
      files.items.add(new File([text], "study.txt"));
      document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true }));
    }, text);
    await page.waitForFunction(() => document.getElementById("panels").value === "2");
    assert.equal(runProgram(text, "", folder, false).status, 0, "the program reads both");
    assert.deepEqual((await shown(page)).messages,
      ["study.txt: only the first wing of the file is shown"]);
    await setWing(page, kCranked);  // the balance back
    await assertSameAsProgram(page, kCranked, "the first wing of the file");
    await page.close();
  });
});

// The relative luminance of a CSS rgb() colour, and the contrast of two, as WCAG defines them.
function luminance(colour) {
  const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
    const v = c / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The values typed one key at a time into a field, as a person does.
async function typeInto(page, selector, text) {
  await page.click(selector, { count: 3 });
  await page.keyboard.type(text);
  await settled(page);
}

const kNinePanels =
  "#wing=9,0,0,9,1,1,9,2,2,9,3,3,9,4,4,9,5,5,9,6,6,9,7,7,9,8,8,9,9,9,9&balance=30";

describe("camber, twist and trim", { timeout: kSuiteTimeout }, () => {
  // A swept flying wing with its stations' twist and airfoils, and a design lift.
  const hash = "#wing=1,0,0,300,1000,400,580&twist=,-4&airfoil=naca2412,a0%20-1%20cm%200.01" +
    "&balance=15&lift=0.5";
  const text = "1\n0 0 300 airfoil naca2412\n1000 400 580 twist -4 airfoil a0 -1 cm 0.01\n";

  test("each station's twist and airfoil and the design lift give the program's report and " +
    "the trim in the box", async () => {
    const page = await openPage(pageUrl + hash);
    const program = runProgram(text, "15", folder, true, ["--trim-lift=0.5"]);
    const page_ = await shown(page, program.drawing);
    assert.equal(program.status, 0, program.errors);
    assert.equal(page_.report, program.report);
    assert.equal(page_.drawingMatches, true);
    const json = JSON.parse(runProgram(text, "15", folder, false,
      ["--json", "--trim-lift=0.5"]).report);
    const box = await page.evaluate(() => Object.fromEntries(
      ["zero-lift", "trim", "washout"].map((name) => [name,
        document.getElementById(`figure-${name}`).hidden ? null :
          document.querySelector(`#figure-${name} dd`).textContent])));
    assert.equal(box["zero-lift"], `${json.zero_lift_angle}\u00b0`);
    assert.equal(box.trim, json.trim_angle === null ? "none: see the report" :
      `${json.trim_angle}\u00b0, CL ${json.trim_lift}`);
    assert.equal(box.washout, json.washout_for_trim === null ? "none" :
      `${json.washout_for_trim}\u00b0`);
    // The fields hold what the address said, and editing them keeps the address.
    assert.equal(await page.$eval("#station-2-3", (f) => f.value), "-4");
    assert.equal(await page.$eval("#station-1-4", (f) => f.value), "naca2412");
    await retype(page, "#station-1-3", "1");
    await addressBecomes(page, "#wing=1,0,0,300,1000,400,580&twist=1,-4" +
      "&airfoil=naca2412,a0%20-1%20cm%200.01&balance=15&lift=0.5");
    await page.close();
  });

  test("an airfoil file is refused on the page, which has no files, and a bad design lift " +
    "is marked on its field", async () => {
    const page = await openPage(`${pageUrl}#wing=1,0,0,300,1000,400,580&airfoil=mh45.dat`);
    const state = await shown(page);
    assert.ok(state.messages.some((line) => line.includes("no airfoil file can be read here")),
      state.message);
    const lifted = await openPage(`${pageUrl}#wing=1,0,0,300,1000,400,580&lift=9`);
    assert.deepEqual((await shown(lifted)).invalid, ["design-lift"]);
    await lifted.close();
    await page.close();
  });
});

describe("the page for people", { timeout: kSuiteTimeout }, () => {
  test("new rows wait quietly: one calm line, no red, no stale report", async () => {
    const page = await openPage(`${pageUrl}#wing=1,0,0,2,5,1,2`);
    await page.select("#panels", "9");
    const quiet = async () => page.evaluate(() => ({
      lines: [...document.getElementById("message").children]
        .map((line) => [line.className, line.textContent]),
      invalid: document.querySelectorAll("[aria-invalid=true]").length,
      report: document.getElementById("report").textContent,
      disabled: document.getElementById("copy-report").disabled,
      colours: [...document.getElementById("message").children]
        .map((line) => getComputedStyle(line).color),
    }));
    let state = await quiet();
    assert.deepEqual(state.lines, [["calm", "Type the values of stations 3 to 10."]]);
    assert.equal(state.invalid, 0);
    assert.equal(state.report, "", "the last complete wing's report is not shown as current");
    assert.equal(state.disabled, true);
    const red = await page.evaluate(() => {
      const probe = document.createElement("span");
      probe.className = "problem";
      document.getElementById("message").append(probe);
      const colour = getComputedStyle(probe).color;
      probe.remove();
      return colour;
    });
    assert.notEqual(state.colours[0], red, "the calm line is not in the colour of a mistake");
    // Station by station, with a gap left and a typo on the way.
    await typeInto(page, fieldId(3, 0), "7");
    await typeInto(page, fieldId(3, 1), "1");
    state = await quiet();
    assert.deepEqual(state.lines, [["calm", "Type the values of stations 3 to 10."]]);
    await typeInto(page, fieldId(3, 2), "2");
    await typeInto(page, fieldId(5, 0), "x");
    await typeInto(page, fieldId(5, 1), "1");
    await typeInto(page, fieldId(5, 2), "2");
    state = await quiet();
    assert.deepEqual(state.lines, [
      ["problem", "not a number for the Y of station 5: x"],
      ["calm", "Type the values of stations 4 and 6 to 10."],
    ]);
    assert.equal(state.invalid, 1);
    assert.equal(state.colours[0], red);
    const wing = { stations: [["0", "0", "2"], ["5", "1", "2"], ["7", "1", "2"]] };
    await page.select("#panels", "2");
    await assertSameAsProgram(page, wing, "the wing once whole");
    await page.close();
  });

  // Links the page cannot use whole, and what it says of each.
  const links = [
    ["#wing=1,0,0,2,5,1,2,7,7,7",
      "the link holds 3 values more than its 2 stations, set aside: 7, 7, 7"],
    ["#wing=1,0,0,2,5,1,2,7", "the link holds 1 value more than its 2 stations, set aside: 7"],
    ["#wing=100,0,0,2,5,1,2", "the link's number of panels must be 1 to 99, not 100; 1 is shown"],
    ["#wing=", "the link holds no wing"],
  ];
  for (const [hash, said] of links) {
    test(`the link ${hash} is kept as given until a field is changed`, async () => {
      const page = await openPage(pageUrl + hash);
      await new Promise((done) => setTimeout(done, 400));  // well past the address's delay
      const state = await shown(page);
      assert.equal(state.hash, hash);
      assert.equal(state.messages[0], said);
      await retype(page, fieldId(2, 0), "6");
      await page.waitForFunction((hash) => location.hash !== hash, { timeout: 2000 }, hash);
      assert.match((await shown(page)).hash, /^#wing=1,/);
      assert.deepEqual((await shown(page)).messages, [], "what was set aside is said once");
      await page.close();
    });
  }

  test("insert and remove a station after any row; reset to the example", async () => {
    const page = await openPage(`${pageUrl}#wing=2,0,0,400,1000,600,800,1500,700,780`);
    await page.click("#insert-after-1");
    assert.equal(await page.$eval("#panels", (select) => select.value), "3");
    assert.equal(await page.evaluate(() => document.activeElement.id), "station-2-0");
    for (const [column, value] of ["500", "300", "600"].entries()) {
      await typeInto(page, fieldId(2, column), value);
    }
    const four = [["0", "0", "400"], ["500", "300", "600"], ["1000", "600", "800"],
      ["1500", "700", "780"]];
    await assertSameAsProgram(page, { stations: four }, "a station put in");
    await page.click("#remove-3");
    await assertSameAsProgram(page, { stations: [four[0], four[1], four[3]] }, "one taken out");
    await page.click("#remove-1");
    const buttons = await page.evaluate(() => ({
      remove: document.getElementById("remove-1").disabled,
      insert: document.getElementById("insert-after-1").disabled,
    }));
    assert.deepEqual(buttons, { remove: true, insert: false }, "a wing keeps two stations");
    await assertSameAsProgram(page, { stations: [four[1], four[3]] }, "down to one panel");
    for (let i = 0; i < 8; i++) await page.click("#insert-after-1");
    assert.equal(await page.$eval("#panels", (select) => select.value), "9");
    // Nine panels are the dialogue's most, not the page's: 99 are.
    assert.equal(await page.$eval("#insert-after-5", (button) => button.disabled), false);
    await page.select("#panels", "99");
    assert.equal(await page.$eval("#insert-after-5", (button) => button.disabled), true);
    await page.select("#panels", "9");
    await page.click("#reset");
    await page.waitForFunction(() => document.getElementById("panels").value === "1");
    await assertSameAsProgram(page, { stations: [["0", "0", "2"], ["5", "1", "2"]] }, "reset");
    await addressBecomes(page, "#wing=1,0,0,2,5,1,2");
    await page.close();
  });

  test("a wing typed tip first is told why its area is negative, and where X is from",
    async () => {
      const page = await openPage();
      const notes = [];
      for (const stations of [[["5", "1", "2"], ["0", "0", "2"]], [["0", "0", "2"], ["5", "1", "2"]],
        [["1500", "700", "780"], ["1000", "600", "800"], ["0", "0", "400"]]]) {
        const wing = { stations, balance: "30" };
        await setWing(page, wing);
        const program = await assertSameAsProgram(page, wing, "tip first or root first");
        const json = JSON.parse(
          runProgram(wingFile(wing), wing.balance, folder, false, ["--json"]).report);
        const shown = await page.evaluate(() => ({
          tip: !document.getElementById("tip-note").hidden,
          from: !document.getElementById("balance-from").hidden,
          balance: document.querySelector("#figure-balance dd").textContent,
        }));
        // The box's balance is the program's X, measured from wherever the program measures it.
        assert.equal(shown.balance, `X ${json.balance_x}, 30 % MAC`);
        notes.push([/-\d/.test(program.report.split("\n")[0]), shown.tip, shown.from]);
      }
      // The program's area is negative exactly where the notes show.
      assert.deepEqual(notes, [[true, true, true], [false, false, false], [true, true, true]]);
      await page.close();
    });

  test("borders and the focus ring 3:1, placeholders 4.5:1, in light and dark", async () => {
    for (const scheme of ["light", "dark"]) {
      const page = await openPage();
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await page.focus(fieldId(1, 0));
      await page.keyboard.press("Tab");  // the keyboard's focus, which shows the ring
      const colours = await page.evaluate(() => {
        const panel = getComputedStyle(document.getElementById("wing")).backgroundColor;
        const field = getComputedStyle(document.getElementById("station-1-0")).borderTopColor;
        const ring = getComputedStyle(document.activeElement).outlineColor;
        const text = getComputedStyle(document.body).color;
        const page = getComputedStyle(document.documentElement).backgroundColor;
        const placeholder = getComputedStyle(document.getElementById("balance"), "::placeholder")
          .color;
        const fieldBack = getComputedStyle(document.getElementById("balance")).backgroundColor;
        return { panel, field, ring, text, page, placeholder, fieldBack };
      });
      const said = `${scheme}: ${JSON.stringify(colours)}`;
      assert.ok(contrast(colours.field, colours.panel) >= 3, said);
      assert.ok(contrast(colours.ring, colours.panel) >= 3, said);
      assert.ok(contrast(colours.text, colours.page) >= 7, said);
      assert.ok(contrast(colours.placeholder, colours.fieldBack) >= 4.5, said);
      assert.equal(luminance(colours.page) < 0.05, scheme === "dark", said);
      const filter = await page.$eval("#drawing svg", (svg) => getComputedStyle(svg).filter);
      assert.equal(filter.includes("invert"), scheme === "dark");
      await page.close();
    }
  });

  test("the drawing is an image with a name, the report a labelled region", async () => {
    const page = await openPage(`${pageUrl}#wing=2,0,0,400,1000,600,800,1500,700,780`);
    const read = () => page.evaluate(() => {
      const drawing = document.getElementById("drawing");
      const region = document.getElementById("report").closest("section[aria-labelledby]");
      return {
        role: drawing.getAttribute("role"),
        name: drawing.getAttribute("aria-label"),
        region: region && document.getElementById(region.getAttribute("aria-labelledby"))
          .textContent,
      };
    });
    let state = await read();
    assert.equal(state.role, "img");
    assert.match(state.name, /^Drawing of the wing to scale: 2 panels, /);
    assert.doesNotMatch(state.name, /typed wrong/);
    assert.equal(state.region, "Report");
    // A trailing edge typed ahead of the leading edge: the program warns, the name says so.
    const wrong = { stations: [["0", "0", "400"], ["1000", "600", "500"], ["1500", "700", "780"]] };
    await setWing(page, wrong);
    const program = await assertSameAsProgram(page, wrong, "a mistake");
    const warnings = program.errors.split("\n").filter((line) => line.includes("warning")).length;
    state = await read();
    assert.ok(warnings > 0);
    assert.match(state.name, new RegExp(`with ${warnings} things? typed wrong marked in red$`));
    // The accessibility tree has one image, named, where the drawing's strings were.
    const tree = await page.accessibility.snapshot({ root: await page.$("#drawing") });
    assert.ok(["img", "image"].includes(tree.role), tree.role);
    assert.equal(tree.name, state.name);
    assert.deepEqual(tree.children ?? [], []);
    await page.close();
  });

  test("printed on A4: the report and the drawing on one page, no fields", async () => {
    const page = await openPage(pageUrl + kNinePanels);
    await page.emulateMediaType("print");
    const hidden = await page.evaluate(() =>
      ["wing", "copy-report"].map((id) => document.getElementById(id).offsetParent === null));
    assert.deepEqual(hidden, [true, true]);
    assert.ok(await page.$eval("#drawing svg", (svg) => svg.getBoundingClientRect().height > 200));
    const pdf = Buffer.from(await page.pdf({ format: "A4" }));
    const pages = pdf.toString("latin1").match(/\/Type\s*\/Page[^s]/g) ?? [];
    assert.equal(pages.length, 1);
    await page.close();
  });
});

// The panel table as the page shows it: its column heads and a row of cell texts per panel,
// and whether each row is headed by its panel's number.
async function shownPanels(page) {
  return page.evaluate(() => {
    const table = document.getElementById("panel-table");
    const rows = [...table.tBodies[0].rows];
    return {
      heads: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
      rows: rows.map((row) => [...row.cells].map((cell) => cell.textContent)),
      rowHeads: rows.every((row) => row.cells[0].nodeName === "TH" &&
        row.cells[0].scope === "row"),
      shown: table.offsetParent !== null,
    };
  });
}

// The page's panel table against the table `planform -q --panels` prints for the same wing,
// cell for cell; the program's must have a row for each panel, so that two empty tables
// cannot pass for equal.
async function assertPanelsAsProgram(page, wing, what) {
  const program = programPanels(wingFile(wing));
  assert.equal(program.rows.length, wing.stations.length - 1, `${what}: the program's table`);
  const panels = await shownPanels(page);
  assert.deepEqual(panels.heads, program.heads, `${what}: the heads`);
  assert.deepEqual(panels.rows, program.rows, what);
  assert.ok(panels.rowHeads && panels.shown, what);
}

const wingOfHash = (hash) => {
  const [, values, balance] = /^#wing=([^&]*)(?:&balance=(.*))?$/.exec(hash);
  const [, ...numbers] = values.split(",");
  const stations = [];
  for (let i = 0; i < numbers.length; i += 3) stations.push(numbers.slice(i, i + 3));
  return { stations, balance: balance ?? "" };
};

describe("the panel table", { timeout: kSuiteTimeout }, () => {
  test("the README's wing, nine panels and random wings: the cells of planform --panels",
    async () => {
      const page = await openPage();
      const wings = [
        ["the README's wing", { stations: [["0", "0", "2"], ["5", "1", "2"]], balance: "30" }],
        ["the nine-panel wing", wingOfHash(kNinePanels)],
        ["the cranked wing", kCranked],
        ["a wing typed tip first", { stations: [["1500", "700", "780"], ["1000", "600", "800"],
          ["0", "0", "400"]] }],
        ...randomWings(30, 7041).map((wing, i) => [`random wing ${i}: ${JSON.stringify(wing)}`,
          wing]),
      ];
      const panelCounts = new Set();
      for (const [what, wing] of wings) {
        await setWing(page, wing);
        await assertSameAsProgram(page, wing, what);  // the report stays without the table
        await assertPanelsAsProgram(page, wing, what);
        panelCounts.add(wing.stations.length - 1);
      }
      assert.ok(panelCounts.size >= 7, `panel counts tried: ${[...panelCounts]}`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });

  test("the table follows each keystroke, and empties while the wing is incomplete",
    async () => {
      const page = await openPage(`${pageUrl}#wing=2,0,0,400,1000,600,800,1500,700,780`);
      const wing = structuredClone(kCranked);
      wing.balance = "";
      await assertPanelsAsProgram(page, wing, "as opened");
      // The tip's trailing edge typed anew, key by key: after each key the table is the
      // program's for the wing as it then stands (a trailing edge ahead of the leading edge
      // on the way, which the program warns of and still measures).
      await page.click(fieldId(3, 2), { count: 3 });
      let typed = "";
      for (const key of "1234.5") {
        await page.keyboard.type(key);
        typed += key;
        wing.stations[2][2] = typed;
        await assertPanelsAsProgram(page, wing, `the trailing edge typed as ${typed}`);
      }
      const before = await shownPanels(page);
      await page.keyboard.press("Backspace");
      wing.stations[2][2] = typed.slice(0, -1);
      await assertPanelsAsProgram(page, wing, "a key taken back");
      assert.notDeepEqual((await shownPanels(page)).rows[1], before.rows[1]);
      // A field emptied: no stale rows; typed again, they are back.
      await retype(page, fieldId(2, 0), "");
      assert.deepEqual((await shownPanels(page)).rows, []);
      await page.keyboard.type("900");
      wing.stations[1][0] = "900";
      await assertPanelsAsProgram(page, wing, "a span typed again");
      // A station put in: a row more.
      await page.click("#insert-after-3");
      await page.keyboard.type("1800");
      await page.keyboard.press("Tab");
      await page.keyboard.type("800");
      await page.keyboard.press("Tab");
      await page.keyboard.type("850");
      wing.stations.push(["1800", "800", "850"]);
      await assertPanelsAsProgram(page, wing, "a station put in");
      assert.deepEqual(page.errors, []);
      await page.close();
    });

  test("at 360 pixels stacked per panel in its box; readable in light and dark; not printed",
    async () => {
      for (const width of [360, 1920]) {
        for (const scheme of ["light", "dark"]) {
          const page = await openPage(pageUrl + kNinePanels, { width, height: 900 });
          await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
          const layout = await page.evaluate(() => {
            const box = document.querySelector("#panels-section .table-box");
            const table = document.getElementById("panel-table");
            const cell = table.tBodies[0].rows[8].cells[10];
            const head = table.tHead.rows[0].cells[10];
            const back = getComputedStyle(table).backgroundColor;
            return {
              pageWidth: document.documentElement.scrollWidth,
              boxRight: box.getBoundingClientRect().right,
              scrolls: box.scrollWidth > box.clientWidth,
              region: box.getAttribute("role") === "region" && box.tabIndex === 0 &&
                document.getElementById(box.getAttribute("aria-labelledby")).textContent,
              cell: [getComputedStyle(cell).color, back],
              head: [getComputedStyle(head).color, back],
              page: getComputedStyle(document.documentElement).backgroundColor,
              described: [...table.tHead.rows[0].cells]
                .every((th) => (th.title || th.querySelector("abbr[title]")?.title || "") !== ""),
            };
          });
          const said = `${width} px, ${scheme}: ${JSON.stringify(layout)}`;
          assert.ok(layout.pageWidth <= width, said);
          assert.ok(layout.boxRight <= width, said);
          assert.equal(layout.scrolls, false, said);
          assert.equal(layout.region, "Panels", said);
          assert.ok(layout.described, said);
          assert.ok(contrast(...layout.cell) >= 7, said);
          assert.ok(contrast(...layout.head) >= 4.5, said);
          assert.equal(luminance(layout.page) < 0.05, scheme === "dark", said);
          const wing = wingOfHash(kNinePanels);
          await assertPanelsAsProgram(page, wing, said);
          // The panel's number heads its row, at the row's start, stacked or not.
          const pinned = await page.evaluate(() => {
            const box = document.querySelector("#panels-section .table-box");
            const row = document.getElementById("panel-table").tBodies[0].rows[0];
            const number = row.cells[0].getBoundingClientRect();
            return [number.left - box.getBoundingClientRect().left,
              number.top - row.getBoundingClientRect().top];
          });
          assert.ok(pinned[0] < 8 && pinned[1] < 8, `${said}: the number is at ${pinned}`);
          if (width === 360 && scheme === "light") {
            await page.emulateMediaType("print");
            assert.equal(await page.$eval("#panels-section", (section) =>
              section.offsetParent === null), true, "left out of print");
          }
          await page.close();
        }
      }
    });
});

describe("the tail and the neutral point", { timeout: kSuiteTimeout }, () => {
  const tail = { stations: [["0", "1200", "1350"], ["300", "1250", "1350"]] };
  const withTail = {
    stations: [["0", "0", "400"], ["1000", "600", "800"]],
    balance: "30",
    tail,
    margin: "10",
    efficiency: "0.8",
  };
  const hash = "#wing=1,0,0,400,1000,600,800&balance=30&tail=1,0,1200,1350,300,1250,1350" +
    "&margin=10&efficiency=0.8";
  const tailValues = (page) => page.evaluate(() =>
    [...document.querySelectorAll("#tail-stations tbody tr:not([hidden]) input:not(.section)")]
      .map((field) => field.value));

  test("a wing and its tail typed on the page: the program's report and drawing", async () => {
    const wings = [
      withTail,
      {
        stations: kCranked.stations,
        tail: { stations: [["0", "1300", "1500"], ["250", "1380", "1500"], ["400", "1450", "1500"]] },
      },
      { stations: kCranked.stations, balance: "25", tail, margin: "-5.5", efficiency: "1" },
      // No tail, a static margin: the program estimates the wing alone.
      { stations: kCranked.stations, balance: "30", margin: "10" },
    ];
    const page = await openPage();
    for (const [i, wing] of wings.entries()) {
      await setWing(page, wing);
      await setTail(page, wing);
      const program = await assertSameAsProgram(page, wing, `wing ${i + 1}`);
      // Not the report of the wing alone, its neutral point the lattice's too.
      const alone = runProgram(wingFile({ stations: wing.stations }), wing.balance, folder, false,
        programOptions({ stations: wing.stations }));
      assert.notEqual(program.report, alone.report, `wing ${i + 1}`);
      assert.deepEqual((await shown(page)).invalid, []);
    }
    // The downloaded wing file holds the tail, and reads back in the program as shown.
    await setWing(page, withTail);
    await setTail(page, withTail);
    const downloaded = await downloadsTo(page, "wing.txt");
    await page.click("#download-wing");
    const file = (await downloaded()).toString("utf8");
    assert.equal(file, wingFile(withTail));
    assert.deepEqual(page.errors, []);
    await page.close();

    // On a phone the drawing laid out for the width has the tail and the neutral point.
    const narrow = await openPage(pageUrl + hash, { width: 360, height: 800 });
    const drawn = await narrow.evaluate(() => {
      const svg = document.querySelector("#drawing svg");
      return {
        tail: svg.querySelector("#tail") !== null,
        neutralPoint: svg.querySelector("#neutral-point") !== null,
        width: svg.getBoundingClientRect().width,
      };
    });
    const wide = runProgram(wingFile(withTail), "30", folder, true, programOptions(withTail));
    assert.equal((await shown(narrow, wide.drawing)).shownIsProgram, false, "laid out narrow");
    assert.deepEqual([drawn.tail, drawn.neutralPoint], [true, true]);
    assert.ok(drawn.width <= 360, `${drawn.width}`);
    assert.equal((await shown(narrow)).report, wide.report);
    await narrow.close();
  });

  test("the address holds the tail, the margin and the efficiency, and a link restores them",
    async () => {
      const page = await openPage();
      await setWing(page, withTail);
      await setTail(page, withTail);
      await addressBecomes(page, hash);

      const again = await openPage(pageUrl + hash);
      assert.equal(await again.$eval("#tail-part", (part) => part.hidden), false);
      assert.equal(await again.$eval("#add-tail", (button) => button.hidden), true);
      assert.deepEqual(await tailValues(again), tail.stations.flat());
      assert.equal(await again.$eval("#margin", (field) => field.value), "10");
      assert.equal(await again.$eval("#efficiency", (field) => field.value), "0.8");
      await assertSameAsProgram(again, withTail, "the linked wing and tail");
      // Edited, the link follows: a tail of two panels, no efficiency.
      await again.select("#tail-panels", "2");
      await retype(again, "#tail-station-3-0", "400");
      await retype(again, "#tail-station-3-1", "1300");
      await retype(again, "#tail-station-3-2", "1350");
      await retype(again, "#efficiency", "");
      const edited = "#wing=1,0,0,400,1000,600,800&balance=30" +
        "&tail=2,0,1200,1350,300,1250,1350,400,1300,1350&margin=10";
      await addressBecomes(again, edited);
      await assertSameAsProgram(again, {
        ...withTail,
        tail: { stations: [...tail.stations, ["400", "1300", "1350"]] },
        efficiency: "",
      }, "the edited tail");
      await again.close();

      // A link whose efficiency has no tail to go with: set aside, said, and the link left
      // as it came.
      const odd = "#wing=1,0,0,2,5,1,2&efficiency=0.5&tail=";
      const third = await openPage(pageUrl + odd);
      const state = await shown(third);
      const small = "1\n0 0 2\n5 1 2\n";
      assert.equal(state.report,
        runProgram(small, "", folder, false, flyingWingOptions(small)).report);
      assert.ok(state.messages.some((text) => text.includes("0.5")), state.message);
      assert.ok(state.messages.some((text) => text.includes("no tail")), state.message);
      await new Promise((done) => setTimeout(done, 400));
      assert.equal((await shown(third)).hash, odd);
      await third.close();
      await page.close();
    });

  // The field, what is typed in it, and the field marked. A bad value of the tail leaves the
  // wing's own report standing, as a tail still to type does; a bad option, no report.
  const bad = [
    ["tail-station-2-1", "12S0"],
    ["tail-station-1-0", "1e39"],
    ["tail-station-2-2", "1,5"],
    ["margin", "150"],
    ["margin", "ten"],
    ["efficiency", "0"],
    ["efficiency", "1.5"],
  ];
  for (const [id, text] of bad) {
    const what = id.startsWith("tail") ? "the wing's own report" : "no report";
    test(`${JSON.stringify(text)} in ${id} is marked there, with ${what}`, async () => {
      const page = await openPage();
      const wing = structuredClone(withTail);
      const station = /^tail-station-(\d)-(\d)$/.exec(id);
      if (station) wing.tail.stations[station[1] - 1][station[2]] = text;
      else wing[id] = text;
      await setWing(page, wing);
      await setTail(page, wing);
      const state = await shown(page);
      assert.deepEqual(state.invalid, [id]);
      // The wing alone may have warnings of its own (a balance point behind its neutral
      // point), which come before the tail's refusal.
      let aloneSaid = [];
      if (station) {
        const wingAlone = { ...wing, tail: null, efficiency: "" };
        const alone = runProgram(wingFile(wingAlone), wing.balance, folder, false,
          programOptions(wingAlone));
        assert.equal(state.report, alone.report, "the wing's own report");
        aloneSaid = alone.errors.split("\n").filter((line) => line !== "")
          .map((line) => line.replace(/^planform: (line \d+: )?/, ""));
      } else {
        assert.equal(state.report, "", "no stale report");
        assert.equal(state.hasDrawing, false, "no stale drawing");
      }
      // The program refuses it too, in the words the page shows.
      const program =
        runProgram(wingFile(wing), wing.balance, folder, false, programOptions(wing));
      assert.notEqual(program.status, 0);
      assert.equal(program.report, "");
      const said = program.errors.split("\n")[0].replace(/^planform: (line \d+: )?/, "");
      assert.deepEqual(state.messages, [...aloneSaid, said]);
      // Put right, the report comes back.
      await retype(page, `#${id}`, station ? tail.stations[station[1] - 1][station[2]] :
        withTail[id]);
      await assertSameAsProgram(page, withTail, "put right");
      await page.close();
    });
  }

  test("a canard is solved as the program solves it, and named a canard", async () => {
    const page = await openPage();
    const canard = { ...withTail, tail: { stations: [["0", "-1200", "-1000"], ["300", "-1150", "-1000"]] } };
    await setWing(page, canard);
    await setTail(page, canard);
    const program =
      runProgram(wingFile(canard), canard.balance, folder, true, programOptions(canard));
    assert.equal(program.status, 0);
    assert.match(program.report, /The area of the canard is: /);
    assert.ok(!program.report.includes("tail"), program.report);
    await assertSameAsProgram(page, canard, "a canard");
    await page.close();
  });

  test("removing the tail gives the wing's own report; adding it back, the tail typed",
    async () => {
      const page = await openPage(pageUrl + hash);
      await assertSameAsProgram(page, withTail, "with the tail");
      await page.click("#remove-tail");
      assert.equal(await page.evaluate(() => document.activeElement.id), "add-tail");
      // The margin stays: the program estimates the wing alone for it.
      await assertSameAsProgram(page, { ...withTail, tail: null, efficiency: "" }, "no tail");
      await retype(page, "#margin", "");
      const plain = { stations: withTail.stations, balance: "30" };
      await assertSameAsProgram(page, plain, "the wing alone");
      assert.equal(runProgram(wingFile(plain), "30", folder, false, programOptions(plain)).report,
        (await shown(page)).report);
      await addressBecomes(page, "#wing=1,0,0,400,1000,600,800&balance=30");
      await page.click("#add-tail");
      assert.equal(await page.evaluate(() => document.activeElement.id), "tail-station-1-0");
      assert.deepEqual(await tailValues(page), tail.stations.flat());
      await assertSameAsProgram(page, { ...withTail, margin: "" }, "the tail back");
      await page.close();
    });

  test("the tail's panel table: the cells planform --panels prints after the line tail",
    async () => {
      const tailTable = (page) => page.evaluate(() => {
        const table = document.getElementById("tail-panel-table");
        return {
          heading: document.getElementById("tail-panels-heading").textContent,
          heads: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
          rows: [...table.tBodies[0].rows].map((row) => [...row.cells].map((cell) =>
            cell.textContent)),
          shown: table.offsetParent !== null,
        };
      });
      const wings = [
        ["the one-panel wing and tail", "#wing=1,0,0,250,750,30,210&tail=1,0,820,960,300,850,940",
          { stations: [["0", "0", "250"], ["750", "30", "210"]],
            tail: { stations: [["0", "820", "960"], ["300", "850", "940"]] } }],
        ["a two-panel tail", "#wing=1,0,0,400,1000,600,800&tail=2,0,1300,1500,250,1380,1500," +
          "400,1450,1500",
          { stations: [["0", "0", "400"], ["1000", "600", "800"]],
            tail: { stations: [["0", "1300", "1500"], ["250", "1380", "1500"],
              ["400", "1450", "1500"]] } }],
      ];
      for (const [what, address, wing] of wings) {
        const page = await openPage(pageUrl + address);
        const program = programPanels(wingFile(wing));
        assert.equal(program.tail.rows.length, wing.tail.stations.length - 1, what);
        assert.deepEqual((await shownPanels(page)).rows, program.rows, `${what}: the wing's`);
        const table = await tailTable(page);
        assert.equal(table.heading, "The tail's panels", what);
        assert.deepEqual(table.heads, program.tail.heads, `${what}: the heads`);
        assert.deepEqual(table.rows, program.tail.rows, what);
        assert.ok(table.shown, what);
        // The wing alone has no tail's table.
        await page.click("#remove-tail");
        const alone = await tailTable(page);
        assert.deepEqual([alone.rows, alone.shown], [[], false], `${what}: without the tail`);
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    });

  test("the tail's height: the program's report and file, in the address, marked when refused",
    async () => {
      const high = { ...withTail, tail: { ...tail, height: "120" } };
      const page = await openPage();
      await setWing(page, high);
      await setTail(page, high);
      const program = await assertSameAsProgram(page, high, "a tail 120 above the wing");
      assert.match(program.report, /^The height of the tail above the wing is: 120\.000000$/m);
      assert.notEqual(program.report, runProgram(wingFile(withTail), "30", folder, false,
        programOptions(withTail)).report, "the height moves the neutral point");
      const downloaded = await downloadsTo(page, "wing.txt");
      await page.click("#download-wing");
      assert.equal((await downloaded()).toString("utf8"), wingFile(high));
      const linked = hash.replace("&margin", "&height=120&margin");
      await addressBecomes(page, linked);
      const again = await openPage(pageUrl + linked);
      assert.equal(await again.$eval("#tail-height", (field) => field.value), "120");
      await assertSameAsProgram(again, high, "the linked height");
      await again.close();
      // A height the program refuses: its message under the height's field, the wing's
      // report gone as the program gives none.
      for (const height of ["abc", "1e39", "60 70"]) {
        const bad = { ...withTail, tail: { ...tail, height } };
        await setTail(page, bad);
        const program = runProgram(wingFile(bad), "30", folder, false, programOptions(bad));
        assert.equal(program.status, 1, height);
        assert.equal((await shown(page)).report, program.report, height);
        const marked = await page.evaluate(() => {
          const field = document.getElementById("tail-height");
          return { invalid: field.getAttribute("aria-invalid"),
            said: document.getElementById("tail-height-error").textContent };
        });
        const refusal = program.errors.split("\n")[0].replace(/^planform: (line \d+: )?/, "");
        assert.deepEqual(marked, { invalid: "true", said: refusal }, height);
      }
      await page.close();
    });

  // A flying wing: no tail and no margin typed, and still the lattice's neutral point (not
  // the wing's center at a quarter of its chord), the usual range and, for a balance behind
  // the neutral point, "unstable" in red, in the box and on the drawing.
  test("a flying wing without a margin: the lattice's neutral point, the usual range, unstable",
    async () => {
      const flying = { stations: [["0", "0", "2"], ["5", "1", "2"]] };
      const programJsonOf = (options) => JSON.parse(runProgram(wingFile(flying), "", folder,
        false, [...options, "--json"]).report);
      // The program's -n and its -m 5,15 of the same wing, which the page must agree with.
      const json = programJsonOf(["--neutral-point", "--static-margin=5,15"]);
      assert.notEqual(json.neutral_point, json.mean_aero_center);
      assert.ok(Math.abs(json.neutral_point_percent - 25) > 0.5, `${json.neutral_point_percent}`);
      for (const width of [1440, 360]) {
        const page = await openPage(`${pageUrl}#wing=1,0,0,2,5,1,2&balance=30`,
          { width, height: 900 });
        const fills = {};
        const sides = new Set();
        for (const balance of ["30", "20", "90", "10", "5"]) {
          await retype(page, "#balance", balance);
          const run = runProgram(wingFile(flying), balance, folder, true, ["--neutral-point"]);
          const balanced = programJsonOf(["--neutral-point", `--balance=${balance}`]);
          const margin = balanced.static_margin_at_balance;
          const unstable = margin < 0;
          assert.equal(unstable, Number(balance) > 20, `balance ${balance}: margin ${margin}`);
          // Against the usual range, worked here from the program's margin at the balance.
          const side = margin > 15 ? "ahead of" : margin < 5 ? "behind" : null;
          sides.add(side);
          const said = side === null ? "" : `, ${side} the range`;
          // The program's own drawing of the balance's label, red or not, for the page's.
          const programLabel = /<text [^>]*id="balance-label"[^>]*>[^<]*<\/text>/
            .exec(run.drawing.toString("utf8"))[0];
          const shownNow = await page.evaluate(() => {
            const views = [...document.querySelectorAll("#figures > div:not([hidden])")];
            const svg = document.querySelector("#drawing svg");
            const text = (id) => svg.getElementById(id)?.textContent ?? null;
            const marginValue = document.querySelector("#figure-margin dd");
            return {
              figures: Object.fromEntries(views.map((view) => [view.id,
                [view.querySelector("dt").textContent, view.querySelector("dd").textContent]])),
              marginColour: getComputedStyle(marginValue).color,
              macColour: getComputedStyle(document.querySelector("#figure-mac dd")).color,
              neutralPoint: svg.getElementById("neutral-point") !== null,
              band: svg.getElementById("cg-range") !== null,
              // The band across the root chord: its ends across the page and its heights, the
              // wing's outline beginning at its first station, the root; and the chord's band.
              root: (() => {
                const band = svg.getElementById("cg-range-root");
                const chordBand = svg.getElementById("cg-range");
                if (band === null || chordBand === null) return null;
                const number = (element, name) => Number(element.getAttribute(name));
                const at = Number(svg.getElementById("wing").getAttribute("points")
                  .trim().split(/[\s,]+/)[0]);
                return {
                  across: [number(band, "x"), at, number(band, "x") + number(band, "width")],
                  heights: [number(band, "y"), number(band, "height")],
                  chordHeights: [number(chordBand, "y"), number(chordBand, "height")],
                };
              })(),
              labels: [text("balance-label"), text("neutral-point-label"), text("cg-range-label")],
              // Every label's words, its lines joined; every line of them in red.
              words: [...svg.querySelectorAll(".answer-label")]
                .map((line) => line.textContent).join(" "),
              // Every line of the labels in red, a narrow page's broken across lines.
              red: [...svg.querySelectorAll(".answer-label.unstable")]
                .map((line) => line.textContent).join(" "),
              balanceFill: svg.getElementById("balance-label").getAttribute("fill"),
              name: document.getElementById("drawing").getAttribute("aria-label"),
            };
          });
          const what = `${width} px, balance ${balance}`;
          assert.deepEqual(shownNow.figures, {
            "figure-mac": ["MAC", `${json.mean_aero_chord}`],
            "figure-balance": ["Balance", `X ${balanced.balance_x}, ${balance} % MAC`],
            "figure-neutral": ["Neutral point",
              `X ${json.neutral_point}, ${json.neutral_point_percent} % MAC`],
            "figure-margin": ["Static margin",
              `${margin} % MAC${unstable ? ", unstable" : ""}${said}`],
            "figure-forward": ["Forward limit, usual 15 %", `X ${json.static_margin_forward_x}`],
            "figure-aft": ["Aft limit, usual 5 %", `X ${json.static_margin_aft_x}`],
          }, what);
          assert.equal(shownNow.marginColour !== shownNow.macColour, unstable, what);
          assert.equal(shownNow.neutralPoint, true, what);
          assert.equal(shownNow.band, true, what);
          assert.ok(shownNow.labels[0].startsWith(`balance ${balance} %`), what);
          // Outside the range said in the balance's label, red or not; red where unstable.
          assert.equal(shownNow.red, unstable ? `balance ${balance} %, unstable${said}` : "",
            what);
          assert.ok(shownNow.words.startsWith(
            `balance ${balance} %${unstable ? ", unstable" : ""}${said} neutral point`), what);
          assert.ok(shownNow.root.across[0] < shownNow.root.across[1] &&
            shownNow.root.across[1] < shownNow.root.across[2], `${what}: ${shownNow.root.across}`);
          assert.deepEqual(shownNow.root.heights, shownNow.root.chordHeights, what);
          assert.match(shownNow.labels[1], /^neutral point/, what);
          assert.match(shownNow.labels[2], /^CG range for/, what);
          assert.equal(shownNow.balanceFill, /fill="([^"]*)"/.exec(programLabel)[1], what);
          fills[balance] = shownNow.balanceFill;
          assert.match(shownNow.name, /its neutral point/, what);
          assert.equal((await shown(page)).report, run.report, what);
        }
        // The balance behind the neutral point in the drawing's colour for what is wrong, the
        // one ahead of it not.
        assert.equal(fills["90"], fills["30"]);
        assert.notEqual(fills["90"], fills["20"]);
        // Ahead of the range, inside it and behind it are all among the balances.
        assert.deepEqual([...sides].sort(), ["ahead of", "behind", null].sort());
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    });

  test("the drawing's band of balance points stands at the program's figures", async () => {
    // The band's ends against the program's -m P1,P2 balance points, on the drawing's own
    // scale: the mean aerodynamic chord's line runs from its leading edge to its trailing edge.
    const cases = [
      // No margin typed: the usual range, 5 to 15 %.
      [{ ...withTail, margin: "" }, "5,15"],
      [{ ...withTail, margin: "2,20" }, "2,20"],
      [{ ...withTail, tail: { ...tail, height: "150" }, margin: "" }, "5,15"],
      // A flying wing, its neutral point the lattice's too: the usual range.
      [{ stations: withTail.stations, balance: "30" }, "5,15"],
      [{ stations: withTail.stations, balance: "30", margin: "3,8" }, "3,8"],
      // A single margin: no band.
      [{ ...withTail, margin: "10" }, null],
      [{ stations: withTail.stations, balance: "30", margin: "10" }, null],
    ];
    for (const width of [360, 1920]) {
      const page = await openPage(pageUrl, { width, height: 900 });
      for (const [wing, margins] of cases) {
        await setWing(page, wing);
        await setTail(page, wing);
        const drawn = await page.evaluate(() => {
          const svg = document.querySelector("#drawing svg");
          const number = (element, name) => Number(element.getAttribute(name));
          const band = svg.getElementById("cg-range");
          const chord = svg.getElementById("mean-aerodynamic-chord");
          return {
            band: band && [number(band, "y"), number(band, "y") + number(band, "height")],
            chord: [number(chord, "y1"), number(chord, "y2")],
          };
        });
        const what = `${width} px, margin ${wing.margin ?? ""}, tail ${wing.tail ? "yes" : "no"}`;
        if (margins === null) {
          assert.equal(drawn.band, null, what);
          continue;
        }
        const run = runProgram(wingFile(wing), wing.balance, folder, false,
          [...programOptions({ ...wing, margin: margins }), "--json"]);
        const json = JSON.parse(run.report);
        const down = (x) => drawn.chord[0] +
          (x - json.mean_aero_chord_le) * (drawn.chord[1] - drawn.chord[0]) / json.mean_aero_chord;
        const expected = [down(json.static_margin_forward_x), down(json.static_margin_aft_x)];
        // Within the drawing's rounding of its coordinates to hundredths of a pixel.
        for (const end of [0, 1]) {
          assert.ok(Math.abs(drawn.band[end] - expected[end]) <= 0.02,
            `${what}: the band's ${end === 0 ? "forward" : "aft"} end at ${drawn.band[end]}, ` +
            `the program's at ${expected[end]}`);
        }
      }
      await page.close();
    }
  });

  test("both halves: the whole wing shown, and downloaded as --svg-both-halves writes it",
    async () => {
      const page = await openPage(pageUrl + hash);
      const otherHalf = () => page.evaluate(() =>
        document.querySelector("#drawing svg").getElementById("other-half") !== null);
      assert.equal(await otherHalf(), false);
      await page.click("#both-halves");
      assert.equal(await otherHalf(), true);
      await addressBecomes(page, `${hash}&halves=both`);
      const program = runProgram(wingFile(withTail), "30", folder, true,
        [...programOptions(withTail), "--svg-both-halves"]);
      const downloaded = await downloadsTo(page, "planform.svg");
      await page.click("#download-drawing");
      assert.ok((await downloaded()).equals(program.drawing), "the same bytes as the program's");
      assert.equal((await shown(page, program.drawing)).drawingMatches, true);
      // Undone, one side again, and the address as it was.
      await page.click("#undo");
      assert.equal(await otherHalf(), false);
      await addressBecomes(page, hash);
      assert.equal(await page.$eval("#both-halves", (box) => box.checked), false);
      // A link with both halves opens with them.
      const again = await openPage(`${pageUrl}${hash}&halves=both`);
      assert.equal(await again.$eval("#both-halves", (box) => box.checked), true);
      await again.close();
      await page.close();
    });

  test("a wing file with a tail fills the tail's fields", async () => {
    const page = await openPage();
    const path = join(folder, "with-tail.txt");
    writeFileSync(path, `# wing\n${wingFile(withTail).replace("tail\n", "tail 6e1  # the tail\n")}`);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open-wing")]);
    await chooser.accept([path]);
    await page.waitForFunction(() => !document.getElementById("tail-part").hidden);
    assert.deepEqual(await tailValues(page), tail.stations.flat());
    // The height as the program keeps it, its shortest text.
    assert.equal(await page.$eval("#tail-height", (field) => field.value), "60");
    await assertSameAsProgram(page, { stations: withTail.stations, tail: { ...tail, height: "60" } },
      "the file's wing");
    await page.close();
  });

  test("at 360 and 1920 pixels the tail's fields fit and are labelled", async () => {
    for (const width of [360, 1920]) {
      const page = await openPage(pageUrl + hash, { width, height: 900 });
      // PLANFORM_SCREENSHOTS, a folder, keeps them, to look at.
      const into = process.env.PLANFORM_SCREENSHOTS ?? folder;
      await page.screenshot({ path: join(into, `page-tail-${width}.png`), fullPage: true });
      const layout = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        unlabelled: [...document.querySelectorAll("#stability input, #stability select")]
          .filter((field) => field.labels.length === 0 || field.labels[0].textContent.trim() === "")
          .map((field) => field.id),
        cut: [...document.querySelectorAll("#tail-stations tbody input:not(.section)")]
          .filter((field) => field.offsetParent !== null)
          .filter((field) => {
            field.value = "-1234.567890";
            return field.scrollWidth > field.clientWidth;
          }).map((field) => field.id),
      }));
      assert.ok(layout.scrollWidth <= width, `${layout.scrollWidth} pixels wide at ${width}`);
      assert.deepEqual(layout.unlabelled, []);
      assert.deepEqual(layout.cut, []);
      await page.close();
    }
  });
});

// The question people open the page with, where the balance goes, answered in a box that
// stays in view; errors beside their fields; nothing lost by a click; a page that fits.
describe("the page answers first", { timeout: kSuiteTimeout }, () => {
  const kWithTail = "#wing=2,0,0,400,1000,600,800,1500,700,780&balance=30" +
    "&tail=1,0,1200,1350,300,1250,1350&margin=10";
  const withTail = {
    stations: [["0", "0", "400"], ["1000", "600", "800"], ["1500", "700", "780"]],
    balance: "30",
    tail: { stations: [["0", "1200", "1350"], ["300", "1250", "1350"]] },
    margin: "10",
  };
  // The program's own --json record of a wing the page shows.
  const programJson = (wing) => {
    const run = runProgram(wingFile(wing), wing.balance, folder, false,
      [...programOptions(wing), "--json"]);
    assert.equal(run.status, 0, run.errors);
    return JSON.parse(run.report);
  };
  const figures = (page) => page.evaluate(() => Object.fromEntries(
    [...document.querySelectorAll("#figures > div:not([hidden])")]
      .map((item) => [item.id, item.querySelector("dd").textContent])));

  // A keystroke answers at once at the lattice's starting density, the one --lattice=4,12
  // fixes; once typing pauses the page answers as the program does by default, at the
  // density it chooses: the report, the drawing and the box each time the program's own.
  // A second keystroke before the pause puts the refined answer off, and it is then the
  // second value's.
  test("a keystroke shows the 4 x 12 lattice's figures at once, the chosen density's after a pause",
    async () => {
      const flying = { stations: [["0", "0", "2"], ["5", "1", "2"]], balance: "30" };
      const cases = [["a flying wing", "#wing=1,0,0,2,5,1,2&balance=30", flying, "#balance",
        ["20", "22"], (wing, value) => ({ ...wing, balance: value })],
      ["a wing and its tail", kWithTail, withTail, "#station-3-2", ["760", "770"],
        (wing, value) => ({ ...wing, stations: [...wing.stations.slice(0, 2),
          ["1500", "700", value]] })]];
      for (const [what, hash, wing, selector, [first, second], typed] of cases) {
        const page = await openPage(pageUrl + hash);
        // The page state as a key is typed: dispatched as its input event, read at once
        // (the run being synchronous), and the time of the next change of the report noted.
        const key = (value) => page.evaluate((selector, value) => {
          const field = document.querySelector(selector);
          field.value = value;
          const report = document.getElementById("report");
          window.reportWatch?.disconnect();
          window.refinedAfter = null;
          const start = performance.now();
          field.dispatchEvent(new Event("input", { bubbles: true }));
          const state = now();
          // Only what changes the report from here on: the quick run's change is done.
          window.reportWatch = new MutationObserver((records, observer) => {
            window.refinedAfter = performance.now() - start;
            observer.disconnect();
          });
          window.reportWatch.observe(report, { childList: true, characterData: true, subtree: true });
          return state;
          function now() {
            const neutral = document.querySelector("#figure-neutral");
            return {
              report: report.textContent,
              drawing: lastRun.result.drawing,
              neutral: [neutral.querySelector("dt").textContent,
                neutral.querySelector("dd").textContent],
              delay: kRefineDelay,
            };
          }
        }, selector, value);
        const settledNow = () => page.evaluate(() => {
          const neutral = document.querySelector("#figure-neutral");
          return {
            report: document.getElementById("report").textContent,
            drawing: lastRun.result.drawing,
            neutral: [neutral.querySelector("dt").textContent,
              neutral.querySelector("dd").textContent],
            refinedAfter: window.refinedAfter,
          };
        });
        const program = (wing, options = []) => {
          const text = wingFile(wing);
          const run = runProgram(text, wing.balance, folder, true,
            [...programOptions(wing), ...options]);
          const json = spawnProgramJson(text,
            ["-q", `--balance=${wing.balance}`, ...programOptions(wing), ...options]);
          return { ...run, figure: `X ${json.neutral_point}, ${json.neutral_point_percent} % MAC`,
            density: `${json.lattice_chordwise} × ${json.lattice_spanwise}` };
        };
        const expectQuick = (state, wing, value) => {
          const quick = program(wing, ["--lattice=4,12"]);
          const label = `${what}, ${value} typed`;
          assert.equal(state.report, quick.report, label);
          assert.equal(state.drawing, quick.drawing.toString("utf8"), label);
          assert.deepEqual(state.neutral,
            ["Neutral point, 4 × 12 for now", quick.figure], label);
        };

        await key(first);
        await new Promise((done) => setTimeout(done, 100));
        const quickly = await key(second);
        const wingNow = typed(wing, second);
        expectQuick(quickly, wingNow, second);
        const chosen = program(wingNow);
        assert.notEqual(chosen.density, "4 × 12", `${what}: the program chooses another density`);
        assert.notEqual(chosen.report, quickly.report, what);
        // The pause: the report changes once, no sooner than the page's delay after the key.
        await page.waitForFunction(() => window.refinedAfter !== null, { timeout: 5000 });
        await new Promise((done) => setTimeout(done, 2 * quickly.delay));
        const after = await settledNow();
        assert.ok(after.refinedAfter >= quickly.delay - 1, `${what}: ${after.refinedAfter} ms`);
        assert.equal(after.report, chosen.report, `${what}, after the pause`);
        assert.match(after.report, new RegExp(`vortex lattice of ${chosen.density.replace(" × ",
          " x ")} elements`), what);
        assert.equal(after.drawing, chosen.drawing.toString("utf8"), `${what}, after the pause`);
        assert.deepEqual(after.neutral, ["Neutral point", chosen.figure], `${what}, after the pause`);
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    });

  // The page puts in place only the lines of the drawing a keystroke changed; whatever it
  // changes, the drawing shown is the one its whole text reads as.
  test("after each change the drawing shown is its whole text read afresh, at 1440 and 360",
    async () => {
      const kNine = "#wing=9,0,0,400,100,10,398,200,20,396,300,30,394,400,40,392,500,50,390," +
        "600,60,388,700,70,386,800,80,384,900,90,382&balance=25&tail=2,0,1200,1350,30,1205," +
        "1350,60,1210,1350&margin=10";
      // [field, value, event]: a chord, the span (the whole drawing rescaled), the balance and
      // the margin (the band and its labels), a value refused and mended, fewer panels, the
      // tail's stations, both halves, units.
      const changes = [
        ["station-10-2", "383"], ["station-10-2", "390"], ["station-10-0", "1400"],
        ["station-10-0", "900"], ["balance", "40"], ["margin", ""], ["margin", "5"],
        ["station-5-1", "x"], ["station-5-1", "40"], ["panels", "7", "change"],
        ["tail-station-3-0", "90"], ["tail-station-2-2", "1400"], ["both-halves", true, "change"],
        ["station-8-2", "300"], ["units", "mm", "change"], ["station-1-2", "500"],
        ["both-halves", false, "change"], ["panels", "9", "change"], ["station-10-1", "-50"],
      ];
      for (const width of [1440, 360]) {
        const page = await openPage(pageUrl + kNine, { width, height: 900 });
        const unlike = await page.evaluate((changes) => {
          const differing = [];
          const readAfresh = () => {
            const parser = document.createElement("template");
            parser.innerHTML = shownDrawingText;
            return parser.content.querySelector("svg");
          };
          const check = (what) => {
            const shown = document.querySelectorAll("#drawing svg");
            if (shown.length !== 1 || !shown[0].isEqualNode(readAfresh())) differing.push(what);
          };
          for (const [id, value, type = "input"] of changes) {
            const field = document.getElementById(id);
            if (typeof value === "boolean") field.checked = value;
            else field.value = value;
            field.dispatchEvent(new Event(type, { bubbles: true }));
            if (document.querySelector("#drawing svg")) check(`${id} ${value}`);
          }
          // Then keys one after another in the chords and the tail's, each a step from the last.
          let seed = 20261225;
          const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
          const fields = ["station-3-2", "station-6-1", "station-10-2", "tail-station-3-2",
            "balance"].map((id) => document.getElementById(id));
          for (let key = 0; key < 200; key++) {
            const field = fields[Math.floor(random() * fields.length)];
            field.value = String(Number(field.value) + Math.floor(random() * 21) - 10);
            field.dispatchEvent(new Event("input", { bubbles: true }));
            if (document.querySelector("#drawing svg")) check(`key ${key}`);
          }
          return differing;
        }, changes);
        assert.deepEqual(unlike, [], `at ${width} pixels`);
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    });

  test("at 360 by 640, typing in the last station: the box of figures in view, the program's",
    async () => {
      const page = await openPage(pageUrl + kWithTail, { width: 360, height: 640 });
      await retype(page, fieldId(3, 2), "790");
      const box = await page.$eval("#answer", (answer) => {
        const { top, bottom } = answer.getBoundingClientRect();
        const field = document.activeElement.getBoundingClientRect();
        return { top, bottom, down: field.top + scrollY, field: [field.top, field.bottom] };
      });
      assert.ok(box.down > 640, `the last station is ${box.down} px down the page`);
      assert.ok(box.top >= 0 && box.bottom <= 640, JSON.stringify(box));
      // The field typed in is in view too, below the box, not under it.
      assert.ok(box.field[0] >= box.bottom && box.field[1] <= 640, JSON.stringify(box));
      assert.ok(box.bottom - box.top <= 200, `the box takes ${box.bottom - box.top} px`);
      const wing = { ...withTail,
        stations: [...withTail.stations.slice(0, 2), ["1500", "700", "790"]] };
      const json = programJson(wing);
      assert.deepEqual(await figures(page), {
        "figure-mac": `${json.mean_aero_chord}`,
        "figure-balance": `X ${json.balance_x}, 30 % MAC`,
        "figure-neutral": `X ${json.neutral_point}, ${json.neutral_point_percent} % MAC`,
        "figure-margin": `${json.static_margin_at_balance} % MAC`,
        "figure-for-margin": `X ${json.static_margin_x}`,
      });
      // Two margins: the two balance points that bound the range, in place of the one.
      await retype(page, "#margin", "5,15");
      const range = programJson({ ...wing, margin: "5,15" });
      assert.deepEqual(await figures(page), {
        "figure-mac": `${range.mean_aero_chord}`,
        "figure-balance": `X ${range.balance_x}, 30 % MAC`,
        "figure-neutral": `X ${range.neutral_point}, ${range.neutral_point_percent} % MAC`,
        // Ahead of the range, its margin above the larger of the two, said beside it.
        "figure-margin": `${range.static_margin_at_balance} % MAC` +
          `${range.static_margin_at_balance > 15 ? ", ahead of the range" : ""}`,
        "figure-forward": `X ${range.static_margin_forward_x}`,
        "figure-aft": `X ${range.static_margin_aft_x}`,
      });
      assert.deepEqual(await page.$$eval("#figure-forward dt, #figure-aft dt",
        (terms) => terms.map((dt) => dt.textContent)), ["Forward limit, 15 %", "Aft limit, 5 %"]);
      const term = () => page.$eval("#figure-neutral dt", (dt) => dt.textContent);
      assert.equal(await term(), "Neutral point");
      // A tail not yet whole leaves the wing's own center, and the box says so.
      await retype(page, "#tail-station-2-1", "");
      assert.equal(await term(), "Neutral point, wing alone");
      await page.close();
    });

  test("a chord the run cannot measure is said to be no finite number, not shown as null",
    async () => {
      const page = await openPage(`${pageUrl}#wing=1,0,0,0,100,0,0`, { width: 1440, height: 900 });
      const wing = { stations: [["0", "0", "0"], ["100", "0", "0"]] };
      assert.equal(programJson(wing).mean_aero_chord, null);
      assert.deepEqual(await figures(page), { "figure-mac": "not a finite number" });
      assert.deepEqual(page.errors, []);
      await page.close();
    });

  test("the figures are said once typing pauses, by a named live region that never empties",
    async () => {
      const page = await openPage(pageUrl + kWithTail, { width: 1440, height: 900 });
      const region = await page.$eval("#figures-said", (said) => ({
        live: said.getAttribute("aria-live"),
        name: said.getAttribute("aria-label"),
        inBox: said.closest("#answer") !== null,
      }));
      assert.deepEqual(region, { live: "polite", name: "The figures", inBox: true });
      await page.evaluate(() => {
        window.saidTexts = [];
        new MutationObserver(() => window.saidTexts.push(
          document.getElementById("figures-said").textContent))
          .observe(document.getElementById("figures-said"),
            { childList: true, characterData: true, subtree: true });
      });
      await retype(page, "#balance", "");
      await page.keyboard.type("25.5", { delay: 40 });
      await page.waitForFunction(() => window.saidTexts.length > 0, { timeout: 3000 });
      await new Promise((done) => setTimeout(done, 1500));
      const said = await page.evaluate(() => window.saidTexts);
      assert.equal(said.length, 1, JSON.stringify(said));
      const json = programJson({ ...withTail, balance: "25.5" });
      assert.ok(said[0].includes(`Balance: X ${json.balance_x}, 25.5 % MAC`), said[0]);
      // An incomplete wing keeps the last figures, said to be the last, and says nothing.
      const before = await figures(page);
      await retype(page, fieldId(2, 0), "");
      await new Promise((done) => setTimeout(done, 1500));
      assert.deepEqual(await figures(page), before);
      assert.equal(await page.$eval("#figures-note", (note) => note.hidden), false);
      assert.deepEqual(await page.evaluate(() => window.saidTexts), said);
      await page.close();
    });

  test("a message stands under its field; mended, the mark and description go together",
    async () => {
      const page = await openPage(pageUrl + kWithTail, { width: 360, height: 640 });
      const cases = [
        ["#balance", "150", "balance-note"],
        [fieldId(2, 1), "6OO", null],
        ["#tail-station-2-0", "\u22125", null],
      ];
      for (const [selector, typed, note] of cases) {
        await retype(page, selector, typed);
        const state = await page.$eval(selector, (field) => {
          const described = field.getAttribute("aria-describedby") ?? "";
          const error = document.getElementById(`${field.id}-error`);
          const fieldBox = field.getBoundingClientRect();
          const errorBox = error.getBoundingClientRect();
          return {
            value: field.value,
            invalid: field.getAttribute("aria-invalid"),
            described,
            error: error.textContent,
            shown: error.offsetParent !== null,
            gap: errorBox.top - fieldBox.bottom,
            overlaps: errorBox.left < fieldBox.right && fieldBox.left < errorBox.right,
          };
        });
        assert.equal(state.value, typed, "the field keeps what was typed");
        assert.equal(state.invalid, "true", selector);
        assert.equal(state.described, `${note ? `${note} ` : ""}${selector.slice(1)}-error`);
        assert.ok(state.shown && state.gap >= 0 && state.gap < 24 && state.overlaps,
          `${selector}: ${JSON.stringify(state)}`);
        // The program's words for the value, the value as typed in them, not as \xHH.
        assert.ok(state.error.endsWith(typed) || state.error.includes(`${typed} `) ||
          state.error.includes(typed), state.error);
        assert.ok(!state.error.includes("\\x"), state.error);
        const messages = (await shown(page)).messages;
        assert.ok(messages.includes(state.error), `${state.error} in ${messages}`);
        await retype(page, selector, { "#balance": "30", [fieldId(2, 1)]: "600" }[selector] ??
          "300");
        const mended = await page.$eval(selector, (field) => ({
          invalid: field.hasAttribute("aria-invalid"),
          described: field.getAttribute("aria-describedby"),
          error: document.getElementById(`${field.id}-error`).offsetParent !== null,
        }));
        assert.deepEqual(mended, { invalid: false, described: note, error: false }, selector);
      }
      const program = runProgram(wingFile(withTail), "30", folder, false,
        programOptions(withTail));
      assert.equal((await shown(page)).report, program.report);
      await page.close();
    });

  test("undo and redo: Start again, a file, typing, with the buttons and the keys", async () => {
    // A link as someone wrote it: left as it came until a field is changed.
    const link = `${pageUrl}#wing=2,0,0,400,1000,600,800,1500,700,780&balance=+30`;
    const page = await openPage(link);
    const fieldsNow = () => page.evaluate(() =>
      [...document.querySelectorAll("#wing input:not([type=file]), #wing select")]
        .filter((field) => field.offsetParent !== null).map((field) => field.value));
    const atFirst = await fieldsNow();
    await page.click("#reset");
    assert.equal(await page.$eval("#panels", (field) => field.value), "1");
    assert.notEqual(await page.evaluate(() => location.href), link);
    await page.click("#undo");
    assert.equal(await page.evaluate(() => location.href), link, "the address byte for byte");
    assert.deepEqual(await fieldsNow(), atFirst);
    await page.click("#redo");
    assert.equal(await page.$eval("#panels", (field) => field.value), "1");
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyZ");
    await page.keyboard.up("Control");
    assert.equal(await page.evaluate(() => location.href), link);

    // A file opened, undone.
    await page.evaluate(() => {
      const files = new DataTransfer();
      files.items.add(new File(["1\n0 0 2\n5 1 2\n"], "small.txt"));
      document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true }));
    });
    await page.waitForFunction(() => document.getElementById("panels").value === "1");
    assert.equal((await shown(page)).report,
      runProgram("1\n0 0 2\n5 1 2\n", "+30", folder, false, ["--neutral-point"]).report,
      "the file's wing");
    await page.click("#undo");
    assert.deepEqual(await fieldsNow(), atFirst);
    assert.equal(await page.evaluate(() => location.href), link);

    // Typing in a field is undone in the field too, by Ctrl+Z, and redone by Ctrl+Shift+Z.
    await retype(page, fieldId(3, 0), "1600");
    const typedHash = await page.evaluate(() => location.hash);
    assert.ok(typedHash.includes("1600"), typedHash);
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyZ");
    assert.equal(await page.$eval(fieldId(3, 0), (field) => field.value), "1500");
    await page.keyboard.down("Shift");
    await page.keyboard.press("KeyZ");
    await page.keyboard.up("Shift");
    await page.keyboard.up("Control");
    assert.equal(await page.$eval(fieldId(3, 0), (field) => field.value), "1600");
    assert.equal(await page.evaluate(() => location.hash), typedHash);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the address holds every key at once; the file picker leaves it alone", async () => {
    const page = await openPage(`${pageUrl}#wing=1,0,0,2,5,1,2`);
    // Each key is in the address before the next event: a reload at any moment keeps it.
    const hashes = await page.evaluate(() => {
      const field = document.getElementById("station-2-0");
      const seen = [];
      for (const text of ["5", "5.", "5.2", "5.25"]) {
        field.value = text;
        field.dispatchEvent(new Event("input", { bubbles: true }));
        seen.push(location.hash);
      }
      return seen;
    });
    assert.deepEqual(hashes, ["5", "5.", "5.2", "5.25"]
      .map((y) => `#wing=1,0,0,2,${y},1,2`));
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName("planform-first-results").length);
    assert.equal(await page.$eval(fieldId(2, 0), (field) => field.value), "5.25");
    await page.evaluate(() => {
      const picker = document.getElementById("wing-file");
      picker.dispatchEvent(new Event("input", { bubbles: true }));
      picker.dispatchEvent(new Event("change", { bubbles: true }));
    });
    assert.equal(await page.evaluate(() => location.hash), "#wing=1,0,0,2,5.25,1,2");
    await page.close();
  });

  test("a tail typed one field at a time: the wing's report stands, the missing fields named",
    async () => {
      const page = await openPage(`${pageUrl}#wing=1,0,0,2,5,1,2&balance=30`);
      await page.click("#add-tail");
      await page.keyboard.type("0");
      const state = await shown(page);
      assert.equal(state.report, readmePageReport());
      // The wing's own warnings (its balance is behind its neutral point), then the tail's.
      const warnings = runProgram(wingFile(kReadmeWing), "30", folder, false,
        programOptions(kReadmeWing)).errors.split("\n").filter((text) => text !== "")
        .map((text) => text.replace(/^planform: line \d+: /, ""));
      assert.deepEqual(warnings,
        ["warning: unstable: the balance point is behind the neutral point"]);
      assert.deepEqual(state.messages,
        [...warnings, "Type the values of stations 1 to 2 of the tail."]);
      assert.equal(state.hasDrawing, true);
      assert.ok(state.hash.includes("&tail=1,0,,,,,"), state.hash);
      await page.close();
    });

  test("a wing file longer than 64 KiB opens", async () => {
    const page = await openPage();
    const comments = "# a long history of this wing\n".repeat(4000);
    const text = `${comments}2\n0 0 400\n1000 600 800\n1500 700 780\n`;
    assert.ok(text.length > 100_000);
    await page.evaluate((text) => {
      const files = new DataTransfer();
      files.items.add(new File([text], "long.txt"));
      document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true }));
    }, text);
    await page.waitForFunction(() => document.getElementById("panels").value === "2");
    const program = runProgram(text, "", folder, false, flyingWingOptions(text));
    assert.equal((await shown(page)).report, program.report);
    await page.close();
  });

  test("units label the lengths and areas, never the numbers; the address keeps them",
    async () => {
      const page = await openPage(pageUrl + kWithTail);
      const before = (await shown(page)).report;
      await page.select("#units", "mm");
      const labels = await page.evaluate(() => ({
        heads: [...document.querySelectorAll("#stations thead th")].map((th) => th.textContent),
        report: document.getElementById("report-heading").textContent,
        mac: document.querySelector("#figure-mac dd").textContent,
      }));
      assert.deepEqual(labels.heads.slice(1, 4),
        ["Y (mm)", "X leading edge (mm)", "X trailing edge (mm)"]);
      assert.equal(labels.report, "Report (lengths in mm, areas in mm\u00b2)");
      assert.ok(labels.mac.endsWith(" mm"), labels.mac);
      // The drawing names the unit too, where the program's own, not knowing it, says the units
      // typed.
      const drawn = await page.evaluate(() =>
        [...document.querySelectorAll("#drawing svg text")].map((text) => text.textContent));
      assert.ok(drawn.includes("Y to the right, X aft (down), in mm"), drawn.join("|"));
      assert.ok(drawn.some((text) => /^[0-9.]+ mm$/.test(text)), "the scale bar's length");
      assert.ok(!drawn.some((text) => text.includes("units typed")), drawn.join("|"));
      const program = runProgram(wingFile(withTail), withTail.balance, folder, true,
        programOptions(withTail));
      assert.ok(program.drawing.toString("utf8").includes(">Y to the right, X aft (down), in " +
        "the units typed</text>"));
      const state = await shown(page);
      assert.equal(state.report, before, "the numbers are the program's still");
      assert.ok(state.hash.endsWith("&units=mm"), state.hash);
      const again = await openPage(pageUrl + state.hash);
      assert.equal(await again.$eval("#units", (field) => field.value), "mm");
      await again.close();
      await page.close();
    });

  test("a trapezoid fills one panel's stations as the program reads them", async () => {
    const page = await openPage();
    const cases = [["300", "150", "1000", "10"], ["0.3", "0.12", "1.1", "-5.5"]];
    for (const [root, tip, halfSpan, sweep] of cases) {
      await page.click("#trapezoid summary").catch(() => {});
      await page.evaluate((values) => {
        document.getElementById("trapezoid").open = true;
        ["root-chord", "tip-chord", "half-span", "sweep"].forEach((id, i) => {
          document.getElementById(id).value = values[i];
        });
        document.getElementById("fill-trapezoid").click();
      }, [root, tip, halfSpan, sweep]);
      const leading = Number(halfSpan) * Math.tan(Number(sweep) * Math.PI / 180);
      const exact = `1\n0 0 ${root}\n${halfSpan} ${leading} ${leading + Number(tip)}\n`;
      // The program's shortest texts of the singles it reads the exact values as.
      const run = runProgram(exact, "", folder, false, ["--json"]);
      const stations = JSON.parse(run.report.replace(/-?\d[\d.e+-]*/g, (number) => `"${number}"`)
        .replace(/""/g, '"')).stations;
      const fields = await page.evaluate(() =>
        [...document.querySelectorAll("#stations tbody tr:not([hidden]) input:not(.section)")]
          .map((field) => field.value));
      assert.equal(await page.$eval("#panels", (field) => field.value), "1");
      assert.deepEqual(fields, stations.flat());
    }
    // A value that is not a number fills nothing and is named under its field.
    const before = (await shown(page)).report;
    const refused = await page.evaluate(() => {
      document.getElementById("tip-chord").value = "1x";
      document.getElementById("fill-trapezoid").click();
      const field = document.getElementById("tip-chord");
      return [field.getAttribute("aria-invalid"), field.getAttribute("aria-describedby"),
        document.getElementById("tip-chord-error").textContent];
    });
    assert.deepEqual(refused,
      ["true", "tip-chord-error", "the tip chord of the trapezoid must be a number"]);
    assert.equal((await shown(page)).report, before);
    await page.close();
  });

  test("an ellipse fills its stations, its quarter-chord line straight, as the program reads them",
    async () => {
      const page = await openPage();
      for (const [root, span, panels] of [["250", "1000", ""], ["0.3", "1.5", "40"]]) {
        await page.evaluate((values) => {
          document.getElementById("ellipse").open = true;
          ["ellipse-root-chord", "ellipse-span", "ellipse-panels"].forEach((id, i) => {
            document.getElementById(id).value = values[i];
          });
          document.getElementById("fill-ellipse").click();
        }, [root, span, panels]);
        const n = panels === "" ? 12 : Number(panels);
        assert.equal(await page.$eval("#panels", (field) => field.value), String(n));
        const lines = [String(n)];
        for (let i = 0; i <= n; i++) {
          const t = i === n ? 1 : Math.sin(Math.PI / 2 * i / n);
          const chord = Number(root) * Math.sqrt(Math.max(0, 1 - t * t));
          const leading = Number(root) / 4 - chord / 4;
          lines.push(`${Number(span) * t} ${leading} ${leading + chord}`);
        }
        // The program's shortest texts of the singles it reads the exact values as.
        const run = runProgram(lines.join("\n") + "\n", "", folder, false, ["--json"]);
        const stations = JSON.parse(run.report.replace(/-?\d[\d.e+-]*/g, (number) => `"${number}"`)
          .replace(/""/g, '"')).stations;
        const fields = await page.evaluate(() =>
          [...document.querySelectorAll("#stations tbody tr:not([hidden]) input")]
            .map((field) => field.value));
        assert.deepEqual(fields, stations.flat());
        // Its span efficiency, by the page's own run, near the ellipse's 1.
        await retype(page, "#margin", "10");
        const report = (await shown(page)).report;
        const efficiency = Number(/The span efficiency of the wing is: ([\d.]+)/.exec(report)[1]);
        assert.ok(Math.abs(efficiency - 1) < 0.005, report);
        await retype(page, "#margin", "");
      }
      const refused = await page.evaluate(() => {
        document.getElementById("ellipse-panels").value = "100";
        document.getElementById("fill-ellipse").click();
        return document.getElementById("ellipse-panels-error").textContent;
      });
      assert.equal(refused, "the panels of the ellipse must be 1 to 99");
      await page.close();
    });

  test("every control 44 by 44 px and 8 px apart; nothing scrolls sideways at 320 px",
    async () => {
      for (const width of [320, 360, 768, 1920]) {
        const page = await openPage(pageUrl + kWithTail, { width, height: 800 });
        await page.evaluate(() => {
          document.getElementById("trapezoid").open = true;
          document.getElementById("ellipse").open = true;
        });
        const layout = await page.evaluate(() => {
          const controls = [...document.querySelectorAll("button, select, input, summary")]
            .filter((control) => control.offsetParent !== null && control.type !== "file")
            .map((control) => ({ id: control.id || control.textContent,
              box: control.getBoundingClientRect() }));
          const small = controls.filter(({ box }) => box.width < 44 || box.height < 44)
            .map(({ id, box }) => `${id} ${box.width}x${box.height}`);
          const close = [];
          controls.forEach((a, i) => controls.slice(i + 1).forEach((b) => {
            const apart = Math.max(b.box.left - a.box.right, a.box.left - b.box.right,
              b.box.top - a.box.bottom, a.box.top - b.box.bottom);
            if (apart < 7.99) close.push(`${a.id} ${b.id} ${apart}`);
          }));
          return { small, close, scrollWidth: document.documentElement.scrollWidth,
            count: controls.length };
        });
        assert.ok(layout.count > 30, `${layout.count} controls`);
        assert.deepEqual(layout.small, [], `at ${width} px`);
        assert.deepEqual(layout.close, [], `at ${width} px`);
        assert.ok(layout.scrollWidth <= width, `${layout.scrollWidth} px wide at ${width}`);
        await page.close();
      }
    });

  test("the panel table shows all its columns, stacked per panel on a phone", async () => {
    for (const width of [320, 360, 768, 1440, 1920]) {
      const page = await openPage(pageUrl + kNinePanels, { width, height: 900 });
      const layout = await page.evaluate(() => {
        const box = document.querySelector("#panels-section .table-box").getBoundingClientRect();
        const cells = [...document.querySelectorAll("#panel-table tbody tr > *")];
        const out = cells.filter((cell) => {
          const rect = cell.getBoundingClientRect();
          return rect.width === 0 || rect.left < box.left - 0.5 || rect.right > box.right + 0.5;
        }).length;
        const first = document.querySelector("#panel-table tbody tr").getBoundingClientRect();
        // No two cells of a panel over one another, their texts neither.
        const overlapping = [...document.querySelectorAll("#panel-table tbody tr")]
          .flatMap((row) => {
            const boxes = [...row.cells].map((cell) => {
              const range = document.createRange();
              range.selectNodeContents(cell);
              return range.getBoundingClientRect();
            });
            return boxes.flatMap((a, i) => boxes.slice(i + 1).filter((b) =>
              a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
              a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5));
          }).length;
        return { cells: cells.length, out, rowHeight: first.height, overlapping,
          heads: cells.slice(0, 11).map((cell) => getComputedStyle(cell, "::before").content) };
      });
      assert.equal(layout.cells, 9 * 11);
      assert.equal(layout.out, 0, `at ${width} px`);
      assert.equal(layout.overlapping, 0, `at ${width} px`);
      if (width <= 768) {
        assert.ok(layout.rowHeight > 40, "stacked");
        assert.equal(layout.heads[4], '"MAC"');
      }
      await page.close();
    }
  });

  test("printed on A4: one page, the box of figures, the report once, labels 7 pt or more",
    async () => {
      for (const hash of [kWithTail, kNinePanels]) {
        const page = await openPage(pageUrl + hash);
        await page.emulateMediaType("print");
        // The page lays its drawing out for paper once the browser tells it of the change.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
          requestAnimationFrame(done))));
        const print = await page.evaluate(() => {
          const svg = document.querySelector("#drawing svg");
          const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
          const texts = [...svg.querySelectorAll("text")];
          return {
            answer: document.getElementById("answer").offsetParent !== null,
            // The box across the column of the report, its figures each on one line.
            across: document.getElementById("answer").getBoundingClientRect().width >=
              document.getElementById("report").getBoundingClientRect().width - 1,
            smallestPt: Math.min(...texts.map((text) =>
              Number(text.getAttribute("font-size")) * scale)) * 0.75,
            reportInDrawing: texts.some((text) => text.textContent.startsWith("The area")),
            report: document.getElementById("report").offsetParent !== null,
          };
        });
        assert.ok(print.answer && print.across && print.report && !print.reportInDrawing,
          JSON.stringify(print));
        assert.ok(print.smallestPt >= 7, `${print.smallestPt} pt`);
        // As the page asks: A4 across.
        const pdf = Buffer.from(await page.pdf({ format: "A4", preferCSSPageSize: true }));
        const pages = pdf.toString("latin1").match(/\/Type\s*\/Page[^s]/g) ?? [];
        assert.equal(pages.length, 1, hash);
        await page.close();
      }
    });
});

describe("the model on the bench", { timeout: kSuiteTimeout }, () => {
  const wing = { stations: [["0", "0", "250"], ["750", "30", "210"]], balance: "30" };
  const parts = [["motor", "180", "-60", ""], ["battery", "160", "-20", ""],
    ["wing", "310", "110", ""], ["tail", "110", "880", "5"]];
  // The same model on three scales: the readings weigh its parts' moments.
  const scales = [["-40", "600"], ["250", "380"], ["900", "0"]];
  const places = [["nose", "-80"], ["", "960"]];

  // Fills a table of the bench as a person does: its button for the first row, then each
  // row's "+" for the next, every value typed with the keyboard.
  async function typeRows(page, kind, rows) {
    await page.click(`#add-${kind}`);
    for (const [index, values] of rows.entries()) {
      if (index > 0) await page.click(`#insert-${kind}-after-${index}`);
      for (const [column, value] of values.entries()) {
        if (value !== "") await typeInto(page, `#${kind}-${index + 1}-${column}`, value);
      }
    }
  }

  // The program on the same wing and masses: a file as a person writes one, names bare; its
  // report, and its JSON line where it gives one. The page solves a flying wing's neutral
  // point, as -n does.
  function programOf(massesText, ballastAt = "-80,960") {
    const path = join(folder, "masses.txt");
    writeFileSync(path, massesText);
    const text = wingFile(wing);
    const options = ["-n", `--masses=${path}`,
      ...(ballastAt ? [`--ballast-at=${ballastAt}`] : [])];
    const report = runProgram(text, wing.balance, folder, false, options);
    const json = report.status === 0 ?
      spawnProgramJson(text, [`--balance=${wing.balance}`, ...options]) : null;
    return { report, json };
  }
  // The box's words for the centre of gravity now, from the program's figures.
  const cgNowSaid = (json) => `X ${json.cg_x}, ${json.cg_percent} % MAC, ` +
    `${Math.abs(json.cg_off)} ${json.cg_off > 0 ? "behind" : "ahead of"} the target` +
    `${json.cg_static_margin < 0 ? ", unstable" : ""}`;

  // And for the ballast: each place that serves, the least mass first, by name or by X.
  const ballastSaid = (json) => json.ballast.map((place, i) => ({ ...place, name: places[i][0] }))
    .filter(({ mass }) => mass !== null).sort((a, b) => a.mass - b.mass)
    .map(({ mass, name, x }) => `add ${mass} g at ${name === "" ? `X ${x}` : `the ${name}`}`)
    .join("; or ");

  const figure = (page, name) => page.$eval(`#figure-${name}`, (view) =>
    (view.hidden ? null : view.querySelectorAll("dd")[0].textContent));

  test("parts and scales typed on the page: the program's report, figures and ballast",
    async () => {
      const page = await openPage();
      await setWing(page, wing);
      await page.select("#weighed", "parts");
      await typeInto(page, "#mass-unit", "g");
      await typeRows(page, "parts", parts);
      await typeRows(page, "places", places);
      const program = programOf("unit g\nmotor 180 -60\nbattery 160 -20\nwing 310 110\n" +
        "tail 110 880 5\n");
      const state = await shown(page);
      assert.equal(state.report, program.report.report);
      assert.deepEqual(state.invalid, []);
      const { json } = program;
      assert.equal(await figure(page, "cg-now"), cgNowSaid(json));
      // Tail-heavy: the nose serves, the tail cannot.
      assert.equal(json.ballast[1].mass, null);
      assert.equal(await figure(page, "ballast"), `add ${json.ballast[0].mass} g at the nose`);

      // Weighed on scales instead: the same kind of figures, from the readings.
      await page.select("#weighed", "scales");
      await typeRows(page, "scales", scales);
      const onScales = programOf("unit g\nscale -40 600\nscale 250 380\nscale 900 0\n");
      assert.equal((await shown(page)).report, onScales.report.report);
      assert.equal(await figure(page, "cg-now"), cgNowSaid(onScales.json));
      // Nose-heavy on these scales: the tail serves.
      assert.equal(onScales.json.ballast[0].mass, null);
      assert.equal(await figure(page, "ballast"), ballastSaid(onScales.json));
      assert.deepEqual(page.errors, []);
      await page.close();
    });

  test("the address holds the bench; a link restores it; rows come and go like stations",
    async () => {
      const page = await openPage();
      await setWing(page, wing);
      await page.select("#weighed", "parts");
      await typeRows(page, "parts", parts.slice(0, 2));
      await typeRows(page, "places", places.slice(0, 1));
      const hash = "#wing=1,0,0,250,750,30,210&balance=30&weighed=parts" +
        "&parts=motor,180,-60,;battery,160,-20,&places=nose,-80";
      await addressBecomes(page, hash);
      const again = await openPage(pageUrl + hash);
      assert.equal(await again.$eval("#bench-part", (part) => part.hidden), false);
      assert.equal(await again.$eval("#parts-2-1", (field) => field.value), "160");
      assert.equal(await again.$eval("#places-1-0", (field) => field.value), "nose");
      assert.equal((await shown(again)).report,
        programOf("motor 180 -60\nbattery 160 -20\n", "-80").report.report);
      // The first part taken out: the second is the first, and the link follows.
      await again.click("#remove-parts-1");
      assert.equal(await again.$eval("#parts-1-0", (field) => field.value), "battery");
      assert.equal(await again.$$eval("#parts tbody tr:not(.error-row)", (rows) => rows.length),
        1);
      await addressBecomes(again, "#wing=1,0,0,250,750,30,210&balance=30&weighed=parts" +
        "&parts=battery,160,-20,&places=nose,-80");
      // Undone, it is back.
      await again.click("#undo");
      assert.equal(await again.$eval("#parts-1-0", (field) => field.value), "motor");
      assert.deepEqual(again.errors, []);
      await again.close();
      await page.close();
    });

  test("a bad mass or unit is marked on its field with the program's words", async () => {
    const page = await openPage();
    await setWing(page, wing);
    await page.select("#weighed", "parts");
    await typeRows(page, "parts", [["motor", "180", "-60", ""], ["servo", "-3", "20", ""]]);
    let state = await shown(page);
    const said = "part 2: the mass of a part must be above 0, not -3";
    assert.deepEqual(state.invalid, ["parts-2-1"]);
    assert.ok(state.messages.includes(said), state.message);
    assert.equal(state.report, "");
    const program = programOf("motor 180 -60\nservo -3 20\n");
    assert.equal(program.report.errors.replace(/^planform: .*masses.txt: line 2: /, ""),
      "the mass of a part must be above 0, not -3\n");
    await retype(page, "#parts-2-1", "1OO");
    state = await shown(page);
    assert.deepEqual(state.invalid, ["parts-2-1"]);
    assert.ok(state.messages.includes("part 2: not a number for the mass of the part: 1OO"),
      state.message);
    await retype(page, "#parts-2-1", "3");
    await typeInto(page, "#mass-unit", "grams!");
    state = await shown(page);
    assert.deepEqual(state.invalid, ["mass-unit"]);
    await retype(page, "#mass-unit", "g");
    state = await shown(page);
    assert.deepEqual(state.invalid, []);
    assert.notEqual(state.report, "");
    await page.close();
  });
  test("X from: as typed, the box, the report and the bench in the stations' own frame, kept " +
    "in the address", async () => {
    // The same model typed from its firewall, 150 ahead of the wing's root: wing, parts and
    // places 150 further aft.
    const fromFirewall = { stations: [["0", "150", "400"], ["750", "180", "360"]], balance: "30" };
    const shifted = parts.map(([name, mass, x, y]) => [name, mass, String(Number(x) + 150), y]);
    const shiftedPlaces = places.map(([name, x]) => [name, String(Number(x) + 150)]);
    const page = await openPage();
    await setWing(page, fromFirewall);
    await page.select("#frame", "typed");
    await page.select("#weighed", "parts");
    await typeInto(page, "#mass-unit", "g");
    await typeRows(page, "parts", shifted);
    await typeRows(page, "places", shiftedPlaces);
    const path = join(folder, "masses.txt");
    writeFileSync(path, "unit g\n" + shifted.map((row) => row.join(" ").trim()).join("\n") + "\n");
    const options = ["-n", `--masses=${path}`, "--ballast-at=70,1110", "--frame=typed"];
    const text = wingFile(fromFirewall);
    const report = runProgram(text, fromFirewall.balance, folder, false, options);
    const json = spawnProgramJson(text, ["--balance=30", ...options]);
    const state = await shown(page);
    assert.equal(state.report, report.report);
    assert.ok(state.report.includes("X: 303.81") &&
      state.report.includes(" from the origin the stations were typed from"), state.report);
    assert.equal(await figure(page, "balance"), `X ${json.balance_x}, ${json.balance_percent} % MAC`);
    assert.equal(await figure(page, "cg-now"), cgNowSaid(json));
    assert.equal(await figure(page, "ballast"), `add ${json.ballast[0].mass} g at the nose`);
    // The same model from the root's leading edge, X from station 1: the same ballast and
    // percentages, every X 150 less.
    const fromRoot = spawnProgramJson(wingFile(wing), ["--balance=30", "-n",
      `--masses=${writeMasses(parts)}`, "--ballast-at=-80,960"]);
    assert.equal(fromRoot.ballast[0].mass, json.ballast[0].mass);
    assert.equal(fromRoot.cg_percent, json.cg_percent);
    assert.ok(Math.abs(json.cg_x - fromRoot.cg_x - 150) < 1e-4, `${json.cg_x} ${fromRoot.cg_x}`);
    assert.ok(Math.abs(json.balance_x - fromRoot.balance_x - 150) < 1e-4);
    // Kept in the address, and a link opens with it.
    const hash = await page.evaluate(() => location.hash);
    assert.ok(hash.includes("&frame=typed"), hash);
    const again = await openPage(pageUrl + hash);
    assert.equal(await again.$eval("#frame", (field) => field.value), "typed");
    assert.equal((await shown(again)).report, report.report);
    // Back to station 1: the report is the program's without the option.
    await page.select("#frame", "");
    const plain = runProgram(text, fromFirewall.balance, folder, false, options.slice(0, 3));
    assert.equal((await shown(page)).report, plain.report);
    assert.ok(!(await page.evaluate(() => location.hash)).includes("frame="));
    assert.deepEqual(page.errors, []);
    await again.close();
    await page.close();
  });

  // The parts as a file of masses, in the test's folder; returns its path.
  function writeMasses(rows) {
    const path = join(folder, "masses-root.txt");
    writeFileSync(path, "unit g\n" + rows.map((row) => row.join(" ").trim()).join("\n") + "\n");
    return path;
  }
});

describe("any screen, any host, no network", { timeout: kSuiteTimeout }, () => {
  test("at 360, 768 and 1920 pixels the drawing is laid out for its width: texts 12 px or more",
    async () => {
      const withTail = `${kNinePanels}&tail=1,0,1200,1350,300,1250,1350`;
      for (const width of [360, 768, 1920]) {
        for (const [hash, halves] of [[kNinePanels, false], [withTail, false], [withTail, true]]) {
          const page = await openPage(pageUrl + hash + (halves ? "&halves=both" : ""),
            { width, height: 900 });
          const drawing = await page.evaluate(() => {
            const svg = document.querySelector("#drawing svg");
            const texts = [...svg.querySelectorAll("text")].filter((text) =>
              text.getClientRects().length > 0);
            // The size a text is drawn at on the screen: its font size in the drawing's units
            // times the drawing's scale to the screen.
            const sizes = texts.map((text) =>
              parseFloat(getComputedStyle(text).fontSize) * text.getScreenCTM().a);
            const labels = texts.filter((text) => /^\d+: Y /.test(text.textContent))
              .map((text) => text.getBoundingClientRect());
            const apart = labels.every((box, i) => i === 0 ||
              labels[i - 1].right <= box.left || box.right <= labels[i - 1].left);
            return {
              smallest: Math.min(...sizes),
              texts: texts.length,
              apart,
              labels: labels.length,
              repeatsReport: texts.some((text) => text.textContent.startsWith("The area of the wing")),
              otherHalf: svg.getElementById("other-half") !== null,
              fits: svg.getBoundingClientRect().right <= document.documentElement.clientWidth,
            };
          });
          const what = `${width} px, ${hash === withTail ? "a tail" : "no tail"}` +
            `${halves ? ", both halves" : ""}`;
          assert.ok(drawing.texts > 10, what);
          // 12 px as laid out; the browser snaps the drawing's height to its layout grid, which
          // scales it by up to a few parts in 100,000.
          assert.ok(drawing.smallest >= 11.999, `${what}: the smallest text is ${drawing.smallest} px`);
          assert.equal(drawing.repeatsReport, false, `${what}: the report stands beside it`);
          assert.ok(drawing.labels >= 10, `${what}: ${drawing.labels} station labels`);
          assert.ok(drawing.apart, `${what}: the station labels stand apart`);
          assert.ok(drawing.fits, what);
          assert.equal(drawing.otherHalf, halves, what);
          await page.close();
        }
      }
    });

  // The drawing the module lays out for a phone's width answers in words beside the wing: the
  // balance point, the neutral point and, with no margin typed, the usual range of balance
  // points as a band; every text horizontal and, as the browser shows it, 12 px or more.
  test("on a phone the drawing answers in words, its texts 12 px or more", async () => {
    const withTail = "#wing=1,0,0,400,1000,600,800&balance=30&tail=1,0,1200,1350,300,1250,1350";
    for (const width of [320, 360, 412]) {
      const page = await openPage(pageUrl + withTail, { width, height: 900 });
      const drawing = await page.evaluate(() => {
        const svg = document.querySelector("#drawing svg");
        const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
        const texts = [...svg.querySelectorAll("text")];
        const label = (id) => {
          const first = svg.getElementById(id);
          return first === null ? null : first.textContent;
        };
        return {
          smallest: Math.min(...texts.map((text) => Number(text.getAttribute("font-size")) * scale)),
          turned: texts.filter((text) => text.hasAttribute("transform")).length,
          band: svg.getElementById("cg-range") !== null,
          labels: [label("balance-label"), label("neutral-point-label"), label("cg-range-label")],
        };
      });
      assert.ok(drawing.smallest >= 12, `at ${width} px the smallest text is ${drawing.smallest} px`);
      assert.equal(drawing.turned, 0);
      assert.equal(drawing.band, true, `at ${width} px`);
      assert.equal(drawing.labels[0], "balance 30 %");
      assert.match(drawing.labels[1], /^neutral point/);
      assert.match(drawing.labels[2], /^CG range for/);
      await page.close();
    }
  });

  test("fields show twelve characters, and a long report value wraps between words", async () => {
    for (const width of [360, 768, 1920]) {
      const page = await openPage(`${pageUrl}#wing=1,0,0,2,5,1,2`, { width, height: 900 });
      const cut = await page.evaluate(() => [...document.querySelectorAll("tbody input:not(.section)")]
        .filter((field) => field.offsetParent !== null)
        .filter((field) => {
          field.value = "-1234.567890";
          return field.scrollWidth > field.clientWidth;
        }).map((field) => field.id));
      assert.deepEqual(cut, [], `at ${width} pixels`);
      await page.close();
    }
    const page = await openPage(`${pageUrl}#wing=1,0,0,2.5e30,5.25e30,1e30,2.75e30&balance=33.3`,
      { width: 360, height: 900 });
    const split = await page.evaluate(() => {
      const text = document.getElementById("report").firstChild;
      const broken = [];
      for (const match of text.textContent.matchAll(/[-\d.e+]+\d/g)) {
        const range = document.createRange();
        range.setStart(text, match.index);
        range.setEnd(text, match.index + match[0].length);
        if (range.getClientRects().length > 1) broken.push(match[0]);
      }
      return broken;
    });
    assert.deepEqual(split, []);
    await page.close();
  });
  test("readable at 360 and 1920 pixels wide, every field labelled", async () => {
    for (const width of [360, 1920]) {
      const page = await openPage(`${pageUrl}#wing=2,0,0,400,1000,600,800,1500,700,780&balance=30`,
        { width, height: 900 });
      const layout = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        unlabelled: [...document.querySelectorAll("input:not([type=file]), select")]
          .filter((field) => field.labels.length === 0 || field.labels[0].textContent.trim() === "")
          .map((field) => field.id),
        drawingWidth: document.querySelector("#drawing svg").getBoundingClientRect().width,
      }));
      assert.ok(layout.scrollWidth <= width, `${layout.scrollWidth} pixels wide at ${width}`);
      assert.deepEqual(layout.unlabelled, []);
      const least = Math.min(width - 60, 800);  // the drawing's own width, where it fits
      assert.ok(layout.drawingWidth >= least, `the drawing is ${layout.drawingWidth} wide`);
      // PLANFORM_SCREENSHOT keeps the wide one (make web-screenshot puts it in doc/);
      // PLANFORM_SCREENSHOTS, a folder, keeps them all, light and dark, to look at.
      const keep = width === 1920 && process.env.PLANFORM_SCREENSHOT;
      await page.screenshot({ path: keep || join(folder, `page-${width}.png`), fullPage: true });
      const into = process.env.PLANFORM_SCREENSHOTS;
      if (into) {
        await page.screenshot({ path: join(into, `page-${width}-light.png`), fullPage: true });
        await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
        await page.screenshot({ path: join(into, `page-${width}-dark.png`), fullPage: true });
      }
      await page.close();
    }
  });

  test("served by a static web host it works, and offline too", async () => {
    const hits = [];
    const server = createServer((request, response) => {
      hits.push(request.url);
      if (request.url !== "/planform.html") return response.writeHead(404).end();
      response.writeHead(200, { "content-type": "text/html" }).end(readFileSync(pagePath));
    });
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    try {
      const address = `http://127.0.0.1:${server.address().port}/planform.html`;
      const page = await openPage(`${address}#wing=1,0,0,2,5,1,2&balance=30`);
      assert.equal((await shown(page)).report, readmePageReport());
      // A page of a web host may use the clipboard: the copied report is the report.
      await chromium.browser.defaultBrowserContext()
        .overridePermissions(new URL(address).origin, ["clipboard-read", "clipboard-write"]);
      await page.click("#copy-report");
      await page.waitForFunction(() => document.getElementById("message").textContent !== "");
      // With the README's balance behind its neutral point, the program's warning after it.
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
        runProgramTogether(wingFile(kReadmeWing), folder,
          ["--balance=30", ...programOptions(kReadmeWing)]));
      // With what looks typed wrong, and a tail: the copy holds the warnings as the program
      // prints them, where it prints them, as a terminal shows standard output and error.
      const wrong = {
        stations: [["0", "0", "400"], ["1000", "600", "500"], ["1500", "700", "780"]],
        balance: "30",
        tail: { stations: [["0", "2000", "2200"], ["400", "2100", "2150"]] },
      };
      await setWing(page, wrong);
      await setTail(page, wrong);
      const printed = runProgramTogether(wingFile(wrong), folder,
        ["--balance=30", ...programOptions(wrong)]);
      assert.match(printed, /^planform: line \d+: warning: /m);
      const copiedSaid = () => document.getElementById("message").textContent.includes("copied");
      assert.equal(await page.evaluate(copiedSaid), false);
      await page.click("#copy-report");
      await page.waitForFunction(copiedSaid);
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), printed);
      await setTail(page, {});
      await page.setOfflineMode(true);
      await setWing(page, kCranked);
      await assertSameAsProgram(page, kCranked, "offline");
      await page.close();
    } finally {
      // Even after a failure, so that nothing is left listening and the run can end.
      server.closeAllConnections();
      await new Promise((closed) => server.close(closed));
    }
    assert.deepEqual(hits, ["/planform.html"]);
  });

  test("no page made any request but for the page itself", () => {
    assert.ok(requests.length > 10);
    // data: and blob: URLs (the page's empty icon, a download) never leave the browser.
    const others = requests.filter((url) =>
      !url.startsWith(pageUrl) &&
      !/^http:\/\/127\.0\.0\.1:\d+\/planform\.html(#|$)/.test(url) &&
      !/^(data|blob):/.test(url));
    assert.deepEqual(others, []);
  });
});
