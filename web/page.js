"use strict";

// The page around the calculator: the wing's fields, the report and the drawing as the
// program writes them, the address that holds the wing, and the files and buttons.

const kMaxPanels = 9;
// The program's white space between numbers; a field's own is dropped at its ends only.
const kEdgeWhiteSpace = /^[ \t\n\v\f\r]+|[ \t\n\v\f\r]+$/g;
const kDrawingName = "planform.svg";
const kWingFileName = "wing.txt";
// Where the page starts without a wing in its address: the one-panel wing of the README.
const kFirstWing = { panels: "1", stations: [["0", "0", "2"], ["5", "1", "2"]], balance: "" };

const $ = (id) => document.getElementById(id);
const panelsField = $("panels");
const balanceField = $("balance");
const reportView = $("report");
const drawingView = $("drawing");
const messageView = $("message");
const actions = ["copy-report", "download-drawing", "download-wing"].map($);
// The page's names for a station's three values: its table's column heads.
const kColumnNames = [...$("stations").tHead.rows[0].cells].slice(1)
  .map((cell) => cell.textContent);

// One row of three fields per station, made once; rows past the panel count are hidden, so
// that fewer panels and then more again gives back what was typed.
const stationFields = [];
for (let station = 1; station <= kMaxPanels + 1; station++) {
  const row = document.createElement("tr");
  const name = document.createElement("th");
  name.scope = "row";
  name.textContent = String(station);
  row.append(name);
  const fields = kColumnNames.map((quantity, column) => {
    const cell = document.createElement("td");
    const input = document.createElement("input");
    input.type = "text";
    input.inputMode = "decimal";
    input.spellcheck = false;
    input.id = `station-${station}-${column}`;
    const label = document.createElement("label");
    label.htmlFor = input.id;
    label.className = "visually-hidden";
    label.textContent = `${quantity} of station ${station}`;
    cell.append(label, input);
    row.append(cell);
    return input;
  });
  $("stations").tBodies[0].append(row);
  stationFields.push({ row, fields });
}

function stationCount() {
  return Number(panelsField.value) + 1;
}

const trimmed = (text) => text.replace(kEdgeWhiteSpace, "");

// The wing as typed: the panel count, each station's three texts, the balance.
function typedWing() {
  return {
    panels: panelsField.value,
    stations: stationFields.slice(0, stationCount())
      .map(({ fields }) => fields.map((field) => field.value)),
    balance: balanceField.value,
  };
}

function showWing(wing) {
  panelsField.value = wing.panels;
  stationFields.forEach(({ fields }, station) => {
    fields.forEach((field, column) => {
      field.value = wing.stations[station]?.[column] ?? "";
    });
  });
  balanceField.value = wing.balance;
}

// The wing's text for the program: the panel count on a line, then a line per station with
// its three values, which reads the same whether values are taken one after another or a
// line at a time.
function wingText(wing) {
  const lines = [wing.panels, ...wing.stations.map((values) => values.map(trimmed).join(" "))];
  return lines.join("\n") + "\n";
}

// The address: #wing=panels,Y,XLE,XTE,... as typed, then &balance=P if there is one.
function addressOf(wing) {
  const values = [wing.panels, ...wing.stations.flat()].map(encodeURIComponent);
  const balance = wing.balance === "" ? "" : `&balance=${encodeURIComponent(wing.balance)}`;
  return `#wing=${values.join(",")}${balance}`;
}

