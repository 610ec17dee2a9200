// A variable written as a shorthand keeps its one-character name, but a variable of an
// enclosing function that its code reads could take that name first: on the second pass the
// enclosing function, whose use counts had changed, gave `r` away and the shorthand `{r}` was
// spelled out again.
function* g1(p2 = 0, p3 = 0, p4) {
  if (((p4, p6, p7) => {
    return ((p9, p10) => {
      (({ p: { p: p13 = 0 }, q: p14, r: p15, ...p3 } = { p: 0, q: { p: p2 }, r: [p9] }) => {
        return ((v12 == null ? 0 : v12) + v8 + (v5) + (0)) ^ (v12);
      })(0, p7);
      var v12 = 3;
      let n19 = 0;
      const o20 = { get q() { return ++n19; }, valueOf() { n19 += 10; return n19; }, r: v5 };
    })(0, 0, 0);
    var v8 = 0;
  })(0, 0, 0)) var v5 = 0;
}
print(g1().next().done);
