// Minifying the output again made it longer: the first pass happened to give a destructured
// variable the name of its key (shorthand `r=0`); the second, which met the variables in
// another order, gave that name to another one.
let f1 = function (p2, p3) {
  class C4 {
    m(p6) {
      const o11 = { get p() { return ++n10; }, valueOf() { n10 += 10; return n10; }, r: 0 };
      function f16({ p: { p: p17, q: p18 = 0, r: p19 }, q: p2, r: p20 = 0 ? o11 : 0 } = p3, p13 = 0) {
        return v9;
      }
      var v9;
    }
  }
};
