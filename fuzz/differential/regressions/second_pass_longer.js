// Minifying the output again made it longer: the first pass happened to give a destructured
// variable the name of its key (shorthand `r`), the second did not.
let fuel = 225;
function* g48(p49, p50, p51) {
  if (--fuel < 0) return;
  var v53 = 0;
  var { p: { p: v55, q: v56 = [], r: v57 } } = v52;
  var v52;
}
