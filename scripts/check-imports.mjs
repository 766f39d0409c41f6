// Checks the imports of the web UI: no import cycle anywhere under the given
// root (type-only and lazy imports included), and dependencies that point one
// way: rules ← api ← store ← session ← scheduled ← frame ← the sidebar layout
// (search, sidebar, palette) ← the core's screens (sign-in, settings) ←
// domains ← the page.
// `ui/core` never imports a domain folder, and `ui/rules` imports nothing of
// the UI but itself.
//
//   node scripts/check-imports.mjs [root]     (default: ui)
//
// Prints each cycle and each import against the layers; exits 1 when any.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import process from "node:process";

const root = path.resolve(process.argv[2] ?? "ui");

/** Layers of the UI, lowest first; a file may import its own layer and lower ones. */
const LAYERS = [
  ["rules", ["rules/"]],
  ["api", ["core/api/"]],
  ["store", ["core/store/"]],
  ["session", ["core/session/"]],
  ["scheduled", ["core/scheduled/"]],
  ["frame", ["core/frame/"]],
  // The sidebar layout the page hands to the frame: the search shared with
  // the search screen, the sidebar, the palette and their composition.
  ["desktop", ["core/search/", "core/sidebar/", "core/palette/", "core/desktop/"]],
  // The core's own screens, which use the frame like any domain.
  ["core screens", ["core/sign-in/", "core/settings/"]],
];
const DOMAIN_FOLDERS = ["sales/", "field/", "paperwork/", "books/", "company/"];

function layerOf(relative) {
  const index = LAYERS.findIndex(([, prefixes]) => prefixes.some((prefix) => relative.startsWith(prefix)));
  if (index >= 0) return { index, name: LAYERS[index][0] };
  if (relative.startsWith("core/")) return { index: LAYERS.length - 1, name: "core" };
  if (DOMAIN_FOLDERS.some((prefix) => relative.startsWith(prefix))) return { index: LAYERS.length, name: "domains" };
  // The page entry and the list of domains sit above everything.
  return { index: LAYERS.length + 1, name: "page" };
}

function sourceFiles(dir) {
  const found = [];
  for (const name of readdirSync(dir)) {
    const full = path.join(dir, name);
    if (statSync(full).isDirectory()) {
      if (name !== "node_modules") found.push(...sourceFiles(full));
    } else if (/\.(ts|tsx|mts|js|mjs)$/.test(name) && !name.endsWith(".d.ts")) {
      found.push(full);
    }
  }
  return found;
}

// Static imports and re-exports (`import … from`, `import "…"`, `export … from`)
// and lazy ones (`import("…")`), with comments removed first.
const IMPORT =
  /(?:^|[\s;])(?:import|export)\s+(?:type\s+)?(?:[\w*${}\s,]+?\s+from\s+)?["']([^"']+)["']|\bimport\s*\(\s*["']([^"']+)["']\s*\)/g;

function importsOf(file) {
  const text = readFileSync(file, "utf8")
    .replace(/\/\*[\s\S]*?\*\//g, "")
    .replace(/(^|[^:"'`\\])\/\/.*$/gm, "$1");
  const specifiers = [];
  for (const match of text.matchAll(IMPORT)) specifiers.push(match[1] ?? match[2]);
  return specifiers.filter((s) => s.startsWith("."));
}

function resolve(from, specifier) {
  const base = path.resolve(path.dirname(from), specifier);
  const candidates = [base, ...[".ts", ".tsx", ".mts", ".js", ".mjs"].map((e) => base + e)];
  candidates.push(...["index.ts", "index.tsx"].map((n) => path.join(base, n)));
  return candidates.find((c) => existsSync(c) && statSync(c).isFile());
}

const files = sourceFiles(root);
const graph = new Map();
const problems = [];
for (const file of files) {
  const edges = [];
  for (const specifier of importsOf(file)) {
    const target = resolve(file, specifier);
    if (target?.startsWith(root + path.sep)) edges.push(target);
  }
  graph.set(file, edges);
}

// Layers.
const rel = (file) => path.relative(root, file).split(path.sep).join("/");
for (const [file, edges] of graph) {
  if (/\.(test|fixture|fake)\.tsx?$/.test(file)) continue;
  const from = layerOf(rel(file));
  for (const target of edges) {
    const to = layerOf(rel(target));
    if (to.index > from.index) {
      problems.push(`${rel(file)} (${from.name}) importe ${rel(target)} (${to.name}), d'une couche au-dessus`);
    }
  }
}

// Cycles: the strongly connected components of more than one file (or a file importing itself).
let counter = 0;
const index = new Map();
const low = new Map();
const stack = [];
const onStack = new Set();
const components = [];
function connect(start) {
  // Iterative Tarjan, so that deep import chains cannot overflow the stack.
  const work = [[start, 0]];
  index.set(start, counter);
  low.set(start, counter++);
  stack.push(start);
  onStack.add(start);
  while (work.length > 0) {
    const frame = work[work.length - 1];
    const [node, next] = frame;
    const edges = graph.get(node) ?? [];
    if (next < edges.length) {
      frame[1]++;
      const target = edges[next];
      if (!index.has(target)) {
        index.set(target, counter);
        low.set(target, counter++);
        stack.push(target);
        onStack.add(target);
        work.push([target, 0]);
      } else if (onStack.has(target)) {
        low.set(node, Math.min(low.get(node), index.get(target)));
      }
      continue;
    }
    work.pop();
    if (work.length > 0) {
      const parent = work[work.length - 1][0];
      low.set(parent, Math.min(low.get(parent), low.get(node)));
    }
    if (low.get(node) === index.get(node)) {
      const component = [];
      let member;
      do {
        member = stack.pop();
        onStack.delete(member);
        component.push(member);
      } while (member !== node);
      if (component.length > 1 || (graph.get(node) ?? []).includes(node)) components.push(component);
    }
  }
}
for (const file of graph.keys()) if (!index.has(file)) connect(file);

/** One cycle through the component, for the message. */
function cycleIn(component) {
  const members = new Set(component);
  const start = component.slice().sort()[0];
  const previous = new Map([[start, null]]);
  const queue = [start];
  while (queue.length > 0) {
    const node = queue.shift();
    for (const target of graph.get(node) ?? []) {
      if (target === start) {
        const loop = [];
        for (let at = node; at !== null; at = previous.get(at)) loop.unshift(rel(at));
        return [...loop, rel(start)];
      }
      if (members.has(target) && !previous.has(target)) {
        previous.set(target, node);
        queue.push(target);
      }
    }
  }
  return [rel(start)];
}
for (const component of components) {
  problems.push(`cycle d'imports (${component.length} fichiers) : ${cycleIn(component).join(" → ")}`);
}

if (problems.length > 0) {
  for (const problem of problems) console.error(problem);
  console.error(`${problems.length} problème(s) d'imports dans ${path.relative(process.cwd(), root) || "."}`);
  process.exit(1);
}
console.log(`imports: ${files.length} files, no cycle, layers respected`);
