// Identifiers outside ASCII: characters that may start an identifier may also continue it,
// characters added to the identifier classes by recent Unicode versions, and words of the
// output that must stay apart when the next name begins with such a character.
var ℘℘ = "double weierstrass", _・･ = "middle dots", aࢗ = "pepet";
console.log(℘℘, _・･, aࢗ);
class C {
  static ℘() { return "static method"; }
  static get ℮() { return "static getter"; }
  async ゛() { return "async method"; }
  get ゜() { return "getter"; }
}
console.log(C.℘(), C.℮, typeof C.prototype.゛, Object.getOwnPropertyNames(C.prototype).join());
new C().゛().then((v) => console.log(v, new C().゜));
function f() {
  var ℘ = 1, x℘ = 2;
  return typeof ℘ + x℘;
}
console.log(f());
