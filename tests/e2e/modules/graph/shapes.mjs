// Half of an import cycle with hub.mjs: hub.mjs imports this module, which imports hub.mjs
// back. Whichever is evaluated first sees the other's bindings before they are set.
import { incrementCounter, counterValue } from "./counter.mjs";
import { hubName, registerShape, hubReady } from "./hub.mjs";

console.log("evaluating shapes.mjs");
// hub.mjs has not run yet: its `let` is still in its temporal dead zone here.
try {
  console.log("hubReady early:", hubReady);
} catch (error) {
  console.log("hubReady early throws", error.name);
}
// A hoisted function of the module that is still being evaluated can be called already.
console.log("hubName early:", hubName());

export class Square {
  constructor(squareSide) {
    this.side = squareSide;
    incrementCounter();
  }
  area() {
    return this.side * this.side;
  }
}

export const makeSquare = (squareSide) => new Square(squareSide);

function areaOfShape(someShape) {
  return someShape.area();
}
// An export whose name is no identifier.
export { areaOfShape as "area of" };

export var shapeCount = 0;

// A named default export binds its name in this module too.
export default function describeShape(someShape) {
  shapeCount++;
  return `${hubName()}: square ${someShape.side} has area ${areaOfShape(someShape)} (counter ${counterValue})`;
}
describeShape.calls = 0;

export function registerAll() {
  for (const side of [1, 2, 3]) registerShape(makeSquare(side));
  describeShape.calls++;
  return describeShape.calls;
}
