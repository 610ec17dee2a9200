// In a script, `await` is an ordinary identifier outside async functions, at the top too.
var await = "await as a top-level variable";
function read() {
  return await.length;
}
console.log(await, read());