function decoded(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

// The wing an address holds, or null if it holds none; problems says what was set aside.
function wingOfAddress(hash, problems) {
  const parts = new Map();
  for (const part of hash.replace(/^#/, "").split("&")) {
    const equals = part.indexOf("=");
    if (equals > 0) parts.set(part.slice(0, equals), part.slice(equals + 1));
  }
  if (!parts.has("wing")) return null;
  const values = parts.get("wing").split(",").map(decoded);
  return wingOfValues(values, problems, decoded(parts.get("balance") ?? ""));
}

// The panel count as the page's list has it ("+03" is the option "3"), or 1 and a problem.
function panelCount(text, problems) {
  if (/^\+?0*[1-9]$/.test(text ?? "")) return Number(text);
  problems.push(`the number of panels must be 1 to ${kMaxPanels}, not ${text ?? "nothing"}`);
  return 1;
}

// A wing from its values in order, the panel count first.
function wingOfValues([panels, ...values], problems, balance) {
  const count = panelCount(panels, problems);
  const stations = [];
  for (let i = 0; i <= count; i++) stations.push(values.slice(3 * i, 3 * i + 3));
  const rest = values.slice(3 * (count + 1));
  if (rest.length > 0) {
    problems.push(`${rest.length} more values after the last station, set aside`);
  }
  return { panels: String(count), stations, balance };
}

// Writes to the page only what changed: a keystroke's update costs what it changes.
function say(lines) {
  const said = [...messageView.children].map((line) => line.textContent);
  if (said.length === lines.length && said.every((line, i) => line === lines[i])) return;
  messageView.replaceChildren(...lines.map((line) => {
    const item = document.createElement("span");
    item.textContent = line;
    return item;
  }));
}

function markField(field, bad) {
  if (field.hasAttribute("aria-invalid") === bad) return;
  if (bad) {
    field.setAttribute("aria-invalid", "true");
    field.setAttribute("aria-describedby", "message");
  } else {
    field.removeAttribute("aria-invalid");
    field.removeAttribute("aria-describedby");
  }
}

// Marks these fields as bad and every other as good.
function markFields(bad) {
  for (const { fields } of stationFields) {
    for (const field of fields) markField(field, bad.includes(field));
  }
  markField(panelsField, bad.includes(panelsField));
  markField(balanceField, bad.includes(balanceField));
}

// The program's messages on standard error, one a line, without the "planform: " each
// begins with (the usage hint after a usage error, which is no message, is left out).
function messagesOf(errors) {
  return errors.split("\n")
    .filter((line) => line.startsWith("planform: "))
    .map((line) => line.slice("planform: ".length));
}

// The same for a run on the wing typed: without the line of the wing's text they are about
// (a line of a text the page builds from its fields and does not show).
const runMessagesOf = (errors) =>
  messagesOf(errors).map((line) => line.replace(/^line \d+: /, ""));

// The wing-file reader's kinds of refusal that are about the panel-count line (RefusalKind
// in input/wing_file_refusal.hpp).
const kPanelCountRefusals = [1, 2, 8];

// The field a refusal of the wing's text is about, from its record, or null.
function fieldOf(refusal) {
  if (refusal.what !== "wing") return null;
  if (refusal.station === 0) return kPanelCountRefusals.includes(refusal.kind) ? panelsField : null;
  return stationFields[refusal.station - 1]?.fields[refusal.field] ?? null;
}

let calculator = null;
let lastRun = null;  // the last run that gave a report, for the buttons

// Nothing is shown until the wing is valid: the old numbers would be taken for the new.
function wait(lines, fields) {
  markFields(fields);
  say(lines);
  reportView.textContent = "";
  drawingView.replaceChildren();
  document.body.classList.add("waiting");
  lastRun = null;
  for (const button of actions) button.disabled = true;
}

// Makes the shown tree the same as the new one, changing only what differs: most of the
// drawing stays as it was from one keystroke to the next, and what is left alone is neither
// laid out nor shaped again, which halves the cost of an update.
function patch(shown, fresh) {
  if (shown.nodeType !== fresh.nodeType || shown.nodeName !== fresh.nodeName ||
      shown.childNodes.length !== fresh.childNodes.length) {
    shown.replaceWith(fresh);
    return;
  }
  // One call into the browser tells most of the drawing unchanged.
  if (shown.isEqualNode(fresh)) return;
  if (shown.nodeType !== Node.ELEMENT_NODE) {
    shown.nodeValue = fresh.nodeValue;
    return;
  }
  const had = shown.attributes;
  for (let i = had.length - 1; i >= 0; i--) {
    if (!fresh.hasAttribute(had[i].name)) shown.removeAttribute(had[i].name);
  }
  const has = fresh.attributes;
  for (let i = 0; i < has.length; i++) {
    const { name, value } = has[i];
    if (shown.getAttribute(name) !== value) shown.setAttribute(name, value);
  }
  // Each pair is found before either is patched: a replaced child leaves fresh's list.
  let child = shown.firstChild;
  let next = fresh.firstChild;
  while (child !== null) {
    const [childAfter, nextAfter] = [child.nextSibling, next.nextSibling];
    patch(child, next);
    child = childAfter;
    next = nextAfter;
  }
}

// The program's SVG, read by the page's own parser (inline SVG in HTML, which the browser
// reads in a third of the time its XML parser takes), its XML declaration set aside.
const drawingParser = document.createElement("template");

function showDrawing(result, refusal) {
  if (result.drawing === "") {
    const note = document.createElement("p");
    note.textContent = refusal;
    drawingView.replaceChildren(note);
    return;
  }
  drawingParser.innerHTML = result.drawing;
  const fresh = drawingParser.content.querySelector("svg");
  const shown = drawingView.firstElementChild;
  if (shown?.nodeName === "svg") {
    patch(shown, fresh);
  } else {
    drawingView.replaceChildren(fresh);
  }
}

// The address follows the fields at most 150 ms behind them: while keys are typed it is
// written once in that time rather than at each key, since browsers limit replaceState
// (Chromium to a few hundred calls in ten seconds) and each cost a fifth of an update.
const kAddressDelay = 150;
let addressTimer = 0;

function writeAddress() {
  clearTimeout(addressTimer);
  addressTimer = 0;
  const address = addressOf(typedWing());
  if (location.hash !== address) history.replaceState(null, "", address);
}

function update() {
  if (addressTimer === 0) addressTimer = setTimeout(writeAddress, kAddressDelay);
  if (calculator === null) return;
  const wing = typedWing();

  stationFields.forEach(({ row }, station) => {
    const hidden = station >= wing.stations.length;
    if (row.hidden !== hidden) row.hidden = hidden;
  });

  const problems = [];
  const badFields = [];
  wing.stations.forEach((values, station) => {
    values.forEach((value, column) => {
      const text = trimmed(value);
      const kind = calculator.valueKind(text);
      if (kind === "number") return;
      const field = `the ${kColumnNames[column]} of station ${station + 1}`;
      if (text === "") {
        problems.push(`no value for ${field}`);
      } else if (kind === "too long") {
        problems.push(`${field} is too long for the page`);
      } else {
        problems.push(`${field}: ${kind}`);
      }
      badFields.push(stationFields[station].fields[column]);
    });
  });
  if (problems.length > 0) return wait(problems, badFields);

  const balance = trimmed(wing.balance);
  const result = calculator.run(wingText(wing), balance === "" ? null : balance);
  if (result.tooLong === "wing") return wait(["the wing is too long for the page"], []);
  if (result.tooLong === "balance") {
    return wait(["the balance percentage is too long"], [balanceField]);
  }
  const messages = runMessagesOf(result.errors);
  const { refusal } = result;
  // The balance percentage is the one option the page gives the program.
  if (refusal.what === "option") return wait(messages.slice(0, 1), [balanceField]);
  if (result.report === "") {
    const field = fieldOf(refusal);
    return wait(messages.slice(0, 1), field ? [field] : []);
  }

  // Beside the report: the warnings about what looks typed wrong, and why the wing could not
  // be drawn, if it could not (the run's last message, after the warnings).
  const drawingRefusal = refusal.what === "drawing" ? messages.pop() : "";
  markFields([]);
  say(messages);
  document.body.classList.remove("waiting");
  if (reportView.textContent !== result.report) reportView.textContent = result.report;
  showDrawing(result, drawingRefusal);
  lastRun = { wing, result };
  actions[0].disabled = false;
  actions[1].disabled = result.drawing === "";
  actions[2].disabled = false;
}

function restore(wing, problems) {
  showWing(wing);
  update();
  if (problems.length === 0) return;
  say([...problems, ...[...messageView.children].map((line) => line.textContent)]);
}

function download(data, name, type) {
  const url = URL.createObjectURL(new Blob([data], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

async function copyReport() {
  const text = reportView.textContent;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Without the clipboard interface (an older browser, a page not in focus): a copy as the
    // keyboard makes one, its text set to the report's exact bytes, last line end included.
    const putReport = (event) => {
      event.clipboardData.setData("text/plain", text);
      event.preventDefault();
    };
    document.addEventListener("copy", putReport, { once: true });
    const copied = document.execCommand("copy");
    document.removeEventListener("copy", putReport);
    if (!copied) return say(["the report could not be copied: select it and copy it"]);
  }
  say(["The report is copied."]);
}

// The file is read by the program's own reader: the fields are filled with the stations of
// its first wing, or, where the program refuses the file, the page shows its message (with
// the line of the file it names) and no report, and marks the field it is about, as for a
// typo typed in a field. The fields are left as they were until one is changed.
async function openWingFile(file) {
  if (!file || calculator === null) return;
  const reading = calculator.readWingFile(new Uint8Array(await file.arrayBuffer()));
  if (reading.tooLong) return wait([`${file.name}: too long for the page`], []);
  if (reading.refusal) {
    const field = fieldOf(reading.refusal);
    return wait(messagesOf(reading.errors).map((line) => `${file.name}: ${line}`),
      field ? [field] : []);
  }
  const wing = {
    panels: String(reading.stations.length - 1),
    stations: reading.stations,
    balance: balanceField.value,
  };
  restore(wing, reading.more ? [`${file.name}: only the first wing of the file is shown`] : []);
}

panelsField.addEventListener("change", update);
$("wing").addEventListener("input", update);
$("wing").addEventListener("submit", (event) => event.preventDefault());
actions[0].addEventListener("click", copyReport);
actions[1].addEventListener("click", () => {
  if (lastRun) download(lastRun.result.drawingBytes, kDrawingName, "image/svg+xml");
});
actions[2].addEventListener("click", () => {
  if (lastRun) download(wingText(lastRun.wing), kWingFileName, "text/plain");
});
$("open-wing").addEventListener("click", () => $("wing-file").click());
$("wing-file").addEventListener("change", (event) => {
  openWingFile(event.target.files[0]);
  event.target.value = "";
});
document.addEventListener("dragover", (event) => {
  event.preventDefault();
  event.dataTransfer.dropEffect = "copy";
});
document.addEventListener("drop", (event) => {
  event.preventDefault();
  openWingFile(event.dataTransfer.files[0]);
});
// Whatever is typed in the last moment before the page goes is in its address.
window.addEventListener("pagehide", writeAddress);
window.addEventListener("hashchange", () => {
  const problems = [];
  const wing = wingOfAddress(location.hash, problems);
  if (wing) restore(wing, problems);
});

{
  const problems = [];
  showWing(wingOfAddress(location.hash, problems) ?? kFirstWing);
  calculatorLoading.then(
    (loaded) => {
      calculator = loaded;
      restore(typedWing(), problems);
      performance.mark("planform-first-results");
    },
    (error) => say([`The calculator could not be started: ${error.message}`]));
}
