"use strict";

// The calculator's WebAssembly module, inlined in the page as gzip, seven bits to a character
// (see inline_page.py), and the run of `planform -q --details [--neutral-point] [--balance=P]
// [--static-margin=M] [--tail-efficiency=E] --svg` on a wing's text (and its tail's) through
// it, with the cells of the panel table that --panels would add. Everything shown comes out
// of the module as bytes; nothing here reads a number or formats one.

// The module calls the outside world only through these. It is given no files and no
// directories: the console works on memory, a wing file is never opened by name (the C
// library, asking which directories it may open files in, is told of none), and a stray
// write (there is none in a run) goes nowhere.
function wasiImports(memory) {
  const kBadDescriptor = 8;  // WASI's EBADF
  const none = () => kBadDescriptor;
  return {
    fd_write(fd, iovecs, count, written) {
      const view = new DataView(memory().buffer);
      let total = 0;
      for (let i = 0; i < count; i++) total += view.getUint32(iovecs + 8 * i + 4, true);
      view.setUint32(written, total, true);
      return 0;
    },
    fd_read: none,
    fd_seek: none,
    fd_close: none,
    fd_fdstat_get: none,
    fd_filestat_get: none,
    fd_prestat_get: none,
    fd_prestat_dir_name: none,
    path_open: none,
    path_filestat_get: none,  // the options ask whether two outputs are one file: none is
    poll_oneoff: none,  // whether a descriptor has input ready: there are none
    proc_exit(status) {
      throw new Error(`the calculator stopped with status ${status}`);
    },
  };
}

// The module's text as inline_page.py writes it: seven bits to a character, the bits of the
// bytes highest first; a character from U+0100 on stands for two groups, one of those that
// cannot stand in the page as themselves (NUL, CR, "<") and the group after it.
const kKeptOut = [0x00, 0x0d, 0x3c];
function decodeSevenBits(text, length) {
  const bytes = new Uint8Array(length);
  let value = 0;
  let bits = 0;
  let n = 0;
  const put = (group) => {
    value = (value << 7) | group;
    bits += 7;
    if (bits >= 8) {
      bits -= 8;
      bytes[n++] = value >> bits;
      value &= (1 << bits) - 1;
    }
  };
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code < 0x80) {
      put(code);
    } else {
      put(kKeptOut[(code - 0x100) >> 7]);
      put(code & 0x7f);
    }
  }
  if (n < length) throw new Error("the module's text is cut short");
  return bytes;
}

