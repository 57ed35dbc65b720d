"use strict";

// The page around the calculator: the wing's fields and its tail's, the report, the panel
// table and the drawing as the program writes them, the address that holds the wing, and the
// files and buttons.

// As many panels as a wing file holds: an outline followed station by station.
const kMaxPanels = 99;
// The program's white space between numbers; a field's own is dropped at its ends only.
const kEdgeWhiteSpace = /^[ \t\n\v\f\r]+|[ \t\n\v\f\r]+$/g;
const kDrawingName = "planform.svg";
const kWingFileName = "wing.txt";
const kAvlFileName = "wing.avl";
// Where the page starts without a wing in its address: the one-panel wing of the README.
const kFirstWing = {
  panels: "1", stations: [["0", "0", "2"], ["5", "1", "2"]], balance: "",
  tail: null, margin: "", efficiency: "", units: "", designLift: "",
};
// The units a length may be labelled in: a label only, the numbers are the program's.
const kUnits = ["", "mm", "cm", "m", "in"];

const $ = (id) => document.getElementById(id);
const panelsField = $("panels");
const balanceField = $("balance");
const marginField = $("margin");
const efficiencyField = $("efficiency");
const designLiftField = $("design-lift");
const unitsField = $("units");
const frameField = $("frame");
const bothHalvesField = $("both-halves");
const tailPanelsField = $("tail-panels");
const tailHeightField = $("tail-height");
const tailPart = $("tail-part");
const addTailButton = $("add-tail");
const reportView = $("report");
const drawingView = $("drawing");
const messageView = $("message");
const tipNote = $("tip-note");
const panelRows = $("panel-table").tBodies[0];
// The lists of panel counts hold 1 to 9 as written; the rest to kMaxPanels are added here.
for (const list of [panelsField, tailPanelsField]) {
  for (let count = list.options.length + 1; count <= kMaxPanels; count++) {
    list.append(new Option(String(count)));
  }
}
// The tail's panel table, under its heading, shown where the run has a tail.
const tailPanels = $("tail-panel-box");
const tailPanelRows = $("tail-panel-table").tBodies[0];
// The panel table's heads, as the module names them (see showPanelHeads), for the stacked cells.
let panelHeads = [];
const actions = ["copy-report", "download-drawing", "download-wing", "download-avl"].map($);
const undoButton = $("undo");
const redoButton = $("redo");
// The page's names for a station's three values: its table's column heads.
const kColumnNames = [...$("stations").tHead.rows[0].cells].slice(1, 4)
  .map((cell) => cell.textContent);
for (const table of [$("stations"), $("tail-stations")]) {
  for (const cell of [...table.tHead.rows[0].cells].slice(1, 4)) {
    const unit = document.createElement("span");
    unit.className = "length-unit";
    cell.append(unit);
  }
}

// The place for what is wrong with a field's value, with an id for its aria-describedby.
function fieldError(field) {
  const error = document.createElement("span");
  error.className = "field-error";
  error.id = `${field.id}-error`;
  error.hidden = true;
  return error;
}

// One row of three fields per station, made once, in the table of the wing's stations or its
// tail's; rows past the panel count are hidden, so that fewer panels and then more again
// gives back what was typed. The tail's ids and names begin with "tail".
function stationRows(table, sectionTable, tail) {
  const rows = [];
  const id = (name) => (tail ? `tail-${name}` : name);
  const named = (station) => (tail ? `tail station ${station}` : `station ${station}`);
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
      input.id = id(`station-${station}-${column}`);
      const label = document.createElement("label");
      label.htmlFor = input.id;
      label.className = "visually-hidden";
      label.textContent = `${quantity} of ${named(station)}`;
      cell.append(label, input);
      row.append(cell);
      return input;
    });
    // The section's twist and airfoil, words of the station's line after its three values,
    // in a table of their own under the stations', a row per station, shown with its station.
    const sectionRow = document.createElement("tr");
    const sectionName = document.createElement("th");
    sectionName.scope = "row";
    sectionName.textContent = String(station);
    sectionRow.append(sectionName);
    for (const [column, quantity, mode] of [[3, "twist", "decimal"], [4, "airfoil", "text"]]) {
      const cell = document.createElement("td");
      const input = document.createElement("input");
      input.type = "text";
      input.inputMode = mode;
      input.spellcheck = false;
      input.placeholder = column === 3 ? "0" : "flat";
      input.className = "section";
      input.id = id(`station-${station}-${column}`);
      input.setAttribute("aria-describedby", "sections-note");
      const label = document.createElement("label");
      label.htmlFor = input.id;
      label.className = "visually-hidden";
      label.textContent = `the ${quantity} of ${named(station)}`;
      cell.append(label, input);
      sectionRow.append(cell);
      fields.push(input);
    }
    sectionTable.tBodies[0].append(sectionRow);
    // A station put in after this one, or this one taken out; the panel count follows.
    const cell = document.createElement("td");
    cell.className = "row-actions";
    const insert = document.createElement("button");
    insert.type = "button";
    insert.textContent = "+";
    insert.id = id(`insert-after-${station}`);
    insert.setAttribute("aria-label", `Insert a station after ${named(station)}`);
    insert.title = `Insert a station after ${named(station)}`;
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "\u2212";
    remove.id = id(`remove-${station}`);
    remove.setAttribute("aria-label", `Remove ${named(station)}`);
    remove.title = `Remove ${named(station)}`;
    cell.append(insert, remove);
    row.append(cell);
    // What is wrong with a value, directly under its row, a line per field.
    const errorRow = document.createElement("tr");
    errorRow.className = "error-row";
    errorRow.hidden = true;
    const errorCell = document.createElement("td");
    errorCell.colSpan = 5;
    for (const field of fields) errorCell.append(fieldError(field));
    errorRow.append(errorCell);
    table.tBodies[0].append(row, errorRow);
    rows.push({ row, errorRow, sectionRow, fields, insert, remove });
  }
  return rows;
}
const stationFields = stationRows($("stations"), $("sections"), false);
const tailFields = stationRows($("tail-stations"), $("tail-sections"), true);

// The model on the bench: its parts, or the scales it stands on, and the places ballast may
// go, each a table of rows made as they are added (a row put in after any, or taken out),
// with a message row under each as a station has.
const kMaxMassRows = 50;
const kMassTables = {
  parts: { one: "part", columns: ["name", "mass", "X", "Y"], numeric: [false, true, true, true],
    required: [false, true, true, false] },
  scales: { one: "scale", columns: ["X", "reading"], numeric: [true, true],
    required: [true, true] },
  places: { one: "place", columns: ["name", "X"], numeric: [false, true],
    required: [false, true] },
};
const weighedField = $("weighed");
const massUnitField = $("mass-unit");
const benchPart = $("bench-part");
const massRows = { parts: [], scales: [], places: [] };

// The rows of a table of masses rebuilt for these values, a row each.
function showMassRows(kind, values) {
  const { one, columns, numeric } = kMassTables[kind];
  const body = $(kind).tBodies[0];
  const rows = values.slice(0, kMaxMassRows).map((rowValues, index) => {
    const number = index + 1;
    const row = document.createElement("tr");
    const fields = columns.map((quantity, column) => {
      const cell = document.createElement("td");
      const input = document.createElement("input");
      input.type = "text";
      if (numeric[column]) input.inputMode = "decimal";
      input.spellcheck = false;
      input.id = `${kind}-${number}-${column}`;
      input.value = rowValues[column] ?? "";
      const label = document.createElement("label");
      label.htmlFor = input.id;
      label.className = "visually-hidden";
      label.textContent = `${quantity} of ${one} ${number}`;
      cell.append(label, input);
      row.append(cell);
      return input;
    });
    const cell = document.createElement("td");
    cell.className = "row-actions";
    const insert = document.createElement("button");
    insert.type = "button";
    insert.textContent = "+";
    insert.id = `insert-${kind}-after-${number}`;
    insert.setAttribute("aria-label", `Insert a ${one} after ${one} ${number}`);
    insert.title = insert.getAttribute("aria-label");
    insert.disabled = values.length >= kMaxMassRows;
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "\u2212";
    remove.id = `remove-${kind}-${number}`;
    remove.setAttribute("aria-label", `Remove ${one} ${number}`);
    remove.title = remove.getAttribute("aria-label");
    cell.append(insert, remove);
    row.append(cell);
    const errorRow = document.createElement("tr");
    errorRow.className = "error-row";
    errorRow.hidden = true;
    const errorCell = document.createElement("td");
    errorCell.colSpan = columns.length + 1;
    for (const field of fields) {
      const error = fieldError(field);
      errorCell.append(error);
      errorOf.set(field, error);
      kDescribedBy.set(field, "");
    }
    errorRow.append(errorCell);
    insert.addEventListener("click", () => reshapeMasses(kind, (all) =>
      all.splice(index + 1, 0, columns.map(() => "")), index + 1));
    remove.addEventListener("click", () => reshapeMasses(kind, (all) => all.splice(index, 1),
      Math.min(index, values.length - 2)));
    return { row, errorRow, fields };
  });
  for (const old of massRows[kind]) {
    for (const field of old.fields) {
      errorOf.delete(field);
      kDescribedBy.delete(field);
    }
  }
  massRows[kind] = rows;
  body.replaceChildren(...rows.flatMap(({ row, errorRow }) => [row, errorRow]));
  $(`add-${kind}`).hidden = rows.length > 0;
}

