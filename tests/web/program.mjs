// The real program, build/planform, run through pipes on a wing's text: what the page must
// show, byte for byte.

import { spawnSync } from "node:child_process";
import {
  closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync,
} from "node:fs";
import { join } from "node:path";
import { binaryPath } from "./browser.mjs";

// A wing file as a person writes one: the panel count, then a line per station; for a wing
// with a tail, then a line "tail" (and the tail's height after it, if it has one) and the
// tail's the same way.
export function wingFile({ stations, panels = stations.length - 1, tail = null }) {
  const surface = `${panels}\n${stations.map((values) => values.join(" ")).join("\n")}\n`;
  if (!tail) return surface;
  return `${surface}tail${tail.height ? ` ${tail.height}` : ""}\n${wingFile({ ...tail, tail: null })}`;
}

// `planform -q --details [--balance=P] --svg=FILE [options]` on the text; the drawing is read
// back from a file in folder (the test's own temporary folder), or null if none was written.
// Without the drawing if draw is false.
export function runProgram(text, balance, folder, draw = true, options = []) {
  const drawingPath = join(folder, "program.svg");
  const args = ["-q", "--details", ...(draw ? [`--svg=${drawingPath}`] : [])];
  if (balance) args.push(`--balance=${balance}`);
  args.push(...options);
  const run = spawnSync(binaryPath, args, { input: text });
  // A usage error ends the program before it reads: the text it was offered is left unread.
  if (run.status === null) throw run.error ?? new Error(`planform ended by ${run.signal}`);
  const drawing = existsSync(drawingPath) ? readFileSync(drawingPath) : null;
  rmSync(drawingPath, { force: true });
  return {
    status: run.status,
    report: run.stdout.toString("utf8"),
    errors: run.stderr.toString("utf8"),
    drawing,
  };
}

// Whether `planform -q --json --neutral-point` finds a neutral point on the text's wing (JSON's
// null for none: a wing whose chords run backwards has none); true where it refuses the text,
// which it then does with or without the option.
export function latticeFindsNeutralPoint(text) {
  const run = spawnSync(binaryPath, ["-q", "--json", "--neutral-point"], { input: text });
  if (run.status === null) throw run.error ?? new Error(`planform ended by ${run.signal}`);
  const line = run.stdout.toString("utf8").split("\n")[0];
  return line === "" || JSON.parse(line).neutral_point !== null;
}

// `planform -q --details [options]` on the text with its standard output and standard error
// on one file in folder, as a terminal shows them: what it printed, in the order it did.
export function runProgramTogether(text, folder, options = []) {
  const path = join(folder, "together.txt");
  const file = openSync(path, "w");
  try {
    const run = spawnSync(binaryPath, ["-q", "--details", ...options],
      { input: text, stdio: ["pipe", file, file] });
    if (run.status === null) throw run.error ?? new Error(`planform ended by ${run.signal}`);
  } finally {
    closeSync(file);
  }
  const printed = readFileSync(path, "utf8");
  rmSync(path);
  return printed;
}

// `planform -q --avl=wing.avl [options] wing.txt` on the text as the file wing.txt, in a
// new folder inside folder (the test's own temporary folder): the status, the messages and
// the AVL file's bytes, or null if none was written.
export function runProgramAvl(text, folder, options = []) {
  const into = mkdtempSync(join(folder, "avl-"));
  writeFileSync(join(into, "wing.txt"), text);
  const run = spawnSync(binaryPath, ["-q", "--avl=wing.avl", ...options, "wing.txt"],
    { cwd: into });
  if (run.status === null) throw run.error ?? new Error(`planform ended by ${run.signal}`);
  const path = join(into, "wing.avl");
  const avl = existsSync(path) ? readFileSync(path) : null;
  rmSync(into, { recursive: true, force: true });
  return { status: run.status, errors: run.stderr.toString("utf8"), avl };
}

// `planform FILE` on a file named name in folder, run there, so that its messages name the
// file as the page does: the status and what it wrote on each stream.
export function runProgramOnFile(name, folder) {
  const run = spawnSync(binaryPath, [name], { cwd: folder });
  if (run.status === null) throw run.error ?? new Error(`planform ended by ${run.signal}`);
  return {
    status: run.status,
    report: run.stdout.toString("utf8"),
    errors: run.stderr.toString("utf8"),
  };
}

// The table `planform -q --panels` prints after its four report lines, split at runs of
// blanks: { heads, rows }, the column heads (two blanks or more apart: a head can hold one)
// and a row of cells per panel; both empty where it printed no report.
export function programPanels(text) {
  const run = spawnSync(binaryPath, ["-q", "--panels"], { input: text });
  if (run.status === null) throw run.error ?? new Error(`planform ended by ${run.signal}`);
  // The report's lines, as many as the wing has (a tail adds its own), then the table, its
  // head first.
  const printed = run.stdout.toString("utf8").split("\n");
  const headAt = printed.findIndex((line) => line.trimStart().startsWith("panel "));
  const lines = (headAt < 0 ? [] : printed.slice(headAt))
    .filter((line) => line !== "").map((line) => line.trim());
  // A wing with a tail: a line "tail", then the tail's table the same way.
  const tailAt = lines.indexOf("tail");
  const table = ([head, ...rows]) => ({
    heads: head === undefined ? [] : head.split(/ {2,}/),
    rows: rows.map((line) => line.split(/ +/)),
  });
  return {
    ...table(tailAt < 0 ? lines : lines.slice(0, tailAt)),
    tail: tailAt < 0 ? null : table(lines.slice(tailAt + 1)),
  };
}