// Through a stream made here rather than from a Blob, whose bytes would take a trip through
// the browser's blob store first: that alone took some 50 ms of the page's opening.
async function inflate(text, length) {
  const packed = decodeSevenBits(text, length);
  const source = new ReadableStream({
    start(controller) {
      controller.enqueue(packed);
      controller.close();
    },
  });
  return new Response(source.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
}

async function loadCalculator() {
  const element = document.getElementById("planform-module");
  let exports = null;
  // The wing file being read, handed to the module's reader a piece at a time as it asks.
  let file = new Uint8Array(0);
  let fileRead = 0;
  const module = await inflate(element.textContent, Number(element.dataset.bytes));
  const { instance } = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasiImports(() => exports.memory),
    planform: {
      read_file_piece(pointer, capacity) {
        const piece = file.subarray(fileRead, fileRead + capacity);
        new Uint8Array(exports.memory.buffer, pointer, piece.length).set(piece);
        fileRead += piece.length;
        return piece.length;
      },
    },
  });
  exports = instance.exports;
  exports._initialize();  // a reactor's constructors, run once before any call
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  const bytes = (pointer, length) => new Uint8Array(exports.memory.buffer, pointer, length);
  // Writes text into one of the module's buffers; the length in bytes, or -1 if it is too long.
  const put = (text, pointer, capacity) => {
    const into = bytes(pointer, capacity);
    const { read, written } = encoder.encodeInto(text, into);
    return read === text.length ? written : -1;
  };
  const copied = (pointer, length) => bytes(pointer, length).slice();
  // The program's own names and numbers, from the module rather than copies of them: what a
  // run refused and the kinds of a value by the numbers the module returns, the refusals
  // about the panel-count line and each typed option's, how messages begin, the panel heads.
  const table = JSON.parse(decoder.decode(copied(exports.table(), exports.table_length())));

  // What the module says the last run or reading refused, as the program's records number
  // it: what (an option, the wing, the drawing, or nothing), its kind, and for the wing its
  // line and wing in the text, its station (from 1; 0 for none), whether that is a station
  // of the tail, and field (0 Y, 1 X leading edge, 2 X trailing edge, -1 none).
  const refusal = () => ({
    what: table.refused[exports.refused()],
    kind: exports.refusal_kind(),
    line: exports.refusal_line(),
    wing: exports.refusal_wing(),
    station: exports.refusal_station(),
    tail: exports.refusal_tail() === 1,
    field: exports.refusal_field(),
  });

  return {
    table,
    // What the text is as a value of a station, as the program reads one: "number", "not a
    // number" or "too large" (beyond the largest single); "too long" for a text longer than
    // the module's buffer, which cannot be told.
    valueKind(text) {
      const length = put(text, exports.wing_text(), exports.wing_capacity());
      if (length < 0) return "too long";
      return table.value_kinds[exports.value_kind(length)];
    },
    // The text as the program's messages show a value: each byte outside printable ASCII as
    // \xHH, and a long one cut.
    shownValue(text) {
      const length = put(text, exports.wing_text(), exports.wing_capacity());
      if (length < 0) return text;
      exports.shown_value(length);
      const errors = decoder.decode(copied(exports.errors(), exports.errors_length()));
      return errors.replace(/^planform: /, "").replace(/\n$/, "");
    },
    // The last run's results as `planform --json` writes them, parsed; null where it gave no
    // report.
    results() {
      const length = exports.results_json();
      return length === 0 ? null : JSON.parse(decoder.decode(bytes(exports.json(), length)));
    },
    // The program's words for what is wrong with the text as the value of the column (0 Y,
    // 1 X leading edge, 2 X trailing edge) of the station (from 1), of the tail if tail.
    describeValue(text, station, column, tail = false) {
      const length = put(text, exports.wing_text(), exports.wing_capacity());
      exports.describe_value(length, station, column, tail ? 1 : 0);
      const errors = decoder.decode(copied(exports.errors(), exports.errors_length()));
      return errors.replace(/^planform: /, "").replace(/\n$/, "");
    },
    // The first wing of a wing file, its bytes as they are (a Uint8Array), read by the
    // program's own reader: { stations, tail, tailHeight, more }
    // with each station's three values as the shortest texts that read back to what the
    // program keeps, the tail's the same way (null for a wing without one) and its height
    // ("" where the file gives none), and whether more wings follow; or { refusal, errors }
    // with the
    // program's message. A file of any length: the reader takes it a piece at a time.
    readWingFile(bytesOfFile) {
      file = bytesOfFile;
      fileRead = 0;
      const status = exports.read_wing_file_in_pieces();
      file = new Uint8Array(0);
      if (status !== 0) {
        const errors = decoder.decode(copied(exports.errors(), exports.errors_length()));
        return { refusal: refusal(), errors };
      }
      const lines = decoder.decode(copied(exports.report(), exports.report_length()))
        .split("\n").filter((line) => line !== "");
      // The first line is the panel count, each line after it a station's three values; a
      // line "tail", with the tail's height after the word where the file gives one, begins
      // the tail's the same way.
      const tailAt = lines.findIndex((line) => line === "tail" || line.startsWith("tail "));
      // Each station's three values, then its twist and airfoil where the file names them.
      const stationsOf = (from, to) => lines.slice(from + 1, to).map((line) => {
        const [values, ...sections] = line.split("\t");
        return [...values.split(" "), ...sections];
      });
      return {
        stations: stationsOf(0, tailAt < 0 ? lines.length : tailAt),
        tail: tailAt < 0 ? null : stationsOf(tailAt + 1, lines.length),
        tailHeight: tailAt < 0 ? "" : lines[tailAt].slice("tail ".length),
        more: exports.wing_file_more() === 1,
      };
    },
    // A whole run on the wing's text (the tail's after it, if it has one); options holds the
    // words of the options given, as typed: balance (the percentage), margin (the static
    // margin) and efficiency (the tail's), each null or left out for none, neutralPoint
    // true for --neutral-point, or "where found" for it where the lattice finds one (a wing
    // without a tail whose chords run backwards has none, and is run without), and bothHalves
    // true for --svg-both-halves, and trimLift the design lift coefficient of --trim-lift;
    // without the drawing
    // if draw is false (a wing file of many wings, only read).
    // Returns the exit status and what the program would have written: the report (standard
    // output), the messages (standard error) and the drawing, as bytes and as text; or, for a
    // text too long for the module's buffers, tooLong: which of them ("wing", "balance",
    // "margin", "efficiency"); and the refusal as a record (see refusal above).
    // With a width (in CSS pixels, from 1 on), shownDrawing is the page's drawing of the same
    // wing laid out for the width it is shown at, its texts 12 pixels or more there, without
    // the report's lines (the page shows the report beside it), with the usual range of
    // balance points where a neutral point is asked for and no margin; with both halves if
    // options.bothHalves.
    // tipFirst says that the first station is the tip: the span is negative. balanceInRange
    // says where the balance point stands against the range the shown drawing has (the usual
    // one where no margin is given): "ahead", "behind", "inside", or "none" without a range.
    // panels holds the cells of the panel table `planform -q --panels` prints after the
    // report, each as the program writes it: a row per panel, its number and then its
    // measures in the table's order; none without a report. tailPanels holds the tail's table, which the
    // program prints after the wing's, the same way; none without a tail. options.unit, where
    // given, is the unit the page labels lengths in, which shownDrawing then names.
    // options.masses, where given, is the text of a file of masses (--masses), and
    // options.places the word of --ballast-at; tooLong is then "masses" or "places" for one
    // that does not fit. options.frame "typed" measures every X shown and read (the masses',
    // the places') from the origin the stations were typed from, as --frame=typed does. With
    // options.quickLattice the lattice is solved at its starting density (as --lattice=4,12
    // fixes it), not at the one the program chooses.
    run(wingText, options = {}, draw = true, width = 0) {
      const length = put(wingText, exports.wing_text(), exports.wing_capacity());
      if (length < 0) return { tooLong: "wing" };
      // Each option's word, zero-terminated, in its buffer; false if it does not fit.
      const putWord = (word, pointer) => {
        const wordLength = put(word, pointer, exports.balance_capacity() - 1);
        // A zero byte would end the word early for the program, and it cannot be typed.
        if (wordLength < 0 || word.includes("\0")) return false;
        bytes(pointer + wordLength, 1)[0] = 0;
        return true;
      };
      const words = [
        ["balance", exports.balance_text()],
        ["margin", exports.margin_text()],
        ["efficiency", exports.efficiency_text()],
        ["trimLift", exports.trim_lift_text()],
        ["places", exports.ballast_text()],
      ];
      for (const [name, pointer] of words) {
        const word = options[name] ?? null;
        if (word !== null && !putWord(word, pointer)) return { tooLong: name };
      }
      const given = (name) => ((options[name] ?? null) !== null ? 1 : 0);
      const masses = options.masses ?? null;
      const massesLength = masses === null ? 0 :
        put(masses, exports.masses_text(), exports.masses_capacity());
      if (massesLength < 0) return { tooLong: "masses" };
      exports.set_masses(given("masses"), massesLength, given("places"));
      exports.set_quick_lattice(options.quickLattice ? 1 : 0);
      exports.set_frame(options.frame === "typed" ? 1 : 0);
      const status = exports.run(length, given("balance"), draw ? 1 : 0,
        options.neutralPoint === "where found" ? 2 : options.neutralPoint ? 1 : 0,
        given("margin"), given("efficiency"),
        options.bothHalves ? 1 : 0, given("trimLift"));
      const report = copied(exports.report(), exports.report_length());
      const errors = copied(exports.errors(), exports.errors_length());
      const drawing = copied(exports.drawing(), exports.drawing_length());
      // The cells of the table --panels adds after the report, a row per panel, where there
      // is a report: as the module writes them, one tab between cells, a line end after a row;
      // the wing's (tail 0), then the tail's (tail 1).
      const panelsOf = (tail) => {
        const panelCells = exports.panel_cells(tail);
        return panelCells === 0 ? [] :
          decoder.decode(bytes(exports.panels(), panelCells)).slice(0, -1).split("\n")
            .map((row) => row.split("\t"));
      };
      const panels = panelsOf(0);
      const tailPanels = panelsOf(1);
      // The unit the drawing names its lengths in, where the page has one that fits.
      const unit = options.unit ?? "";
      const unitLength = put(unit, exports.unit_text(), exports.unit_capacity());
      let shownDrawing;
      if (status === 0 && draw && width > 0 && drawing.length > 0 &&
          exports.draw_for_width(width, options.bothHalves ? 1 : 0, Math.max(unitLength, 0)) > 0) {
        shownDrawing = decoder.decode(bytes(exports.drawing(), exports.drawing_length()));
      }
      return {
        shownDrawing,
        tipFirst: exports.tip_first() === 1,
        balanceInRange: table.balance_in_range[exports.balance_in_range()],
        status,
        report: decoder.decode(report),
        errors: decoder.decode(errors),
        drawing: decoder.decode(drawing),
        drawingBytes: drawing,
        panels,
        tailPanels,
        refusal: refusal(),
      };
    },
    // The AVL file `planform --avl=FILE` writes of the last run's wing, as it would read from a
    // wing file named title: { bytes }, or { errors }, the program's message where it writes
    // none.
    avlFile(title) {
      const length = put(title, exports.avl_title(), exports.avl_title_capacity());
      const written = exports.avl_file(length < 0 ? exports.avl_title_capacity() : length);
      if (written === 0) {
        return { errors: decoder.decode(copied(exports.errors(), exports.errors_length())) };
      }
      return { bytes: copied(exports.avl(), written) };
    },
  };
}

// Started at once, while the page is still being read.
const calculatorLoading = loadCalculator();
