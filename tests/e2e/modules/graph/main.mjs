// Entry of a small module graph that uses every form of import and export. Run as is and with
// every file minified, it must print the same.
import CounterClass, { counterValue, incrementCounter, counterValue as sameCounter, resetCounter, e, t, setT } from "./counter.mjs";
import * as hubNamespace from "./hub.mjs";
import hubDefault, { allShapes, registeredAreas, shapes as shapesNamespace, reexportedSquare, describe, areaOf, liveCounter, CounterClass as CounterFromHub } from "./hub.mjs";
import describeShape, { "area of" as areaOfShape, Square, shapeCount } from "./shapes.mjs";
import answerValue, * as answerNamespace from "./answer.mjs";
import doubled, { tripled } from "./arrow.mjs";
import NamedDefault, { instanceCount } from "./named.mjs";
import labelledSearch, { found } from "./labels.mjs";

const printed = [];
function show(...items) {
  const line = items.map((item) => (typeof item === "string" ? item : JSON.stringify(item))).join(" ");
  printed.push(line);
  console.log(line);
}

// Live bindings, directly, under another name, through `export *` and through a re-export.
show("counter", counterValue, sameCounter, hubNamespace.counterValue, liveCounter);
incrementCounter(5);
show("counter", counterValue, sameCounter, hubNamespace.counterValue, liveCounter);
resetCounter();
show("counter", counterValue, sameCounter, hubNamespace.counterValue, liveCounter);

// One-letter names imported as they are, and a live one changed from outside.
show("short", e, t);
setT("changed t");
show("short", e, t);
function shadowing(e) {
  // A parameter named like an import it hides.
  return e * 2;
}
show("shadowing", shadowing(21), e);

// Namespaces list the exported names, which minifying must keep.
show("hub keys", Object.keys(hubNamespace));
show("shapes keys", Object.keys(shapesNamespace));
show("answer keys", Object.keys(answerNamespace));
show("same namespace", shapesNamespace === hubNamespace.shapes);

// Default exports of every kind; anonymous functions and classes are named "default".
show("defaults", answerValue, answerNamespace.default, doubled(4), tripled(4), hubDefault());
show("default names", CounterClass.name, hubDefault.name, doubled.name);
show("counter class", new CounterClass().describe(), CounterFromHub === CounterClass);
const firstNamed = NamedDefault.create();
new NamedDefault();
show("named default", instanceCount(), firstNamed instanceof NamedDefault);

// The cycle: shapes registered by hub.mjs while it was being evaluated.
show("areas", registeredAreas(), allShapes.length);
const bigSquare = reexportedSquare(7);
show("describe", describeShape(bigSquare), describe === describeShape, areaOf === areaOfShape);
show("shape count", shapeCount, bigSquare instanceof Square, areaOfShape(new Square(4)));
show("counter after shapes", counterValue);

// Labels.
show("labels", found, labelledSearch([[1, -1, 5], [7, 8, 9], [200, 3, 4]], 9));
show("labels", labelledSearch([[1, 2], [3, 4]], 3), labelledSearch([[101, 3]], 3));

// The module's own import.meta, and top-level await.
show("meta", new URL(import.meta.url).pathname.endsWith("/main.mjs"), typeof import.meta.resolve);
const awaited = await Promise.resolve("awaited");
show(awaited, printed.length);
