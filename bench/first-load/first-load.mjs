// Reads a web build's manifest and prints the first-load JavaScript (the entry
// chunk and everything it imports statically) against the whole build's, in
// bytes as written and gzip-compressed, as ratios. The PDF renderer is loaded
// only by the views that draw documents; the second line leaves it out of the
// whole, to compare with the application's own code.
import { readFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

const dist = process.argv[2];
const manifest = JSON.parse(readFileSync(path.join(dist, ".vite", "manifest.json"), "utf8"));
const chunks = Object.entries(manifest).filter(([, chunk]) => /\.m?js$/.test(chunk.file));
const sizes = (file) => {
  const bytes = readFileSync(path.join(dist, file));
  return { raw: bytes.length, gzip: gzipSync(bytes).length };
};

const firstLoad = new Set();
const visit = (key) => {
  if (firstLoad.has(key)) return;
  firstLoad.add(key);
  for (const imported of manifest[key].imports ?? []) visit(imported);
};
for (const [key, chunk] of chunks) if (chunk.isEntry) visit(key);

const sum = (keys) =>
  keys.reduce(
    (total, key) => {
      const size = sizes(manifest[key].file);
      return { raw: total.raw + size.raw, gzip: total.gzip + size.gzip };
    },
    { raw: 0, gzip: 0 },
  );
const isPdfRenderer = ([key, chunk]) => key.includes("pdfjs-dist") || chunk.file.includes("pdf.worker");
const all = sum(chunks.map(([key]) => key));
const app = sum(chunks.filter((entry) => !isPdfRenderer(entry)).map(([key]) => key));
const first = sum([...firstLoad]);
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const ratio = (a, b) => (a / b).toFixed(3);

console.log(`chunks: ${chunks.length} (first load: ${firstLoad.size})`);
console.log(
  `first load ${kib(first.raw)} (gzip ${kib(first.gzip)}) / whole build ${kib(all.raw)} (gzip ${kib(all.gzip)})` +
    ` → ratio ${ratio(first.raw, all.raw)} (gzip ${ratio(first.gzip, all.gzip)})`,
);
console.log(
  `first load ${kib(first.raw)} / application code without the PDF renderer ${kib(app.raw)}` +
    ` → ratio ${ratio(first.raw, app.raw)} (gzip ${ratio(first.gzip, app.gzip)}); goal ≤ 0.333`,
);
