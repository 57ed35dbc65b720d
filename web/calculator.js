"use strict";

// The calculator's WebAssembly module, inlined in the page as gzip in base64, and the run of
// `planform -q --details [--balance=P] --svg` on a wing's text through it. Everything shown
// comes out of the module as bytes; nothing here reads a number or formats one.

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
    fd_prestat_get: none,
    fd_prestat_dir_name: none,
    path_open: none,
    proc_exit(status) {
      throw new Error(`the calculator stopped with status ${status}`);
    },
  };
}

function decodeBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Through a stream made here rather than from a Blob, whose bytes would take a trip through
// the browser's blob store first: that alone took some 50 ms of the page's opening.
async function inflate(base64) {
  const packed = decodeBase64(base64);
  const source = new ReadableStream({
    start(controller) {
      controller.enqueue(packed);
      controller.close();
    },
  });
  return new Response(source.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
}

async function loadCalculator() {
  const base64 = document.getElementById("planform-module").textContent.replace(/\s+/g, "");
  let exports = null;
  const { instance } = await WebAssembly.instantiate(await inflate(base64), {
    wasi_snapshot_preview1: wasiImports(() => exports.memory),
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

  return {
    // Whether the text is one number and nothing else, as the program reads a value; null
    // for a text longer than the module's buffer, which cannot be told.
    isNumber(text) {
      const length = put(text, exports.wing_text(), exports.wing_capacity());
      if (length < 0) return null;
      return length > 0 && exports.value_kind(length) === 0;
    },
    // A whole run on the wing's text; balance is the percentage as typed, or null for none;
    // without the drawing if draw is false (a wing file of many wings, only read).
    // Returns the exit status and what the program would have written: the report (standard
    // output), the messages (standard error) and the drawing, as bytes and as text; or, for a
    // text too long for the module's buffers, which of the two was refused.
    run(wingText, balance, draw = true) {
      const length = put(wingText, exports.wing_text(), exports.wing_capacity());
      if (length < 0) return { refused: "wing" };
      const withBalance = balance !== null;
      if (withBalance) {
        const room = exports.balance_capacity() - 1;
        const balanceLength = put(balance, exports.balance_text(), room);
        // A zero byte would end the percentage early for the program, and it cannot be typed.
        if (balanceLength < 0 || balance.includes("\0")) return { refused: "balance" };
        bytes(exports.balance_text() + balanceLength, 1)[0] = 0;
      }
      const status = exports.run(length, withBalance ? 1 : 0, draw ? 1 : 0);
      const report = copied(exports.report(), exports.report_length());
      const errors = copied(exports.errors(), exports.errors_length());
      const drawing = copied(exports.drawing(), exports.drawing_length());
      return {
        status,
        report: decoder.decode(report),
        errors: decoder.decode(errors),
        drawing: decoder.decode(drawing),
        drawingBytes: drawing,
      };
    },
  };
}

// Started at once, while the page is still being read.
const calculatorLoading = loadCalculator();
