// Prints a transcript of three.js's API for the end-to-end module check: three.module.js, an
// ES module that imports three.core.js beside it.
// Usage: node three.driver.mjs path/to/dir (holding three.module.js and three.core.js)
import path from "node:path";
import { pathToFileURL } from "node:url";

const THREE = await import(pathToFileURL(path.join(process.argv[2], "three.module.js")).href);

// Numbers exactly as computed: a changed operation order shows in the last digits.
function show(label, value) {
  const text = JSON.stringify(value, (k, v) => {
    if (k === "uuid") return "<uuid>"; // random
    if (typeof v === "number" && !isFinite(v)) return String(v);
    if (ArrayBuffer.isView(v)) return Array.from(v);
    return v;
  });
  console.log(label + ": " + text);
}
const list = (v) => v.toArray();

// The module's exports: their names are the interface, whatever the minifier does inside.
const names = Object.keys(THREE);
show("exports", [names.length, names.slice(0, 5), names.slice(-5)]);
show("REVISION", THREE.REVISION);
show("constants", [THREE.RGBAFormat, THREE.FloatType, THREE.LinearFilter, THREE.DoubleSide]);

// Vectors, matrices, quaternions, Euler angles.
const a = new THREE.Vector3(1, 2, 3);
const b = new THREE.Vector3(-4, 0.5, 2);
show("vector", [list(a.clone().add(b)), a.dot(b), list(a.clone().cross(b)), a.length(), a.distanceTo(b)]);
show("vector2", [list(a.clone().lerp(b, 0.25)), list(a.clone().normalize()), a.angleTo(b)]);
const q = new THREE.Quaternion().setFromEuler(new THREE.Euler(0.3, -0.7, 1.1, "YXZ"));
const q2 = new THREE.Quaternion().setFromAxisAngle(new THREE.Vector3(0, 1, 0), Math.PI / 3);
show("quaternion", [list(q), list(q.clone().slerp(q2, 0.4)), q.angleTo(q2)]);
const m = new THREE.Matrix4().compose(a, q, new THREE.Vector3(2, 2, 0.5));
const pos = new THREE.Vector3(), rot = new THREE.Quaternion(), scl = new THREE.Vector3();
m.decompose(pos, rot, scl);
show("matrix", [list(m), m.determinant(), list(m.clone().invert())]);
show("decompose", [list(pos), list(rot), list(scl)]);
show("euler", list(new THREE.Euler().setFromRotationMatrix(m, "ZXY")));
const n3 = new THREE.Matrix3().getNormalMatrix(m);
show("matrix3", list(n3));
show("transform", [list(a.clone().applyMatrix4(m)), list(b.clone().applyQuaternion(q))]);

// Colors.
const c = new THREE.Color("#3a7fcc");
const hsl = {};
c.getHSL(hsl);
show("color", [c.getHex(), c.getHexString(), hsl, c.getStyle(), list(c.clone().lerp(new THREE.Color(1, 0, 0), 0.5))]);
show("color names", [new THREE.Color("salmon").getHex(), new THREE.Color("hsl(120, 50%, 25%)").getHex()]);

// Geometry: bounds, rays, planes, triangles.
const box = new THREE.Box3().setFromPoints([a, b, new THREE.Vector3(0, -3, 1)]);
const sphere = box.getBoundingSphere(new THREE.Sphere());
show("box", [list(box.min), list(box.max), list(box.getSize(new THREE.Vector3())), sphere.radius]);
const ray = new THREE.Ray(new THREE.Vector3(-10, 0, 1), new THREE.Vector3(1, 0, 0));
show("ray", [list(ray.intersectBox(box, new THREE.Vector3())), ray.distanceToPoint(a), ray.intersectsSphere(sphere)]);
const plane = new THREE.Plane().setFromCoplanarPoints(a, b, new THREE.Vector3(0, 0, 0));
show("plane", [list(plane.normal), plane.constant, plane.distanceToPoint(new THREE.Vector3(1, 1, 1))]);
const tri = new THREE.Triangle(a, b, new THREE.Vector3(0, 0, 0));
show("triangle", [tri.getArea(), list(tri.getNormal(new THREE.Vector3())), tri.containsPoint(new THREE.Vector3(0.1, 0.1, 0.1))]);

