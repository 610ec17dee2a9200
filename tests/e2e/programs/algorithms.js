// Ordinary code of moderate size: sorting, a priority queue, shortest paths, an LRU
// cache, a tokenizer and recursive-descent evaluator, and a small text formatter.
function quickSort(list, compare) {
  compare = compare || function (a, b) {
    return a < b ? -1 : a > b ? 1 : 0;
  };
  if (list.length <= 1) return list.slice();
  var pivot = list[Math.floor(list.length / 2)];
  var less = [], equal = [], greater = [];
  for (var i = 0; i < list.length; i++) {
    var c = compare(list[i], pivot);
    (c < 0 ? less : c > 0 ? greater : equal).push(list[i]);
  }
  return quickSort(less, compare).concat(equal, quickSort(greater, compare));
}
function mergeSort(list) {
  if (list.length < 2) return list;
  const middle = list.length >> 1;
  const left = mergeSort(list.slice(0, middle));
  const right = mergeSort(list.slice(middle));
  const merged = [];
  let li = 0, ri = 0;
  while (li < left.length && ri < right.length) merged.push(left[li] <= right[ri] ? left[li++] : right[ri++]);
  return merged.concat(left.slice(li), right.slice(ri));
}
var seed = 12345;
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
var numbers = [];
for (var n = 0; n < 40; n++) numbers.push(Math.floor(random() * 1000));
console.log(quickSort(numbers).join(" "));
console.log(mergeSort(numbers).join(" ") === quickSort(numbers).join(" "), quickSort(["pear", "Apple", "fig"], (a, b) => a.localeCompare(b, "en")).join());

