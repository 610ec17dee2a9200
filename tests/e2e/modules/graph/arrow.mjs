// An arrow function as the default export is named "default".
export default (doubledValue) => doubledValue * 2;
export const tripled = (tripledValue) => tripledValue * 3;
