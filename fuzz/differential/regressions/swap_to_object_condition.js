// Minifying again made it longer: `!{}?a:b` was swapped to `{}?b:a`, which needs parentheses
// at the start of a statement.
class C14 {
  constructor(p15) {
    (!!!{}) ? v6 : (0);
  }
}