// Buffer geometries.
for (const g of [
  new THREE.BoxGeometry(1, 2, 3, 2, 2, 2),
  new THREE.SphereGeometry(1.5, 12, 8),
  new THREE.TorusKnotGeometry(1, 0.3, 32, 6),
  new THREE.CylinderGeometry(1, 0.5, 2, 10),
  new THREE.IcosahedronGeometry(1, 1),
]) {
  g.computeBoundingBox();
  g.computeBoundingSphere();
  show(g.type, [
    g.attributes.position.count,
    g.index ? g.index.count : null,
    list(g.boundingBox.min),
    list(g.boundingBox.max),
    g.boundingSphere.radius,
    g.attributes.normal.array.slice(0, 6),
  ]);
}
const shape = new THREE.Shape();
shape.moveTo(0, 0);
shape.lineTo(2, 0);
shape.quadraticCurveTo(3, 1, 2, 2);
shape.lineTo(0, 2);
shape.holes.push(new THREE.Path().absarc(1, 1, 0.4, 0, Math.PI * 2, true));
const extruded = new THREE.ExtrudeGeometry(shape, { depth: 0.5, bevelEnabled: true, bevelSegments: 2, steps: 2 });
show("extrude", [extruded.attributes.position.count, extruded.groups.length, extruded.attributes.uv.array.slice(0, 8)]);
const edges = new THREE.EdgesGeometry(new THREE.BoxGeometry());
show("edges", edges.attributes.position.count);

// Curves.
const curve = new THREE.CatmullRomCurve3([a, b, new THREE.Vector3(0, 0, 0), new THREE.Vector3(5, 5, 5)]);
show("curve", [curve.getLength(), list(curve.getPointAt(0.3)), curve.getPoints(4).map(list)]);
const bezier = new THREE.CubicBezierCurve(new THREE.Vector2(0, 0), new THREE.Vector2(1, 2), new THREE.Vector2(3, 2), new THREE.Vector2(4, 0));
show("bezier", [bezier.getLength(), list(bezier.getTangent(0.5))]);

// A scene: hierarchy, world matrices, raycasting.
const scene = new THREE.Scene();
const group = new THREE.Group();
group.position.set(1, 0, 0);
group.rotation.y = 0.5;
scene.add(group);
const mesh = new THREE.Mesh(new THREE.BoxGeometry(1, 1, 1), new THREE.MeshStandardMaterial({ color: 0x336699, roughness: 0.25 }));
mesh.name = "box";
mesh.position.set(0, 1, -2);
group.add(mesh);
scene.updateMatrixWorld(true);
show("world", [list(mesh.getWorldPosition(new THREE.Vector3())), list(mesh.matrixWorld)]);
const raycaster = new THREE.Raycaster(new THREE.Vector3(0, 1, 5), new THREE.Vector3(0, 0, -1));
const hits = raycaster.intersectObject(scene, true);
show("raycast", hits.map((h) => [h.distance, list(h.point), h.faceIndex, h.object.name]));
show("material", [mesh.material.type, mesh.material.color.getHex(), mesh.material.roughness, mesh.material.side]);
const json = mesh.toJSON();
show("json", [json.metadata, json.object.type, json.geometries.length, json.materials[0].type]);
const camera = new THREE.PerspectiveCamera(60, 16 / 9, 0.1, 100);
camera.position.set(3, 4, 5);
camera.lookAt(0, 0, 0);
camera.updateMatrixWorld();
show("camera", [list(camera.projectionMatrix), list(a.clone().project(camera))]);

// Animation.
const track = new THREE.VectorKeyframeTrack(".position", [0, 1, 2], [0, 0, 0, 1, 2, 3, 4, 4, 4]);
const clip = new THREE.AnimationClip("move", -1, [track]);
const mixer = new THREE.AnimationMixer(mesh);
mixer.clipAction(clip).play();
mixer.update(0.5);
show("animation", [clip.duration, list(mesh.position)]);
mixer.update(1);
show("animation", list(mesh.position));

// Helpers.
show("math", [THREE.MathUtils.clamp(5, 0, 3), THREE.MathUtils.lerp(1, 3, 0.25), THREE.MathUtils.degToRad(90),
  THREE.MathUtils.isPowerOfTwo(64), THREE.MathUtils.ceilPowerOfTwo(100), THREE.MathUtils.smoothstep(0.3, 0, 1)]);
const events = [];
const dispatcher = new THREE.EventDispatcher();
dispatcher.addEventListener("ping", (event) => events.push(event.type + ":" + event.value));
dispatcher.dispatchEvent({ type: "ping", value: 7 });
show("events", events);
