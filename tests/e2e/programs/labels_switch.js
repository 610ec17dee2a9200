// Labels with break and continue, labelled blocks, and switch statements with
// fall-through, default in the middle, lexical declarations and strange cases.
var out = [];
outer: for (var i = 0; i < 4; i++) {
  inner: for (var j = 0; j < 4; j++) {
    if (j === 1) continue inner;
    if (i === 1) continue outer;
    if (i === 3 && j === 2) break outer;
    if (j === 3) break inner;
    out.push(i + "" + j);
  }
  out.push("end" + i);
}
console.log(out.join(" "));

// A labelled block, labels on while and do-while, and a label shadowed per nesting.
out = [];
block: {
  out.push("in block");
  if (out.length) break block;
  out.push("never");
}
var k = 0;
loop: while (true) {
  k++;
  do {
    if (k < 3) continue loop;
    break loop;
  } while (false);
}
out.push("k=" + k);
a: {
  a2: {
    break a2;
  }
  out.push("after a2");
  b: for (;;) {
    c: {
      break c;
    }
    break b;
  }
}
console.log(out.join(", "));

// Labels on loops inside a labelled statement with the same label in a function.
function labelled(n) {
  var r = [];
  l1: for (var x = 0; x < n; x++) {
    l2: switch (x % 3) {
      case 0:
        r.push("zero");
        break l2;
      case 1:
        r.push("one");
        continue l1;
      default:
        r.push("other");
        break l1;
    }
    r.push("after switch " + x);
  }
  return r.join(",");
}
console.log(labelled(5));

// Switch: fall-through, default in the middle, default first, no matching case.
function classify(v) {
  var r = [];
  switch (v) {
    case 1:
      r.push("one");
    case 2:
      r.push("two");
      break;
    default:
      r.push("default");
    case 3:
      r.push("three");
    case 4: {
      r.push("four");
      break;
    }
    case "1":
      r.push("string one");
  }
  return r.join("+") || "nothing";
}
console.log([1, 2, 3, 4, 5, "1", "2"].map(classify).join(" | "));

function firstDefault(v) {
  switch (v) {
    default:
      return "default";
    case "a":
      return "A";
    case "b":
  }
  return "fell out";
}
console.log(firstDefault("a"), firstDefault("b"), firstDefault("c"));

// Cases are compared with ===, evaluated in order, and only until one matches.
var evaluated = [];
function caseValue(v) {
  evaluated.push(v);
  return v;
}
switch (2) {
  case caseValue(1):
    evaluated.push("matched 1");
    break;
  case caseValue(2):
    evaluated.push("matched 2");
  case caseValue(3):
    evaluated.push("fell into 3");
    break;
  case caseValue(4):
    evaluated.push("matched 4");
}
console.log(evaluated.join(","));
switch (NaN) {
  case NaN:
    console.log("NaN matched");
    break;
  default:
    console.log("NaN never matches");
}

// Lexical declarations in switch share one block scope.
function lexicalSwitch(v) {
  switch (v) {
    case 0:
      let shared = "set in case 0";
      return shared;
    case 1:
      try {
        return shared;
      } catch (e) {
        return "TDZ " + (e instanceof ReferenceError);
      }
    case 2: {
      let shared = "own block";
      return shared;
    }
  }
}
console.log(lexicalSwitch(0), lexicalSwitch(1), lexicalSwitch(2));

// Empty switch, switch with only default, switch on true, nested switches with break.
switch (1) {
}
switch (1) {
  default:
    console.log("only default");
}
function grade(score) {
  switch (true) {
    case score >= 90:
      return "A";
    case score >= 80:
      return "B";
    default:
      return "C";
  }
}
console.log(grade(95), grade(85), grade(10));
var nested = [];
for (var p = 0; p < 3; p++) {
  switch (p) {
    case 0:
      switch (p + 1) {
        case 1:
          nested.push("inner one");
          break;
      }
      nested.push("outer zero");
      break;
    case 1:
      continue;
    case 2:
      nested.push("two");
  }
  nested.push("loop " + p);
}
console.log(nested.join("; "));

// A switch whose cases end in return, throw and break in different shapes.
function shapes(x) {
  switch (x) {
    case "r":
      return "returned";
    case "t":
      throw new Error("thrown");
    case "b":
      break;
    case "e":
  }
  return "after";
}
console.log(shapes("r"), shapes("b"), shapes("e"), shapes("z"));
try {
  shapes("t");
} catch (e) {
  console.log(e.message);
}
