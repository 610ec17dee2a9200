// Shrinks a generated program while a test keeps failing on it: drops statements (halves of a
// list first, then smaller runs, then single statements), lifts the blocks of compound
// statements into their place, and replaces expressions by their inner expressions or by a
// literal. Candidates that no longer fail, or that are no longer valid JavaScript, are undone
// (the test is expected to say no to those). The guards that keep a program ending (marked
// `guard` in the tree) are tried away last, when the program is small: a program that no
// longer ends does not fail the test either.

import { print, lists, expressions, childBlocks, childExpressions } from "./tree.mjs";

const droppable = (n) => typeof n !== "string" && (n.k === "S" || n.k === "X");

/// Reduces `root` in place. `fails(text)` tells whether the program text still shows the
/// fault. Stops after `maxTests` tests. Returns the number of tests run.
export function reduce(root, fails, { maxTests = 4000 } = {}) {
  let tests = 0;
  let current = print(root);
  // A change that leaves the text as it was (in a part of the tree that an earlier change
  // cut off) is no progress.
  const attempt = () => {
    const text = print(root);
    if (text === current) return false;
    tests++;
    if (!fails(text)) return false;
    current = text;
    return true;
  };
  let changed = true;
  let guards = false;
  let guardPasses = 0;
  while (changed && tests < maxTests) {
    changed = false;

    if (guards) {
      guards = false;
      const all = lists(root).map((list) => [list, list.filter((n) => n.guard), list.slice()]);
      for (const [list, items] of all) items.forEach((n) => list.splice(list.indexOf(n), 1));
      if (attempt()) {
        changed = true;
      } else {
        // Put all back, then try them one at a time.
        for (const [list, , before] of all) list.splice(0, list.length, ...before);
        for (const [list, items] of all) {
          for (const n of items) {
            const i = list.indexOf(n);
            list.splice(i, 1);
            if (attempt()) changed = true;
            else list.splice(i, 0, n);
          }
        }
      }
    }

    // Drop runs of statements, from long runs to single ones.
    for (const list of lists(root)) {
      for (let size = Math.max(1, list.length >> 1); size >= 1 && tests < maxTests; size >>= 1) {
        for (let i = 0; i + size <= list.length && tests < maxTests; ) {
          const run = list.slice(i, i + size);
          if (!run.every(droppable)) {
            i++;
            continue;
          }
          list.splice(i, size);
          if (attempt()) {
            changed = true;
          } else {
            list.splice(i, 0, ...run);
            i += size;
          }
        }
      }
    }

    // Replace a compound statement by the statements of one of its blocks.
    for (const list of lists(root)) {
      for (let i = 0; i < list.length && tests < maxTests; i++) {
        const stmt = list[i];
        if (!droppable(stmt)) continue;
        for (const block of childBlocks(stmt)) {
          list.splice(i, 1, ...block.list);
          if (attempt()) {
            changed = true;
            break;
          }
          list.splice(i, block.list.length, stmt);
        }
      }
    }

    // Replace an expression by an inner expression or a literal.
    for (const e of expressions(root)) {
      if (tests >= maxTests) break;
      if (e.parts.length === 1 && typeof e.parts[0] === "string" && e.parts[0].length <= 2) continue;
      const saved = e.parts;
      const savedPrec = e.prec;
      let done = false;
      for (const inner of childExpressions(e)) {
        // An inner expression that needs parentheses keeps them where the outer one did not.
        e.parts = inner.prec === "op" && savedPrec !== "op" ? ["(", inner, ")"] : [inner];
        if (attempt()) {
          done = true;
          break;
        }
      }
      for (const lit of ["0", "undefined"]) {
        if (done || tests >= maxTests) break;
        e.parts = [lit];
        if (attempt()) done = true;
      }
      if (done) {
        changed = true;
      } else {
        e.parts = saved;
        e.prec = savedPrec;
      }
    }
    if (!changed && guardPasses++ < 2 && lists(root).some((list) => list.some((n) => n.guard))) {
      guards = true;
      changed = true;
    }
  }
  return tests;
}
