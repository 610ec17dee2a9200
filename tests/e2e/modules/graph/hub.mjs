// Re-exports in every form, and the other half of the cycle with shapes.mjs.
export * from "./counter.mjs";
export * as shapes from "./shapes.mjs";
export { makeSquare as reexportedSquare, default as describe, "area of" as areaOf } from "./shapes.mjs";
export { default as CounterClass, counterValue as liveCounter } from "./counter.mjs";
import { Square, registerAll } from "./shapes.mjs";

console.log("evaluating hub.mjs");

const shapeRegistry = [];

export function hubName() {
  return "hub";
}

export function registerShape(someShape) {
  if (!(someShape instanceof Square)) throw new TypeError("not a square");
  shapeRegistry.push(someShape);
  return shapeRegistry.length;
}

export function registeredAreas() {
  return shapeRegistry.map((someShape) => someShape.area());
}

export { shapeRegistry as allShapes };
export let hubReady = true;
console.log("registerAll:", registerAll());

// An anonymous function as the default export is named "default".
export default function () {
  return "hub default with " + shapeRegistry.length + " shapes";
}