class PriorityQueue {
  #heap = [];
  #less;
  constructor(less = (a, b) => a < b) {
    this.#less = less;
  }
  get size() {
    return this.#heap.length;
  }
  push(value) {
    const heap = this.#heap;
    heap.push(value);
    let index = heap.length - 1;
    while (index > 0) {
      const parent = (index - 1) >> 1;
      if (!this.#less(heap[index], heap[parent])) break;
      [heap[index], heap[parent]] = [heap[parent], heap[index]];
      index = parent;
    }
    return this;
  }
  pop() {
    const heap = this.#heap;
    const top = heap[0];
    const last = heap.pop();
    if (heap.length) {
      heap[0] = last;
      let index = 0;
      for (;;) {
        let smallest = index;
        const l = 2 * index + 1, r = l + 1;
        if (l < heap.length && this.#less(heap[l], heap[smallest])) smallest = l;
        if (r < heap.length && this.#less(heap[r], heap[smallest])) smallest = r;
        if (smallest === index) break;
        [heap[index], heap[smallest]] = [heap[smallest], heap[index]];
        index = smallest;
      }
    }
    return top;
  }
}
function dijkstra(graph, start) {
  var dist = {};
  var prev = {};
  Object.keys(graph).forEach(function (node) {
    dist[node] = Infinity;
  });
  dist[start] = 0;
  var queue = new PriorityQueue((a, b) => a[0] < b[0]);
  queue.push([0, start]);
  while (queue.size) {
    var [d, node] = queue.pop();
    if (d > dist[node]) continue;
    for (var [next, weight] of Object.entries(graph[node])) {
      var alt = d + weight;
      if (alt < dist[next]) {
        dist[next] = alt;
        prev[next] = node;
        queue.push([alt, next]);
      }
    }
  }
  function path(to) {
    var steps = [to];
    while (prev[to] !== undefined) steps.unshift((to = prev[to]));
    return steps.join(">");
  }
  return Object.keys(dist).map((k) => k + "=" + dist[k] + "(" + path(k) + ")").join(" ");
}
console.log(dijkstra({ a: { b: 7, c: 9, f: 14 }, b: { a: 7, c: 10, d: 15 }, c: { a: 9, b: 10, d: 11, f: 2 }, d: { b: 15, c: 11, e: 6 }, e: { d: 6, f: 9 }, f: { a: 14, c: 2, e: 9 } }, "a"));

class LRUCache {
  constructor(capacity) {
    this.capacity = capacity;
    this.map = new Map();
    this.evicted = [];
  }
  get(key) {
    if (!this.map.has(key)) return undefined;
    const value = this.map.get(key);
    this.map.delete(key);
    this.map.set(key, value);
    return value;
  }
  set(key, value) {
    if (this.map.has(key)) this.map.delete(key);
    else if (this.map.size >= this.capacity) {
      const oldest = this.map.keys().next().value;
      this.map.delete(oldest);
      this.evicted.push(oldest);
    }
    this.map.set(key, value);
    return this;
  }
}
var cache = new LRUCache(3);
cache.set("a", 1).set("b", 2).set("c", 3);
cache.get("a");
cache.set("d", 4).set("e", 5);
console.log([...cache.map.keys()].join(), cache.evicted.join(), cache.get("b"), cache.get("a"));

// Tokenizer and evaluator for arithmetic with variables, functions and precedence.
function tokenize(source) {
  var tokens = [];
  var pattern = /\s*(?:(\d+(?:\.\d*)?|\.\d+)|([A-Za-z_]\w*)|(\*\*|[-+*/%^(),=]))/y;
  var match;
  while (pattern.lastIndex < source.length) {
    var start = pattern.lastIndex;
    match = pattern.exec(source);
    if (!match) throw new SyntaxError("bad input at " + start);
    if (match[1] !== undefined) tokens.push({ type: "num", value: parseFloat(match[1]) });
    else if (match[2] !== undefined) tokens.push({ type: "name", value: match[2] });
    else tokens.push({ type: "op", value: match[3] });
  }
  return tokens;
}
function evaluate(source, env) {
  var tokens = tokenize(source);
  var pos = 0;
  function peek(value) {
    return pos < tokens.length && tokens[pos].type === "op" && tokens[pos].value === value;
  }
  function expect(value) {
    if (!peek(value)) throw new SyntaxError("expected " + value);
    pos++;
  }
  function expression() {
    var left = term();
    while (peek("+") || peek("-")) {
      var op = tokens[pos++].value;
      var right = term();
      left = op === "+" ? left + right : left - right;
    }
    return left;
  }
  function term() {
    var left = power();
    while (peek("*") || peek("/") || peek("%")) {
      var op = tokens[pos++].value;
      var right = power();
      left = op === "*" ? left * right : op === "/" ? left / right : left % right;
    }
    return left;
  }
  function power() {
    var base = unary();
    if (peek("**") || peek("^")) {
      pos++;
      return base ** power();
    }
    return base;
  }
  function unary() {
    if (peek("-")) {
      pos++;
      return -unary();
    }
    if (peek("+")) {
      pos++;
      return +unary();
    }
    return primary();
  }
  function primary() {
    var token = tokens[pos++];
    if (!token) throw new SyntaxError("unexpected end");
    if (token.type === "num") return token.value;
    if (token.type === "name") {
      if (peek("(")) {
        pos++;
        var args = [];
        if (!peek(")")) {
          do args.push(expression());
          while (peek(",") && ++pos);
        }
        expect(")");
        return env[token.value].apply(null, args);
      }
      if (!(token.value in env)) throw new ReferenceError(token.value);
      return env[token.value];
    }
    if (token.value === "(") {
      var inner = expression();
      expect(")");
      return inner;
    }
    throw new SyntaxError("unexpected " + token.value);
  }
  var result = expression();
  if (pos !== tokens.length) throw new SyntaxError("trailing input");
  return result;
}
var env = { x: 3, y: 4, pi: 3.14159, max: Math.max, hyp: (a, b) => Math.sqrt(a * a + b * b) };
["1 + 2 * 3", "(1 + 2) * 3", "2 ** 3 ** 2", "-2 ^ 2", "hyp(x, y) + max(1, 7, 2)", "10 % 4 - -x", ".5 + 1.", "pi * x ** 2", "1 +", "z + 1", "2 $ 3"].forEach(function (src) {
  try {
    console.log(src, "=>", evaluate(src, env));
  } catch (e) {
    console.log(src, "=>", e.name, e.message);
  }
});

// A text formatter: wrap words to a width and justify.
function wrap(text, width) {
  var words = text.split(/\s+/).filter(Boolean);
  var lines = [];
  var line = [];
  var length = 0;
  for (var word of words) {
    if (length + word.length + line.length > width && line.length) {
      lines.push(line);
      line = [];
      length = 0;
    }
    line.push(word);
    length += word.length;
  }
  if (line.length) lines.push(line);
  return lines.map(function (ws, index) {
    if (index === lines.length - 1 || ws.length === 1) return ws.join(" ");
    var total = ws.reduce((sum, w) => sum + w.length, 0);
    var gaps = ws.length - 1;
    var spaces = width - total;
    return ws.reduce(function (acc, w, i) {
      if (i === 0) return w;
      var pad = Math.floor(spaces / gaps) + (i <= spaces % gaps ? 1 : 0);
      return acc + " ".repeat(pad) + w;
    }, "");
  });
}
console.log(wrap("The quick brown fox jumps over the lazy dog and keeps running far away from the hunters", 24).map((l) => "|" + l + "|").join("\n"));

// Primes, gcd, and memoised partitions.
function sieve(limit) {
  var flags = new Uint8Array(limit + 1);
  var primes = [];
  for (var p = 2; p <= limit; p++) {
    if (flags[p]) continue;
    primes.push(p);
    for (var m = p * p; m <= limit; m += p) flags[m] = 1;
  }
  return primes;
}
var gcd = (a, b) => (b ? gcd(b, a % b) : a);
var partitions = (function () {
  var memo = new Map();
  return function count(total, max) {
    if (total === 0) return 1;
    if (total < 0 || max === 0) return 0;
    var key = total + "," + max;
    if (!memo.has(key)) memo.set(key, count(total - max, max) + count(total, max - 1));
    return memo.get(key);
  };
})();
console.log(sieve(100).join(","), gcd(1071, 462), partitions(50, 50));
