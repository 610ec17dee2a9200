// A live binding: importers see `counterValue` change when these functions change it.
console.log("evaluating counter.mjs");

export let counterValue = 0;

export function incrementCounter(incrementStep = 1) {
  counterValue += incrementStep;
  return counterValue;
}

export function resetCounter() {
  counterValue = 0;
}

const counterLabel = "counter";
export { counterLabel, counterLabel as label };

// One-letter exports: their names must stay, and no renamed variable may take them.
export const e = "export e";
export let t = "export t";
export function setT(value) {
  t = value;
}

// An anonymous class as the default export is named "default".
export default class {
  describe() {
    return counterLabel + "=" + counterValue;
  }
}
