// An expression as the default export, and names exported under other names.
const baseValue = 6;
const factorValue = 7;
export default baseValue * factorValue;
export { baseValue as base, factorValue as factor, baseValue as default2 };
