// Async functions and await: the order of microtasks, promise chains, async arrows and
// methods, async generators with for await, and rejections caught with try/catch.
var events = [];
function log(s) {
  events.push(s);
}

async function first() {
  log("first start");
  await null;
  log("first after await 1");
  await second();
  log("first after second");
  return "first result";
}
async function second() {
  log("second start");
  await undefined;
  log("second after await");
}
log("script start");
setTimeout(function () {
  log("timeout");
}, 0);
var pf = first();
Promise.resolve()
  .then(function () {
    log("then 1");
  })
  .then(function () {
    log("then 2");
  })
  .then(function () {
    log("then 3");
  });
queueMicrotask(function () {
  log("microtask");
});
log("script end");

// await on a thenable, on a resolved promise, and a rejected promise.
var thenable = {
  then: function (resolve) {
    log("thenable.then called");
    resolve("thenable value");
  },
};
async function useThenable() {
  var v = await thenable;
  log("got " + v);
  try {
    await Promise.reject(new RangeError("bad"));
  } catch (e) {
    log("caught " + e.name + ": " + e.message);
  } finally {
    log("finally in async");
  }
  return v.length;
}

// async arrows, methods and class methods; this and arguments inside them.
var service = {
  prefix: "svc",
  async fetch(id) {
    await 0;
    return this.prefix + ":" + id;
  },
  fetchAll: async function () {
    var args = Array.prototype.slice.call(arguments);
    var results = [];
    for (var id of args) results.push(await this.fetch(id));
    return results.join(",");
  },
};
var double = async (x) => (await x) * 2;
var parallel = async () => Promise.all([double(1), double(Promise.resolve(2)), double(3)]);

class Queue {
  #items = [];
  async push(v) {
    await null;
    this.#items.push(v);
    return this.#items.length;
  }
  static async create(values) {
    var q = new Queue();
    for (const v of values) await q.push(v);
    return q.#items.join("-");
  }
}

// Async generators and for await.
async function* ticker(n) {
  for (let i = 0; i < n; i++) {
    await null;
    yield "tick" + i;
  }
}
async function consume() {
  var got = [];
  for await (const t of ticker(3)) got.push(t);
  for await (const v of [Promise.resolve("p1"), "plain", Promise.resolve("p2")]) got.push(v);
  return got.join(" ");
}

// Promise combinators.
function delayValue(v, fail) {
  return new Promise(function (resolve, reject) {
    queueMicrotask(function () {
      fail ? reject(new Error(v)) : resolve(v);
    });
  });
}

async function main() {
  log("main awaits first: " + (await pf));
  log("thenable length " + (await useThenable()));
  log(await service.fetchAll(1, 2, 3));
  log("parallel " + (await parallel()).join(","));
  log("queue " + (await Queue.create(["a", "b", "c"])));
  log(await consume());
  var settled = await Promise.allSettled([delayValue("ok"), delayValue("no", true)]);
  log(settled.map((s) => s.status + ":" + (s.value || s.reason.message)).join(","));
  log("race " + (await Promise.race([delayValue("fast"), new Promise(() => {})])));
  log("any " + (await Promise.any([delayValue("x", true), delayValue("y")])));
  try {
    await Promise.any([delayValue("e1", true)]);
  } catch (e) {
    log(e.constructor.name + " " + e.errors.length);
  }
  // An async function returns a new promise even for a returned promise.
  var inner = Promise.resolve(1);
  var wrapped = (async () => inner)();
  log("wrapped is new promise: " + (wrapped !== inner));
  // Ordering of two interleaved async functions.
  var order = [];
  async function a() {
    order.push("a1");
    await null;
    order.push("a2");
    await null;
    order.push("a3");
  }
  async function b() {
    order.push("b1");
    await null;
    order.push("b2");
  }
  await Promise.all([a(), b()]);
  log(order.join(","));
}
main().then(function () {
  setTimeout(function () {
    console.log(events.join("\n"));
  }, 0);
});
