// The program tree the generator builds and the reducer shrinks. A program is printed from a
// tree of a few node kinds, so that a failing program can be made smaller by dropping
// statements, lifting the bodies of compound statements and replacing expressions by their
// parts, without a JavaScript parser:
//   R  the program: `list` of top-level items
//   B  a braced block: `list` of items, printed one per line
//   S  a statement that may be dropped from the list holding it
//   X  an expression statement: `parts` is [E], printed in parentheses when it would start
//      like a declaration or a block
//   E  an expression that may be replaced by one of its inner expressions or a literal;
//      `prec` tells how it may be used as an operand: "primary" (anywhere, also before "."),
//      "number" (an operand, not before "."), "op" (needs parentheses as an operand)
//   T  fixed text and children that the reducer never drops (the guards that keep a
//      program terminating, for instance)
// Items of a list that are not S or X (T items) are kept by the reducer.

export const T = (...parts) => ({ k: "T", parts });
export const S = (...parts) => ({ k: "S", parts });
export const X = (expr) => ({ k: "X", parts: [expr, ";"] });
export const B = (list = []) => ({ k: "B", list });
export const R = (list = []) => ({ k: "R", list });
export const E = (prec, ...parts) => ({ k: "E", prec, parts });

/// `e` as an operand of an operator: in parentheses unless it is a primary or a number.
export function operand(e) {
  return e.prec === "primary" || e.prec === "number" ? e : T("(", e, ")");
}

/// `e` before ".", "[" or "(": in parentheses unless it is a primary.
export function object(e) {
  return e.prec === "primary" ? e : T("(", e, ")");
}

const kDeclarationStart = /^(\{|function\b|class\b|let\s*\[|async\s+function\b)/;

export function print(node, ind = "") {
  if (typeof node === "string") return node;
  switch (node.k) {
    case "R":
      return node.list.map((s) => print(s, "")).join("\n") + "\n";
    case "B": {
      if (node.list.length === 0) return "{}";
      const inner = ind + "  ";
      return "{\n" + node.list.map((s) => inner + print(s, inner)).join("\n") + "\n" + ind + "}";
    }
    case "X": {
      const text = print(node.parts[0], ind);
      return (kDeclarationStart.test(text) ? "(" + text + ")" : text) + ";";
    }
    default:
      return node.parts.map((p) => print(p, ind)).join("");
  }
}

/// Every list (of the program and of blocks) in the tree, outermost first.
export function lists(root) {
  const out = [];
  walk(root, (n) => {
    if (n.k === "R" || n.k === "B") out.push(n.list);
  });
  return out;
}

/// Every expression node, outermost first.
export function expressions(root) {
  const out = [];
  walk(root, (n) => {
    if (n.k === "E") out.push(n);
  });
  return out;
}

/// The blocks directly inside `node`: reached through its parts without passing through
/// another block.
export function childBlocks(node) {
  const out = [];
  const visit = (n) => {
    if (typeof n === "string") return;
    if (n.k === "B") {
      out.push(n);
      return;
    }
    (n.parts || []).forEach(visit);
  };
  (node.parts || []).forEach(visit);
  return out;
}

/// The expressions directly inside `node`: reached without passing through another
/// expression or a block.
export function childExpressions(node) {
  const out = [];
  const visit = (n) => {
    if (typeof n === "string" || n.k === "B") return;
    if (n.k === "E") {
      out.push(n);
      return;
    }
    (n.parts || []).forEach(visit);
  };
  (node.parts || []).forEach(visit);
  return out;
}

function walk(n, f) {
  if (typeof n === "string") return;
  f(n);
  if (n.list) n.list.forEach((c) => walk(c, f));
  if (n.parts) n.parts.forEach((c) => walk(c, f));
}
