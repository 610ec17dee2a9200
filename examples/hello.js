function add(first, second) {
  var total = first + second;
  return total;
}
console.log(add(1, 2));