const massValuesOf = (kind) => massRows[kind].map(({ fields }) => fields.map((f) => f.value));

// A row put in or taken out; the focus goes to the row at focus, or to the table's button.
function reshapeMasses(kind, change, focus) {
  const values = massValuesOf(kind);
  change(values);
  showMassRows(kind, values);
  keptLines = [];
  changed();
  const row = massRows[kind][Math.max(focus, 0)];
  (row ? row.fields[0] : $(`add-${kind}`)).focus();
}

function showBench() {
  const weighed = weighedField.value;
  benchPart.hidden = weighed === "";
  $("parts-part").hidden = weighed !== "parts";
  $("scales-part").hidden = weighed !== "scales";
}

// The text of a file of masses of the rows typed whole, the unit's line first where one is
// typed; and for each line of it (from 1) the row it holds, for a refusal to mark. A row not
// yet whole is left out and named to type; none whole, no text.
function massesOf(bench) {
  if (bench.weighed === "") return { text: null, lines: [], toType: [] };
  const rows = bench.weighed === "parts" ? bench.parts : bench.scales;
  const { required } = kMassTables[bench.weighed];
  const lines = [null];
  const texts = [];
  const unit = trimmed(bench.unit);
  if (unit !== "") {
    texts.push(`unit ${unit}`);
    lines.push({ unit: true });
  }
  const toType = [];
  rows.forEach((values, index) => {
    const words = values.map(trimmed);
    if (words.some((word, column) => required[column] && word === "")) {
      toType.push(index + 1);
      return;
    }
    if (bench.weighed === "parts") {
      // A name between quotes, which it cannot hold itself: a file's name of several words.
      const name = words[0].replace(/"/g, "'");
      texts.push(`"${name}" ${words[1]} ${words[2]}${words[3] === "" ? "" : ` ${words[3]}`}`);
    } else {
      texts.push(`scale ${words[0]} ${words[1]}`);
    }
    lines.push({ kind: bench.weighed, index });
  });
  const text = lines.length > (unit === "" ? 1 : 2) ? `${texts.join("\n")}\n` : null;
  return { text, lines, toType };
}

// The places whole, in order, and --ballast-at's word of their X; a place's X that is no
// number is marked, and a place not yet whole named to type.
function placesOf(bench) {
  const whole = [];
  const marks = [];
  const toType = [];
  bench.places.forEach(([name, x], index) => {
    const text = trimmed(x);
    if (text === "") {
      if (trimmed(name) !== "") toType.push(index + 1);
      return;
    }
    if (calculator.valueKind(text) !== "number") {
      marks.push([massRows.places[index].fields[1],
        `not a number for the X of place ${index + 1}: ${text}`]);
      return;
    }
    whole.push({ name: trimmed(name).replace(/^the /i, ""), x: text });
  });
  return { whole, marks, toType, word: whole.map(({ x }) => x).join(",") };
}

function stationCount() {
  return Number(panelsField.value) + 1;
}
const tailStationCount = () => Number(tailPanelsField.value) + 1;
const tailShown = () => !tailPart.hidden;

const trimmed = (text) => text.replace(kEdgeWhiteSpace, "");

const valuesOf = (rows, count) => rows.slice(0, count)
  .map(({ fields }) => fields.map((field) => field.value));

// The wing as typed: the panel count, each station's three texts, the balance; the tail
// (its panel count and stations the same way, and its height above the wing's plane, or null
// without one), the static margin, and the tail's efficiency (empty without a tail).
function typedWing() {
  const tail = tailShown();
  return {
    panels: panelsField.value,
    stations: valuesOf(stationFields, stationCount()),
    balance: balanceField.value,
    tail: tail ? {
      panels: tailPanelsField.value,
      stations: valuesOf(tailFields, tailStationCount()),
      height: tailHeightField.value,
    } : null,
    margin: marginField.value,
    designLift: designLiftField.value,
    efficiency: tail ? efficiencyField.value : "",
    units: unitsField.value,
    frame: frameField.value,
    bothHalves: bothHalvesField.checked,
    bench: {
      weighed: weighedField.value,
      unit: massUnitField.value,
      parts: massValuesOf("parts"),
      scales: massValuesOf("scales"),
      places: massValuesOf("places"),
    },
  };
}

function showValues(rows, stations) {
  rows.forEach(({ fields }, station) => {
    fields.forEach((field, column) => {
      field.value = stations[station]?.[column] ?? "";
    });
  });
}

function showTail(shown) {
  if (tailPart.hidden === !shown) return;
  if (shown) showRows(tailFields, tailStationCount());
  tailPart.hidden = !shown;
  addTailButton.hidden = shown;
  addTailButton.setAttribute("aria-expanded", String(shown));
}

function showWing(wing) {
  panelsField.value = wing.panels;
  showValues(stationFields, wing.stations);
  balanceField.value = wing.balance;
  // A wing without a tail leaves what was typed of one, to come back when it is added again.
  if (wing.tail) {
    tailPanelsField.value = wing.tail.panels;
    showValues(tailFields, wing.tail.stations);
    tailHeightField.value = wing.tail.height ?? "";
    efficiencyField.value = wing.efficiency;
  }
  showTail(wing.tail !== null);
  marginField.value = wing.margin;
  designLiftField.value = wing.designLift ?? "";
  unitsField.value = wing.units ?? "";
  frameField.value = wing.frame ?? "";
  bothHalvesField.checked = wing.bothHalves ?? false;
  showUnits();
  // A wing from elsewhere (a file) without a bench leaves the bench as it stands.
  if (wing.bench) {
    weighedField.value = wing.bench.weighed;
    massUnitField.value = wing.bench.unit;
    for (const kind of Object.keys(kMassTables)) showMassRows(kind, wing.bench[kind]);
    showBench();
  }
}

// Every length and area on the page labelled in the units chosen.
function showUnits() {
  const unit = unitsField.value;
  for (const label of document.querySelectorAll(".length-unit")) {
    label.textContent = unit === "" ? "" : ` (${unit})`;
  }
  for (const label of document.querySelectorAll(".units-said")) {
    label.textContent = unit === "" ? "" : ` (lengths in ${unit}, areas in ${unit}\u00b2)`;
  }
}

// The wing's text for the program: the panel count on a line, then a line per station with
// its three values, which reads the same whether values are taken one after another or a
// line at a time; for a wing with a tail, then a line "tail", with the tail's height after
// the word where one is typed, and the tail's the same way.
function wingText(wing) {
  // A station's three values, then "twist T" and "airfoil A" where they are typed.
  const stationLine = ([y, le, te, twist = "", airfoil = ""]) => [
    [y, le, te].map(trimmed).join(" "),
    ...(trimmed(twist) === "" ? [] : [`twist ${trimmed(twist)}`]),
    ...(trimmed(airfoil) === "" ? [] : [`airfoil ${trimmed(airfoil)}`]),
  ].join(" ");
  const surface = ({ panels, stations }) => [panels, ...stations.map(stationLine)];
  const height = trimmed(wing.tail?.height ?? "");
  const tailLine = height === "" ? "tail" : `tail ${height}`;
  const lines = [...surface(wing), ...(wing.tail ? [tailLine, ...surface(wing.tail)] : [])];
  return lines.join("\n") + "\n";
}

// The address: #wing=panels,Y,XLE,XTE,... as typed, then &balance=P if there is one, the tail
// as &tail= in the same form as the wing and its height as &height=H, &margin=M and
// &efficiency=E if there are, &units=U and &frame=typed where chosen.
function addressOf(wing) {
  const surface = ({ panels, stations }) =>
    [panels, ...stations.flatMap((values) => values.slice(0, 3))].map(encodeURIComponent)
      .join(",");
  const word = (name, text) => (text === "" ? "" : `&${name}=${encodeURIComponent(text)}`);
  // The stations' twists and airfoils, one list each, only where one is typed: so that the
  // address of a wing without them is what it always was.
  const column = (name, stations, k) => {
    const texts = stations.map((values) => values[k] ?? "");
    return texts.every((text) => text === "") ? "" :
      `&${name}=${texts.map(encodeURIComponent).join(",")}`;
  };
  const sections = (prefix, stations) =>
    `${column(`${prefix}twist`, stations, 3)}${column(`${prefix}airfoil`, stations, 4)}`;
  return `#wing=${surface(wing)}${sections("", wing.stations)}` +
    `${word("balance", wing.balance)}${word("lift", wing.designLift ?? "")}` +
    `${wing.tail ? `&tail=${surface(wing.tail)}${sections("tail", wing.tail.stations)}` +
      `${word("height", wing.tail.height ?? "")}` : ""}` +
    `${word("margin", wing.margin)}` +
    `${word("efficiency", wing.efficiency)}${word("units", wing.units ?? "")}` +
    `${word("frame", wing.frame ?? "")}` +
    `${wing.bothHalves ? "&halves=both" : ""}${benchAddressOf(wing.bench)}`;
}

// The bench in the address, where the model is weighed: &weighed=parts or scales, its rows
// as &parts= (or &scales=) and &places=, fields with commas between and rows with semicolons,
// each as typed, and &massunit=U where there is one.
function benchAddressOf(bench) {
  if (!bench || bench.weighed === "") return "";
  const rows = (values) => values.map((row) => row.map(encodeURIComponent).join(",")).join(";");
  const kind = bench.weighed;
  return `&weighed=${kind}&${kind}=${rows(bench[kind])}&places=${rows(bench.places)}` +
    `${bench.unit === "" ? "" : `&massunit=${encodeURIComponent(bench.unit)}`}`;
}

// The bench a link holds, or an empty one; problems says what was set aside.
function benchOfAddress(parts, problems) {
  const bench = { weighed: "", unit: "", parts: [], scales: [], places: [] };
  const weighed = decoded(parts.get("weighed") ?? "");
  if (weighed === "") return bench;
  if (!(weighed in kMassTables) || weighed === "places") {
    problems.push(`the link's weighing is set aside: parts or scales, not ${weighed}`);
    return bench;
  }
  bench.weighed = weighed;
  bench.unit = decoded(parts.get("massunit") ?? "");
  for (const kind of [weighed, "places"]) {
    const text = parts.get(kind) ?? "";
    const width = kMassTables[kind].columns.length;
    bench[kind] = text === "" ? [] : text.split(";").slice(0, kMaxMassRows)
      .map((row) => Array.from({ length: width }, (_, i) => decoded(row.split(",")[i] ?? "")));
  }
  return bench;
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
  if (parts.get("wing") === "") {
    problems.push("the link holds no wing");
    return null;
  }
  const values = parts.get("wing").split(",").map(decoded);
  const wing = wingOfValues(values, problems, "");
  // Each station's twist and airfoil, from their lists where the address has them.
  const sectionsOf = (stations, prefix) => {
    for (const [k, name] of [[3, `${prefix}twist`], [4, `${prefix}airfoil`]]) {
      if (!parts.has(name)) continue;
      const texts = parts.get(name).split(",").map(decoded);
      stations.forEach((values, i) => {
        while (values.length < k) values.push("");
        values[k] = texts[i] ?? "";
      });
    }
  };
  sectionsOf(wing.stations, "");
  wing.balance = decoded(parts.get("balance") ?? "");
  wing.designLift = decoded(parts.get("lift") ?? "");
  wing.margin = decoded(parts.get("margin") ?? "");
  wing.tail = null;
  wing.efficiency = "";
  if (parts.get("tail") === "") {
    problems.push("the link holds no tail after its tail=");
  } else if (parts.has("tail")) {
    wing.tail = wingOfValues(parts.get("tail").split(",").map(decoded), problems, "tail ");
    sectionsOf(wing.tail.stations, "tail");
    wing.tail.height = decoded(parts.get("height") ?? "");
    wing.efficiency = decoded(parts.get("efficiency") ?? "");
  }
  wing.bench = benchOfAddress(parts, problems);
  const halves = decoded(parts.get("halves") ?? "");
  wing.bothHalves = halves === "both";
  if (halves !== "" && halves !== "both") {
    problems.push(`the link's halves are set aside: both or none, not ${halves}`);
  }
  const frame = decoded(parts.get("frame") ?? "");
  wing.frame = frame === "typed" ? "typed" : "";
  if (frame !== "" && frame !== "typed") {
    problems.push(`the link's frame is set aside: typed or none, not ${frame}`);
  }
  const units = decoded(parts.get("units") ?? "");
  wing.units = kUnits.includes(units) ? units : "";
  if (!kUnits.includes(units)) {
    problems.push(`the link's units are set aside: ${kUnits.slice(1).join(", ")} or none, ` +
      `not ${units}`);
  }
  if (!wing.tail && (parts.get("height") ?? "") !== "") {
    problems.push("the link's tail height is set aside: the link holds no tail, " +
      `${decoded(parts.get("height"))}`);
  }
  if (!wing.tail && (parts.get("efficiency") ?? "") !== "") {
    problems.push("the link's tail efficiency is set aside: the link holds no tail, " +
      `${decoded(parts.get("efficiency"))}`);
  }
  return wing;
}

// The panel count as the page's list has it ("+03" is the option "3"), or 1 and a problem;
// what is "" for the wing, "tail " for its tail.
function panelCount(text, problems, what) {
  if (/^\+?0*[1-9][0-9]?$/.test(text ?? "")) return Number(text);
  problems.push(`the link's number of ${what}panels must be 1 to ${kMaxPanels}, not ${text}; ` +
    "1 is shown");
  return 1;
}

const counted = (count, one, many) => `${count} ${count === 1 ? one : many}`;

// A wing (what "") or its tail (what "tail ") from its values in order, the panel count first.
function wingOfValues([panels, ...values], problems, what) {
  const count = panelCount(panels, problems, what);
  const stations = [];
  for (let i = 0; i <= count; i++) stations.push(values.slice(3 * i, 3 * i + 3));
  const rest = values.slice(3 * (count + 1));
  if (rest.length > 0) {
    problems.push(`the link holds ${counted(rest.length, "value", "values")} more than ` +
      `its ${counted(count + 1, `${what}station`, `${what}stations`)}, set aside: ` +
      `${rest.join(", ")}`);
  }
  return { panels: String(count), stations };
}

// A line of the message: what is wrong ("problem"), what is still to type ("calm"), a
// warning of the program's about what looks typed wrong, or a note.
const line = (text, kind = "problem") => ({ text, kind });

// Writes to the page only what changed: a keystroke's update costs what it changes.
function say(lines) {
  const said = [...messageView.children];
  if (said.length === lines.length &&
      said.every((item, i) => item.textContent === lines[i].text &&
        item.className === lines[i].kind)) return;
  messageView.replaceChildren(...lines.map(({ text, kind }) => {
    const item = document.createElement("span");
    item.className = kind;
    item.textContent = text;
    return item;
  }));
}

// The fields besides the stations' (whose messages stand in a row under theirs), each with
// a place for its message under it.
const kOtherFields = [panelsField, balanceField, marginField, tailPanelsField, efficiencyField,
  tailHeightField, massUnitField, designLiftField];
// The trapezoid's, which only fill the stations, marked when they are used.
const kTrapezoidFields = ["root-chord", "tip-chord", "half-span", "sweep"].map($);
const kEllipseFields = ["ellipse-root-chord", "ellipse-span", "ellipse-panels"].map($);
// Both outlines' fields, which fill the stations and stand outside the page's history.
const kOutlineFields = [...kTrapezoidFields, ...kEllipseFields];
for (const field of [...kOtherFields, ...kOutlineFields]) {
  field.parentElement.append(fieldError(field));
}
// What a field is described by when nothing is wrong with it: its note, if it has one.
const kDescribedBy = new Map(
  [...stationFields, ...tailFields].flatMap(({ fields }) => fields)
    .concat(kOtherFields, kOutlineFields)
    .map((field) => [field, field.getAttribute("aria-describedby") ?? ""]));
// Each field's place for its message.
const errorOf = new Map([...kDescribedBy.keys()].map((field) =>
  [field, $(`${field.id}-error`)]));

// Marks the field as bad, its message directly under it and in its description, or as good:
// the mark, the message and the description go together.
function markField(field, message) {
  const error = errorOf.get(field);
  // A field unmarked has its message hidden: nothing to do, the common case by far.
  if (message === null && error.hidden) return;
  if (error.textContent !== (message ?? "")) error.textContent = message ?? "";
  if (error.hidden !== (message === null)) error.hidden = message === null;
  const described = message === null ? kDescribedBy.get(field) :
    `${kDescribedBy.get(field)} ${error.id}`.trim();
  if ((field.getAttribute("aria-describedby") ?? "") !== described) {
    if (described === "") field.removeAttribute("aria-describedby");
    else field.setAttribute("aria-describedby", described);
  }
  if (field.hasAttribute("aria-invalid") === (message !== null)) return;
  if (message !== null) field.setAttribute("aria-invalid", "true");
  else field.removeAttribute("aria-invalid");
}

// Marks these fields as bad, each with its message (marks holds [field, message] pairs), and
// every other as good.
function markFields(marks) {
  const bad = new Map(marks);
  for (const rows of [stationFields, tailFields]) {
    for (const { fields, errorRow } of rows) {
      for (const field of fields) markField(field, bad.get(field) ?? null);
      const hidden = !fields.some((field) => bad.has(field));
      if (errorRow.hidden !== hidden) errorRow.hidden = hidden;
    }
  }
  for (const field of kOtherFields) markField(field, bad.get(field) ?? null);
  for (const rows of Object.values(massRows)) {
    for (const { fields, errorRow } of rows) {
      for (const field of fields) markField(field, bad.get(field) ?? null);
      const hidden = !fields.some((field) => bad.has(field));
      if (errorRow.hidden !== hidden) errorRow.hidden = hidden;
    }
  }
}

// The program's words about a value, with the value shown as it was typed: the program shows
// each byte outside printable ASCII as \xHH (a terminal could take them for commands), which
// a page has no need of, and a person typing a Unicode minus would not recognise.
function asTyped(message, typed) {
  const text = trimmed(typed);
  const shown = calculator.shownValue(text);
  if (shown === text) return message;
  const at = message.lastIndexOf(`: ${shown}`);
  if (at < 0) return message;
  return `${message.slice(0, at)}: ${text}${message.slice(at + 2 + shown.length)}`;
}

// The program's messages on standard error, one a line, without the "planform: " each
// begins with (the usage hint after a usage error, which is no message, is left out).
function messagesOf(errors) {
  const start = calculator.table.message_start;
  return errors.split("\n")
    .filter((text) => text.startsWith(start))
    .map((text) => text.slice(start.length));
}

// The same for a run on the wing typed: without the line of the wing's text they are about
// (a line of a text the page builds from its fields and does not show).
const runMessagesOf = (errors) => {
  const lineStart = new RegExp(`^${calculator.table.line_start}\\d+: `);
  return messagesOf(errors).map((text) => text.replace(lineStart, ""));
};

// The field a refusal of the wing's text is about, from its record, or null: the wing's or,
// for a station of the tail, the tail's.
function fieldOf(refusal) {
  if (refusal.what !== "wing") return null;
  const [count, rows] = refusal.tail ? [tailPanelsField, tailFields] : [panelsField, stationFields];
  if (refusal.station === 0) {
    // The tail line's refusals are its height's, the one value it holds.
    if (calculator.table.tail_line_refusals.includes(refusal.kind)) return tailHeightField;
    return calculator.table.panel_count_refusals.includes(refusal.kind) ? count : null;
  }
  return rows[refusal.station - 1]?.fields[refusal.field] ?? null;
}

// The field of a refused line of the masses: the unit's, or the value of its row the record
// names (the row's first for the line as a whole).
function massFieldOf(where, name) {
  if (!where) return null;
  if (where.unit) return massUnitField;
  const { fields } = massRows[where.kind][where.index] ?? {};
  if (!fields) return null;
  const columns = where.kind === "parts" ? { mass: 1, x: 2, y: 3 } : { x: 0, reading: 1 };
  return fields[columns[name] ?? 0];
}

// The field of an option refusal the page marks, by the module's name of the field.
const kOptionFields = {
  balance: balanceField, margin: marginField, efficiency: efficiencyField,
  "design-lift": designLiftField,
  get places() { return massRows.places[0]?.fields[1] ?? null; },
};
const optionFieldOf = (kind) =>
  kOptionFields[calculator.table.option_fields.find(([k]) => k === kind)?.[1]];

// "stations 3 to 10", "station 2", "stations 2, 5 and 7 to 9".
function stationsNamed(numbers) {
  const runs = [];
  for (const number of numbers) {
    const last = runs[runs.length - 1];
    if (last && last[1] === number - 1) last[1] = number;
    else runs.push([number, number]);
  }
  const words = runs.map(([from, to]) => (from === to ? `${from}` : `${from} to ${to}`));
  const list = words.length === 1 ? words[0] :
    `${words.slice(0, -1).join(", ")} and ${words[words.length - 1]}`;
  return `${numbers.length === 1 ? "station" : "stations"} ${list}`;
}

let calculator = null;
let lastRun = null;  // the last run that gave a report, for the buttons

// No report, table or drawing until the wing is valid and whole: the old numbers would be
// taken for the new. The box keeps its last figures, said to be the last, so that the answer
// does not blink out at each key.
function wait(lines, marks) {
  markFields(marks);
  say(lines);
  showFiguresStale(true);
  reportView.textContent = "";
  tipNote.hidden = true;
  panelRows.replaceChildren();
  tailPanelRows.replaceChildren();
  tailPanels.hidden = true;
  drawingView.replaceChildren();
  drawingView.setAttribute("aria-label", "No drawing until the wing is complete and valid");
  document.body.classList.add("waiting");
  lastRun = null;
  for (const button of actions) button.disabled = true;
}

// The panel table's heads as the program names its columns, each in the innermost element of
// its head (an abbreviation's, where the page explains one).
// The tail's table takes the same heads, a copy of the wing's.
function showPanelHeads(heads) {
  const wingHead = panelRows.closest("table").tHead;
  const cells = wingHead.rows[0].cells;
  heads.forEach((head, column) => {
    let text = cells[column];
    while (text.firstElementChild) text = text.firstElementChild;
    text.textContent = head;
  });
  panelHeads = [...cells].map((cell) => cell.textContent);
  tailPanelRows.closest("table").tHead.replaceWith(wingHead.cloneNode(true));
}

// The panel table's rows, a cell for each of the program's cells, the panel's number heading
// its row, in the wing's table or, given its rows, the tail's. Only the texts that changed are
// written: a keystroke changes one or two panels.
function showPanels(panels, rows = panelRows) {
  while (rows.rows.length > panels.length) rows.lastElementChild.remove();
  while (rows.rows.length < panels.length) {
    const row = document.createElement("tr");
    panels[0].forEach((_, column) => {
      const cell = document.createElement(column === 0 ? "th" : "td");
      if (column === 0) cell.scope = "row";
      // Its column's head, shown before it where the panels are stacked.
      cell.dataset.head = panelHeads[column];
      cell.append("");
      row.append(cell);
    });
    rows.append(row);
  }
  panels.forEach((cells, panel) => {
    const shown = rows.rows[panel].cells;
    cells.forEach((text, column) => {
      const textNode = shown[column].firstChild;
      if (textNode.nodeValue !== text) textNode.nodeValue = text;
    });
  });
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
  patchAttributes(shown, fresh);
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

function patchAttributes(shown, fresh) {
  const had = shown.attributes;
  for (let i = had.length - 1; i >= 0; i--) {
    if (!fresh.hasAttribute(had[i].name)) shown.removeAttribute(had[i].name);
  }
  const has = fresh.attributes;
  for (let i = 0; i < has.length; i++) {
    const { name, value } = has[i];
    if (shown.getAttribute(name) !== value) shown.setAttribute(name, value);
  }
}

// The program writes its SVG an element to a line: a whole element without elements inside
// it, a group's opening tag (the svg's own too) or its closing one. Where every line of the
// drawing shown is one of these, each opening line is the element at its place in the tree's
// order, and a keystroke, which changes a dozen lines of some 140, need read only those: the
// whole text read again and walked took a fifth of the keystroke at a slow processor.
const kWholeElementLine = /^<([a-zA-Z]+)(?: [^<>]*)?(?:\/>|>[^<]*<\/\1>)$/;
const kOpeningLine = /^<[a-zA-Z]+(?: [^<>]*[^<>/])?>$/;
const kClosingLine = /^<\/[a-zA-Z]+>$/;
// The drawing shown, a line to an entry: its element, or null for a line of none (the XML
// declaration, the comment before the svg, a closing tag); none where a line is none of the
// program's kinds.
let shownLineElements = null;
let shownLines = [];

function lineElementsOf(svg, lines) {
  const elements = [svg, ...svg.querySelectorAll("*")];
  const start = lines.findIndex((text) => text.startsWith("<svg"));
  if (start < 0) return null;
  let next = 0;
  const entries = [];
  for (const [i, text] of lines.entries()) {
    if (i < start || kClosingLine.test(text) || (text === "" && i === lines.length - 1)) {
      entries.push(null);
    } else if (kWholeElementLine.test(text) || kOpeningLine.test(text)) {
      entries.push(elements[next++] ?? null);
    } else {
      return null;
    }
  }
  return next === elements.length ? entries : null;
}

// Puts in the shown drawing the lines of the new text that differ, where each is of the same
// kind as the one it replaces; false where the text must be read whole.
function patchLines(lines) {
  if (shownLineElements === null || lines.length !== shownLines.length) return false;
  const whole = [];
  const opening = [];
  for (const [i, text] of lines.entries()) {
    const was = shownLines[i];
    if (text === was) continue;
    if (shownLineElements[i] === null) return false;
    if (kWholeElementLine.test(text) && kWholeElementLine.test(was)) whole.push(i);
    else if (kOpeningLine.test(text) && kOpeningLine.test(was)) opening.push(i);
    else return false;
  }
  if (whole.length > 0) {
    // Read inside an svg, as in the drawing, so that each is an SVG element.
    drawingParser.innerHTML = `<svg>${whole.map((i) => lines[i]).join("\n")}</svg>`;
    const fresh = [...drawingParser.content.firstElementChild.children];
    if (fresh.length !== whole.length) return false;
    whole.forEach((i, k) => {
      const shown = shownLineElements[i];
      if (shown.nodeName !== fresh[k].nodeName ||
          shown.childNodes.length !== fresh[k].childNodes.length) {
        shown.replaceWith(fresh[k]);
        shownLineElements[i] = fresh[k];
      } else {
        patch(shown, fresh[k]);
      }
    });
  }
  for (const i of opening) {
    // An opening tag's attributes only: what it holds are lines of their own.
    drawingParser.innerHTML = lines[i].startsWith("<svg") ? `${lines[i]}</svg>` :
      `<svg>${lines[i]}</svg>`;
    const fresh = lines[i].startsWith("<svg") ? drawingParser.content.firstElementChild :
      drawingParser.content.firstElementChild.firstElementChild;
    if (fresh?.nodeName !== shownLineElements[i].nodeName) return false;
    patchAttributes(shownLineElements[i], fresh);
  }
  return true;
}

// The program's SVG, read by the page's own parser (inline SVG in HTML, which the browser
// reads in a third of the time its XML parser takes), its XML declaration set aside.
const drawingParser = document.createElement("template");
let shownDrawingText = "";  // the text of the drawing shown, if one is

// The drawing's name says what it shows beyond the wing: the tail and the neutral point
// ("tail"), the neutral point of the wing alone ("neutral point"), or neither ("").
function showDrawing(drawing, refusal, warnings, panels, answers = "") {
  if (drawing === "") {
    const note = document.createElement("p");
    note.textContent = refusal;
    drawingView.replaceChildren(note);
    drawingView.setAttribute("aria-label", `No drawing: ${refusal}`);
    return;
  }
  const shown = drawingView.firstElementChild;
  // A value written otherwise ("380.0" for "380") draws the same bytes: nothing to do.
  if (shown?.nodeName !== "svg" || drawing !== shownDrawingText) {
    const lines = drawing.split("\n");
    if (shown?.nodeName !== "svg" || !patchLines(lines)) {
      drawingParser.innerHTML = drawing;
      const fresh = drawingParser.content.querySelector("svg");
      if (shown?.nodeName === "svg") {
        patch(shown, fresh);
      } else {
        drawingView.replaceChildren(fresh);
      }
      shownLineElements = lineElementsOf(drawingView.firstElementChild, lines);
    }
    shownLines = lines;
    shownDrawingText = drawing;
  }
  const marked = warnings === 0 ? "" :
    `, with ${counted(warnings, "thing", "things")} typed wrong marked in red`;
  const beyond = { tail: ", its tail and the neutral point", "neutral point": ", its neutral point",
    "": "" }[answers];
  const name = `Drawing of the wing to scale: ${counted(Number(panels), "panel", "panels")}, ` +
    `its mean aerodynamic chord and center${beyond}${marked}`;
  if (drawingView.getAttribute("aria-label") !== name) drawingView.setAttribute("aria-label", name);
}

// On paper the drawing is laid out as for a narrow screen, without the report's lines (the
// report is printed beside it): tall and narrow, it fills the height of a sheet across, where
// its smallest letters come out above 7 pt.
const kPrintWidth = 300;
let printing = false;

// The width in CSS pixels the module lays the shown drawing out for: its texts are 12 pixels
// or more at that width; 0 while the drawing has no width yet.
function drawingWidth() {
  if (printing) return kPrintWidth;
  if (laidOutWidth === null) laidOutWidth = measuredWidth();
  return laidOutWidth;
}
// Whole pixels down, less the drawing's border: never laid out wider than it is shown.
const measuredWidth = () => Math.max(0, Math.floor(drawingView.getBoundingClientRect().width) - 2);
// The drawing's width as last laid out, kept by its observer (see the end of this file): read
// at a keystroke, after the field's new text and before the page's own changes, it would lay
// the page out a second time, a tenth of the keystroke's cost.
let laidOutWidth = null;

// The address follows the fields at each change, so that a reload or a link copied at any
// moment holds every key typed. It is the user's: a link is left as it came, whatever the
// page made of it, until a field is changed. Browsers ignore history calls past a limit
// (Chromium some 200 in ten seconds): past kAddressBudget in that time, which only a key
// held down reaches, the address is written once the time allows, and when the page goes.
const kAddressWindow = 10_000;
const kAddressBudget = 150;
const addressWrites = [];  // when the address was written in the last kAddressWindow ms
let addressTimer = 0;
let addressFollows = false;

function writeAddress(leaving = false, address = addressOf(typedWing())) {
  if (!addressFollows || location.hash === address) return;
  const now = performance.now();
  while (addressWrites.length > 0 && addressWrites[0] <= now - kAddressWindow) {
    addressWrites.shift();
  }
  if (addressWrites.length >= kAddressBudget && !leaving) {
    if (addressTimer === 0) {
      addressTimer = setTimeout(() => {
        addressTimer = 0;
        writeAddress();
      }, addressWrites[0] + kAddressWindow - now);
    }
    return;
  }
  addressWrites.push(now);
  history.replaceState(null, "", address);
}

// Every change, undoable: the wing as it stood after it, its address byte for byte, and
// the lines kept above the page's own. Keys typed into one field without a pause are one
// change, as a text editor takes them.
const kTypingPause = 1000;
const undone = [];
const redone = [];
let standing = null;  // the state shown
let typing = { field: null, time: 0 };

function stateNow() {
  const wing = typedWing();
  const hash = addressFollows ? addressOf(wing) : location.hash;
  return { wing, hash, follows: addressFollows, kept: keptLines };
}

function record(field = null) {
  const time = performance.now();
  const sameTyping = field !== null && typing.field === field && time - typing.time < kTypingPause;
  typing = { field, time };
  if (!sameTyping && standing !== null) {
    undone.push(standing);
    redone.length = 0;
  }
  standing = stateNow();
  showHistoryButtons();
}

function showHistoryButtons() {
  if (undoButton.disabled !== (undone.length === 0)) undoButton.disabled = undone.length === 0;
  if (redoButton.disabled !== (redone.length === 0)) redoButton.disabled = redone.length === 0;
}

function goBack(from, to) {
  if (from.length === 0) return;
  to.push(standing);
  standing = from.pop();
  typing = { field: null, time: 0 };
  showWing(standing.wing);
  keptLines = standing.kept;
  addressFollows = standing.follows;
  const { pathname, search } = location;
  if (location.hash !== standing.hash) {
    history.replaceState(null, "", standing.hash || pathname + search);
  }
  showHistoryButtons();
  update();
}
const undo = () => goBack(undone, redone);
const redo = () => goBack(redone, undone);

// A change the user made: the address follows it.
function changed(field = null) {
  addressFollows = true;
  record(field);
  writeAddress(false, standing.hash);
  update();
}

// Lines kept above the page's own while the wing stays as it was shown: what was set aside
// of a link or a file.
let keptLines = [];

// The rows of a station table as many as the count, their buttons as the count allows.
function showRows(rows, count) {
  rows.forEach(({ row, sectionRow, insert, remove }, station) => {
    const hidden = station >= count;
    if (row.hidden !== hidden) row.hidden = hidden;
    if (sectionRow.hidden !== hidden) sectionRow.hidden = hidden;
    insert.disabled = count > kMaxPanels;
    remove.disabled = count <= 2;
  });
}

// The figures a builder marks on the wing, from the program's own --json record of the run:
// each shown where the run computed it, a length in the units chosen.
const figureViews = Object.fromEntries(
  ["mac", "balance", "neutral", "margin", "for-margin", "forward", "aft", "cg-now", "ballast",
    "zero-lift", "trim", "washout", "tail-incidence"]
    .map((name) =>
    [name, $(`figure-${name}`)]));
const figuresNote = $("figures-note");
const figuresSaid = $("figures-said");
let figuresToSay = "";
let sayTimer = 0;
// The figures are said once typing has paused this long, not at each key.
const kSayDelay = 900;

function showFigure(name, text, term = null) {
  const view = figureViews[name];
  const hidden = text === null;
  if (view.hidden !== hidden) view.hidden = hidden;
  if (hidden) return;
  const [shownTerm, value] = view.children;
  if (term !== null && shownTerm.textContent !== term) shownTerm.textContent = term;
  if (value.textContent !== text) value.textContent = text;
}

// With a tail added but not yet whole, the neutral point is the wing's alone, and the box says
// so. Where no margin is typed, the limits are the usual range's, and the box says so too; a
// balance point outside the range is said to be, beside its margin, as on the drawing. A
// wing typed tip first has its X measured from the tip, and the box says that beside the
// balance, unless every X is as typed. A quick run's neutral point (quick) is named with its
// lattice's density, until the refined run replaces it.
const balanceFrom = $("balance-from");
function showFigures(results, units, tailPending, tipFirst, usualRange, inRange, places = [],
  quick = false) {
  const known = (value) => value !== undefined && value !== null;
  const length = (value) => `${value}${units === "" ? "" : ` ${units}`}`;
  // A chord the run could not measure (no area, or one beyond the single range) is JSON's
  // null; the report beside the box prints it as inf or nan.
  showFigure("mac", known(results.mean_aero_chord) ? length(results.mean_aero_chord) :
    "not a finite number");
  showFigure("balance", known(results.balance_x) ?
    `X ${length(results.balance_x)}, ${results.balance_percent} % MAC` : null);
  // As typed (the frame the select chooses), X is from the stations' own origin, not the tip.
  const fromTip = tipFirst && frameField.value !== "typed";
  if (balanceFrom.hidden !== !fromTip) balanceFrom.hidden = !fromTip;
  showFigure("neutral", known(results.neutral_point) ?
    `X ${length(results.neutral_point)}, ${results.neutral_point_percent} % MAC` : null,
  `Neutral point${tailPending ? ", wing alone" : ""}${quick ?
    `, ${results.lattice_chordwise} × ${results.lattice_spanwise} for now` :
    ""}`);
  const margin = results.static_margin_at_balance;
  const side = { ahead: ", ahead of the range", behind: ", behind the range" }[inRange] ?? "";
  showFigure("margin",
    known(margin) ? `${margin} % MAC${margin < 0 ? ", unstable" : ""}${side}` : null);
  const unstable = known(margin) && margin < 0;
  if (figureViews.margin.classList.contains("unstable") !== unstable) {
    figureViews.margin.classList.toggle("unstable", unstable);
  }
  showFigure("for-margin", known(results.static_margin_x) ?
    `X ${length(results.static_margin_x)}` : null,
  `Balance for ${results.static_margin_asked} %`);
  // Two margins (-m P1,P2): the balance points that bound the range, the larger margin's
  // forward.
  const usual = usualRange ? "usual " : "";
  showFigure("forward", known(results.static_margin_forward_x) ?
    `X ${length(results.static_margin_forward_x)}` : null,
  `Forward limit, ${usual}${results.static_margin_forward} %`);
  showFigure("aft", known(results.static_margin_aft_x) ?
    `X ${length(results.static_margin_aft_x)}` : null,
  `Aft limit, ${usual}${results.static_margin_aft} %`);
  showFigure("cg-now", cgNowOf(results, length, usualRange));
  showFigure("ballast", ballastOf(results, places, length));
  // Camber, twist and trim, where the run has them: a figure that is none (null) says so.
  const has = (key) => Object.hasOwn(results, key);
  const withTail = has("tail_stations");
  const degrees = (value) => (known(value) ? `${value}\u00b0` : "none");
  showFigure("zero-lift", has("zero_lift_angle") ? degrees(results.zero_lift_angle) : null);
  showFigure("trim", has("trim_angle") ? (known(results.trim_angle) ?
    `${degrees(results.trim_angle)}, CL ${results.trim_lift}` : "none: see the report") : null);
  showFigure("washout", has("washout_for_trim") && !withTail ?
    degrees(results.washout_for_trim) : null, `Washout for CL ${results.design_lift}`);
  showFigure("tail-incidence", has("tail_incidence_for_trim") && withTail ?
    (known(results.tail_incidence_for_trim) ? `${degrees(results.tail_incidence_for_trim)}, ` +
      `decalage ${degrees(results.decalage)}` : "none") : null,
  `Tail incidence for CL ${results.design_lift}`);
  showFiguresStale(false);
  // One sentence of them, said once typing pauses; never emptied between reports.
  figuresToSay = Object.values(figureViews).filter((view) => !view.hidden)
    .map((view) => {
      const [term, ...values] = [...view.children].filter((part) => !part.hidden)
        .map((part) => part.textContent.replace(/\s+/g, " "));
      return `${term}: ${values.join(", ")}`;
    })
    .join("; ");
  clearTimeout(sayTimer);
  sayTimer = setTimeout(() => {
    if (figuresSaid.textContent !== figuresToSay) figuresSaid.textContent = figuresToSay;
  }, kSayDelay);
}

// The centre of gravity now, where the model is weighed: its X and percentage of the mean
// aerodynamic chord, and how far it is from the target (the range, with two margins typed;
// the usual range the box shows where none is typed is not the ballast's target, the balance
// point is).
function cgNowOf(results, length, usualRange) {
  if (results.cg_x === undefined) return null;
  const x = results.cg_x === null ? "not a finite number" : `X ${length(results.cg_x)}`;
  const parts = [x, `${results.cg_percent} % MAC`];
  const off = results.cg_off;
  if (off !== undefined && off !== null) {
    const range = results.static_margin_forward_x !== undefined && !usualRange;
    if (off === 0) {
      parts.push(range ? "inside the range" : "at the target");
    } else {
      const edge = !range ? "the target" : off > 0 ? "the aft limit" : "the forward limit";
      parts.push(`${length(Math.abs(off))} ${off > 0 ? "behind" : "ahead of"} ${edge}`);
    }
  }
  if (results.cg_static_margin !== undefined && results.cg_static_margin < 0) {
    parts.push("unstable");
  }
  return parts.join(", ");
}

// The ballast at each place offered, the least first, in the unit of the masses: "add 23 g
// at the nose", a place named by its name or its X; none needed, or none that serves, said.
function ballastOf(results, places, length) {
  const ballast = results.ballast ?? [];
  if (ballast.length === 0) return null;
  const unit = results.mass_unit ? ` ${results.mass_unit}` : "";
  const serving = ballast.map((place, i) => ({ ...place, name: places[i]?.name ?? "" }))
    .filter(({ mass }) => mass !== null)
    .sort((a, b) => a.mass - b.mass);
  if (serving.length === 0) return "no place offered can bring it to the target";
  if (serving[0].mass === 0) return "none needed";
  return serving.map(({ mass, name, x }) =>
    `add ${mass}${unit} at ${name === "" ? `X ${length(x)}` : `the ${name}`}`).join("; or ");
}

// Where the box stays at the top of the screen, a field scrolled into view (by focus or
// by the keyboard) stops below it rather than under it.
const answerView = $("answer");
const twoColumns = matchMedia("(min-width: 65rem)");
const keepFieldsClear = () => {
  const padding = twoColumns.matches ? "" : `${answerView.offsetHeight + 8}px`;
  if (document.documentElement.style.scrollPaddingTop !== padding) {
    document.documentElement.style.scrollPaddingTop = padding;
  }
};
new ResizeObserver(keepFieldsClear).observe(answerView);
twoColumns.addEventListener("change", keepFieldsClear);

// While the wing typed is incomplete or refused, the last figures stay, said to be the last;
// before the first, the box says when they come.
const kStaleNote = figuresNote.textContent;
function showFiguresStale(stale) {
  const had = figureViews.mac.querySelector("dd").textContent !== "";
  const note = !stale ? "" : had ? kStaleNote : "The figures show once the wing is complete.";
  if (figuresNote.textContent !== note) figuresNote.textContent = note;
  if (figuresNote.hidden !== (note === "")) figuresNote.hidden = note === "";
  answerView.classList.toggle("stale", stale && had);
  if (stale) clearTimeout(sayTimer);
}

// A keystroke solves the lattice at its starting density, 4 x 12, in a few milliseconds; once
// typing pauses for kRefineDelay the same wing is run again at the density the program
// chooses (tens of milliseconds with a tail), as the program's own default answers, and that
// replaces the box, the report and the drawing. The report names the density either way, and
// the box says while its neutral point is the quick one. A keystroke in the meantime runs
// afresh and puts the refined run off again; the run being synchronous, it is never for a
// wing that has changed since.
const kRefineDelay = 300;
let refineTimer = 0;  // the refined run waiting for the pause, 0 for none

// The refined run now, where one waits: before what is kept of the last run is copied,
// downloaded or printed.
function settle() {
  if (refineTimer !== 0) update(true);
}

function update(refined = false) {
  clearTimeout(refineTimer);
  refineTimer = 0;
  if (calculator === null) return;
  const wing = typedWing();
  showRows(stationFields, wing.stations.length);
  if (wing.tail) showRows(tailFields, wing.tail.stations.length);

  // Each value of the wing's stations, or of the tail's, on its own: what is wrong with each
  // (its message and field), and which stations are still to type.
  const look = (stations, rows, tail) => {
    const problems = [];
    const marks = [];
    const toType = [];
    stations.forEach((values, station) => {
      // The twist and airfoil are the program's to judge, when it reads the line.
      values.slice(0, 3).forEach((value, column) => {
        const text = trimmed(value);
        if (text === "") {
          if (!toType.includes(station + 1)) toType.push(station + 1);
          return;
        }
        const kind = calculator.valueKind(text);
        if (kind === "number") return;
        const field = `the ${kColumnNames[column]} of station ${station + 1}` +
          `${tail ? " of the tail" : ""}`;
        const problem = kind === "too long" ? `${field} is too long for the page` :
          asTyped(calculator.describeValue(text, station + 1, column, tail), text);
        problems.push(line(problem));
        marks.push([rows[station].fields[column], problem]);
      });
    });
    const lines = toType.length === 0 ? [] :
      [line(`Type the values of ${stationsNamed(toType)}${tail ? " of the tail" : ""}.`, "calm")];
    return { problems, marks, lines, whole: problems.length === 0 && toType.length === 0 };
  };
  const ofWing = look(wing.stations, stationFields, false);
  const ofTail = wing.tail ? look(wing.tail.stations, tailFields, true) : null;
  if (!ofWing.whole) {
    return wait([...keptLines, ...ofWing.problems, ...(ofTail?.problems ?? []), ...ofWing.lines,
      ...(ofTail?.lines ?? [])], [...ofWing.marks, ...(ofTail?.marks ?? [])]);
  }
  // A tail typed one field at a time leaves the wing's own report standing meanwhile.
  const withTail = ofTail !== null && ofTail.whole;
  const tailLines = ofTail && !ofTail.whole ? [...ofTail.problems, ...ofTail.lines] : [];

  const word = (text) => (trimmed(text) === "" ? null : trimmed(text));
  const width = drawingWidth();
  const runWing = withTail ? wing : { ...wing, tail: null, efficiency: "" };
  // The bench: the rows typed whole, the rest named to type; ballast only with a target.
  const masses = massesOf(wing.bench);
  const places = masses.text === null ? { whole: [], marks: [], toType: [], word: "" } :
    placesOf(wing.bench);
  const aimed = word(wing.balance) !== null || word(wing.margin) !== null;
  const benchLines = [];
  const { one } = kMassTables[wing.bench.weighed] ?? {};
  if (masses.toType.length > 0) {
    benchLines.push(line(`Type the ${wing.bench.weighed === "parts" ? "mass and X" : "X and reading"}` +
      ` of ${masses.toType.length === 1 ? one : `${one}s`} ${masses.toType.join(", ")}.`, "calm"));
  }
  if (places.toType.length > 0) {
    benchLines.push(line(`Type the X of ${places.toType.length === 1 ? "place" : "places"} ` +
      `${places.toType.join(", ")}.`, "calm"));
  }
  if (places.word !== "" && !aimed) {
    benchLines.push(line("The ballast needs a target: a balance point or a static margin.",
      "calm"));
  }
  const result = calculator.run(wingText(runWing), {
    balance: word(wing.balance),
    margin: word(wing.margin),
    efficiency: word(runWing.efficiency),
    trimLift: word(wing.designLift),
    // A flying wing's neutral point is the lattice's too, not its center at a quarter chord.
    neutralPoint: withTail || "where found",
    bothHalves: wing.bothHalves,
    unit: wing.units,
    frame: wing.frame,
    masses: masses.text,
    places: aimed && places.word !== "" ? places.word : null,
    quickLattice: !refined,
  }, true, width);
  if (result.tooLong === "wing") return wait([line("the wing is too long for the page")], []);
  if (result.tooLong === "masses") return wait([line("the masses are too long for the page")], []);
  const tooLong = {
    balance: ["the balance percentage is too long", balanceField],
    margin: ["the static margin is too long", marginField],
    efficiency: ["the tail efficiency is too long", efficiencyField],
    trimLift: ["the design lift coefficient is too long", designLiftField],
    places: ["the places for ballast are too long", kOptionFields.places],
  }[result.tooLong];
  if (tooLong) return wait([line(tooLong[0])], [[tooLong[1], tooLong[0]]]);
  const messages = runMessagesOf(result.errors);
  const { refusal } = result;
  // The options the page gives the program: the balance, the margin, the tail's efficiency.
  if (refusal.what === "option") {
    const field = optionFieldOf(refusal.kind) ?? balanceField;
    const said = asTyped(messages[0], field.value);
    return wait([line(said)], [[field, said]]);
  }
  // A refused line of the masses: its row's field, named by its row.
  if (refusal.what === "masses") {
    const where = masses.lines[refusal.line];
    const field = massFieldOf(where, calculator.table.mass_fields[refusal.field]);
    const said = where?.kind ? `${kMassTables[where.kind].one} ${where.index + 1}: ${messages[0]}` :
      messages[0];
    return wait([line(said)], field ? [[field, said]] : []);
  }
  // A refused value of the wing or its tail; or a wing refused after its reading (a canard,
  // whose record names no field).
  if (result.report === "") {
    const field = fieldOf(refusal);
    return wait([line(messages[0])], field ? [[field, messages[0]]] : []);
  }

  // Beside the report: the warnings about what looks typed wrong, and why the wing could not
  // be drawn, if it could not (the run's last message, after the warnings).
  const drawingRefusal = refusal.what === "drawing" ? messages.pop() : "";
  markFields([...(ofTail?.marks ?? []), ...places.marks]);
  say([...keptLines, ...messages.map((text) => line(text, "warning")), ...tailLines,
    ...places.marks.map(([, text]) => line(text)), ...benchLines]);
  document.body.classList.remove("waiting");
  if (reportView.textContent !== result.report) reportView.textContent = result.report;
  if (tipNote.hidden !== !result.tipFirst) tipNote.hidden = !result.tipFirst;
  showPanels(result.panels);
  showPanels(result.tailPanels, tailPanelRows);
  if (tailPanels.hidden !== (result.tailPanels.length === 0)) {
    tailPanels.hidden = result.tailPanels.length === 0;
  }
  const figures = calculator.results();
  // Only a run that solved the lattice has a density to refine.
  const quick = !refined && figures?.lattice_chordwise !== undefined;
  if (quick) refineTimer = setTimeout(() => update(true), kRefineDelay);
  const answers = withTail ? "tail" : figures?.neutral_point !== undefined ? "neutral point" : "";
  showDrawing(result.shownDrawing ?? result.drawing, drawingRefusal, messages.length,
    wing.panels, answers);
  showFigures(figures, wing.units, ofTail !== null && !withTail, result.tipFirst,
    trimmed(wing.margin) === "", result.balanceInRange, places.whole, quick);
  // A copy of the report is what the program prints: each wing's warnings right after its
  // report, each as it writes it ("planform: line 4: warning: ..."), the line that of the
  // wing file the page downloads. The drawing's refusal is the drawing's, not the report's.
  const printed = result.errors.split("\n")
    .filter((text) => text.startsWith(calculator.table.message_start));
  if (drawingRefusal !== "") printed.pop();
  const copied = result.report + printed.map((text) => `${text}\n`).join("");
  lastRun = { wing: runWing, result, copied };
  actions[0].disabled = false;
  actions[1].disabled = result.drawing === "";
  actions[2].disabled = false;
  actions[3].disabled = false;
}

// Shows a wing that came whole from elsewhere (a link, a file, the example), with what was
// set aside of it above the page's own lines until a field is changed.
function restore(wing, kept = []) {
  showWing(wing);
  keptLines = kept.map((text) => line(text, "note"));
  record();
  writeAddress(false, standing.hash);
  update();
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
  settle();
  if (!lastRun) return;
  const text = lastRun.copied;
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
    if (!copied) return say([line("the report could not be copied: select it and copy it")]);
  }
  say([line("The report is copied.", "note")]);
}

// The file is read by the program's own reader: the fields are filled with the stations of
// its first wing, or, where the program refuses the file, the page shows its message (with
// the line of the file it names) and leaves the fields, and their report, as they were.
async function openWingFile(file) {
  if (!file || calculator === null) return;
  const reading = calculator.readWingFile(new Uint8Array(await file.arrayBuffer()));
  if (reading.refusal) {
    keptLines = messagesOf(reading.errors).map((text) => line(`${file.name}: ${text}`));
    update();
    return;
  }
  addressFollows = true;
  const tail = reading.tail &&
    { panels: String(reading.tail.length - 1), stations: reading.tail, height: reading.tailHeight };
  restore({
    panels: String(reading.stations.length - 1),
    stations: reading.stations,
    balance: balanceField.value,
    tail,
    margin: marginField.value,
    designLift: designLiftField.value,
    efficiency: tail ? efficiencyField.value : "",
    units: unitsField.value,
    frame: frameField.value,
  }, reading.more ? [`${file.name}: only the first wing of the file is shown`] : []);
}

// A station put in or taken out of the wing's stations or, if tail, its tail's; the panel
// count follows.
function reshape(change, tail) {
  const wing = typedWing();
  const surface = tail ? wing.tail : wing;
  change(surface.stations);
  surface.panels = String(surface.stations.length - 1);
  showWing(wing);
  keptLines = [];
  changed();
}

// The stations of one trapezoidal panel from its root chord, tip chord, half-span and the
// sweep of its leading edge in degrees: the root's leading edge at the origin, the tip's
// swept back by the angle. Each value is the computed one rounded to the nearest single and
// written as the shortest text that reads back to it, by the program's own reader: what a
// person would type for it.
function fillTrapezoid() {
  const names = ["the root chord", "the tip chord", "the half-span", "the sweep"];
  const texts = kTrapezoidFields.map((field) => trimmed(field.value));
  const refused = texts.findIndex((text) => text === "" ||
    calculator.valueKind(text) !== "number" || !Number.isFinite(Number(text)));
  kTrapezoidFields.forEach((field, i) => markField(field, i === refused ?
    `${names[i]} of the trapezoid must be a number` : null));
  if (refused >= 0) return kTrapezoidFields[refused].focus();
  const [root, tip, halfSpan, sweep] = texts.map(Number);
  const tipLeadingEdge = halfSpan * Math.tan(sweep * Math.PI / 180);
  // Each single's exact value as a double's shortest text, which reads back to that single.
  const single = (value) => String(Math.fround(value));
  const text = `1\n0 0 ${single(root)}\n${single(halfSpan)} ${single(tipLeadingEdge)} ` +
    `${single(tipLeadingEdge + tip)}\n`;
  const reading = calculator.readWingFile(new TextEncoder().encode(text));
  if (reading.refusal) {
    say([...keptLines, ...messagesOf(reading.errors).map((said) =>
      line(`the trapezoid: ${said.replace(/^line \d+: /, "")}`))]);
    return;
  }
  const wing = typedWing();
  wing.panels = "1";
  wing.stations = reading.stations;
  showWing(wing);
  keptLines = [];
  changed();
}

// The stations of an elliptic outline from its root chord, its span (of the side typed) and
// its panels (12 where none are typed): station i at Y = span sin(90 degrees i / panels), so
// that the stations close in toward the tip, its chord c = root sqrt(1 - (Y / span)^2), its
// leading edge at root / 4 - c / 4, so that the quarter-chord line is straight. Each value
// is the computed one rounded to the nearest single, as for the trapezoid.
function fillEllipse() {
  const names = ["the root chord", "the span", "the panels"];
  const texts = kEllipseFields.map((field) => trimmed(field.value));
  if (texts[2] === "") texts[2] = "12";
  const refused = texts.findIndex((text, i) => i === 2 ?
    !/^\+?0*[1-9][0-9]?$/.test(text) :
    text === "" || calculator.valueKind(text) !== "number" || !Number.isFinite(Number(text)));
  kEllipseFields.forEach((field, i) => markField(field, i === refused ?
    (i === 2 ? `the panels of the ellipse must be 1 to ${kMaxPanels}` :
      `${names[i]} of the ellipse must be a number`) : null));
  if (refused >= 0) return kEllipseFields[refused].focus();
  const [root, span, panels] = texts.map(Number);
  const single = (value) => String(Math.fround(value));
  const lines = [String(panels)];
  for (let i = 0; i <= panels; i++) {
    const t = i === panels ? 1 : Math.sin(Math.PI / 2 * i / panels);
    const chord = root * Math.sqrt(Math.max(0, 1 - t * t));
    const leading = root / 4 - chord / 4;
    lines.push(`${single(span * t)} ${single(leading)} ${single(leading + chord)}`);
  }
  const reading = calculator.readWingFile(new TextEncoder().encode(lines.join("\n") + "\n"));
  if (reading.refusal) {
    say([...keptLines, ...messagesOf(reading.errors).map((said) =>
      line(`the ellipse: ${said.replace(/^line \d+: /, "")}`))]);
    return;
  }
  const wing = typedWing();
  wing.panels = String(panels);
  wing.stations = reading.stations;
  showWing(wing);
  keptLines = [];
  changed();
}

for (const [rows, tail] of [[stationFields, false], [tailFields, true]]) {
  const count = tail ? tailStationCount : stationCount;
  rows.forEach(({ insert, remove }, index) => {
    insert.addEventListener("click", () => {
      reshape((stations) => stations.splice(index + 1, 0, ["", "", ""]), tail);
      rows[index + 1].fields[0].focus();
    });
    remove.addEventListener("click", () => {
      reshape((stations) => stations.splice(index, 1), tail);
      const next = rows[Math.min(index, count() - 1)];
      next.remove.disabled ? next.fields[0].focus() : next.remove.focus();
    });
  });
}

// The tail's part shown with what was typed in it last, or hidden: the wing alone again.
addTailButton.addEventListener("click", () => {
  showTail(true);
  keptLines = [];
  changed();
  tailFields[0].fields[0].focus();
});
$("remove-tail").addEventListener("click", () => {
  showTail(false);
  keptLines = [];
  changed();
  addTailButton.focus();
});

bothHalvesField.addEventListener("change", () => changed());
for (const field of [panelsField, tailPanelsField, unitsField, frameField, weighedField]) {
  field.addEventListener("change", () => {
    keptLines = [];
    if (field === unitsField) showUnits();
    if (field === weighedField) showBench();
    changed();
  });
}
for (const kind of Object.keys(kMassTables)) {
  $(`add-${kind}`).addEventListener("click", () => reshapeMasses(kind, (all) =>
    all.push(kMassTables[kind].columns.map(() => "")), massRows[kind].length));
}
$("wing").addEventListener("input", (event) => {
  if ([panelsField, tailPanelsField, unitsField, frameField, weighedField, ...kOutlineFields]
    .includes(event.target)) {
    return;
  }
  keptLines = [];
  changed(event.target);
});
$("fill-trapezoid").addEventListener("click", fillTrapezoid);
$("fill-ellipse").addEventListener("click", fillEllipse);
undoButton.addEventListener("click", undo);
redoButton.addEventListener("click", redo);
// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) undo and redo the page's changes, in a field too: the
// page's history holds what was typed there, so the field's own would only disagree with it.
// The trapezoid's fields, outside the page's history, keep their own.
document.addEventListener("keydown", (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
  if (kOutlineFields.includes(event.target)) return;
  const key = event.key.toLowerCase();
  if (key !== "z" && key !== "y") return;
  event.preventDefault();
  if (key === "y" || event.shiftKey) redo();
  else undo();
});
// The browser's own Undo and Redo (its menus) the same way.
document.addEventListener("beforeinput", (event) => {
  if (event.inputType !== "historyUndo" && event.inputType !== "historyRedo") return;
  if (kOutlineFields.includes(event.target)) return;
  event.preventDefault();
  if (event.inputType === "historyUndo") undo();
  else redo();
});
$("wing").addEventListener("submit", (event) => event.preventDefault());
actions[0].addEventListener("click", copyReport);
actions[1].addEventListener("click", () => {
  settle();
  if (lastRun) download(lastRun.result.drawingBytes, kDrawingName, "image/svg+xml");
});
actions[2].addEventListener("click", () => {
  if (lastRun) download(wingText(lastRun.wing), kWingFileName, "text/plain");
});
// The program's AVL file of the wing file above (titled with its name), or where it writes
// none, its message why.
actions[3].addEventListener("click", () => {
  settle();
  if (!lastRun) return;
  const avl = calculator.avlFile(kWingFileName);
  if (avl.bytes) return download(avl.bytes, kAvlFileName, "text/plain");
  say(messagesOf(avl.errors).map((text) => line(text, "warning")));
});
$("reset").addEventListener("click", () => {
  addressFollows = true;
  restore(kFirstWing);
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
window.addEventListener("pagehide", () => writeAddress(true));
window.addEventListener("hashchange", () => {
  if (location.hash === addressOf(typedWing())) return;  // the page's own
  const problems = [];
  const wing = wingOfAddress(location.hash, problems);
  addressFollows = false;
  if (wing) restore(wing, problems);
  else if (problems.length > 0) say(problems.map((text) => line(text, "note")));
});
const beingPrinted = (now) => {
  if (printing === now) return;
  printing = now;
  update(true);  // the paper has the program's answer at once
};
window.addEventListener("beforeprint", () => beingPrinted(true));
window.addEventListener("afterprint", () => beingPrinted(false));
matchMedia("print").addEventListener("change", (event) => beingPrinted(event.matches));
// A drawing laid out for the width it has follows that width.
let shownWidth = 0;
new ResizeObserver(() => {
  laidOutWidth = measuredWidth();  // the page is laid out already when the observer is told
  const width = drawingWidth();
  if (width !== shownWidth) {
    shownWidth = width;
    if (lastRun) update();
  }
}).observe(drawingView);

{
  const problems = [];
  showWing(wingOfAddress(location.hash, problems) ?? kFirstWing);
  calculatorLoading.then(
    (loaded) => {
      calculator = loaded;
      showPanelHeads(calculator.table.panel_heads);
      keptLines = problems.map((text) => line(text, "note"));
      // The page as it opened is where undo stops (unless a key was typed already).
      if (standing === null) record();
      update();
      performance.mark("planform-first-results");
    },
    (error) => say([line(`The calculator could not be started: ${error.message}`)]));
}
