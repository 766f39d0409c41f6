// Serves the built UI (dist/) on 127.0.0.1:1420 with the production policy,
// following the same path rules as the desktop shell: unknown paths give the page.
import { createReadStream, readdirSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, resolve } from "node:path";
import { apiUrl } from "../config/build-settings.mjs";
import { buildPolicy, scriptHashSource } from "../config/csp.mjs";

const root = resolve(process.env.ARDOXA_WEB_DIST || new URL("../dist", import.meta.url).pathname);
const port = Number(process.env.ARDOXA_UI_PORT || 1420);

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".json": "application/json",
  ".woff2": "font/woff2",
  ".wasm": "application/wasm",
};

function listFiles(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? listFiles(join(dir, e.name)) : [join(dir, e.name)],
  );
}

const scriptHashes = listFiles(root)
  .filter((f) => /\.m?js$/.test(f))
  .sort()
  .map((f) => scriptHashSource(readFileSync(f)));
const policy = buildPolicy({ apiUrl: apiUrl(), scriptHashes });

function isFile(key) {
  const path = join(root, key);
  if (!path.startsWith(root + "/")) return false;
  try {
    return statSync(path).isFile();
  } catch {
    return false;
  }
}

function lookup(rawPath) {
  let p = rawPath.split("?")[0].replace(/\/$/, "");
  try {
    p = decodeURIComponent(p);
  } catch {
    p = "";
  }
  const key = p === "" ? "index.html" : p.replace(/^\//, "");
  return [key, `${key}.html`, `${key}/index.html`, "index.html"].find(isFile);
}

createServer((req, res) => {
  const key = lookup(req.url || "/");
  if (!key) {
    res.writeHead(500).end();
    return;
  }
  const headers = { "content-type": TYPES[extname(key)] || "application/octet-stream", "cache-control": "no-store" };
  if (key.endsWith(".html")) headers["content-security-policy"] = policy;
  res.writeHead(200, headers);
  createReadStream(join(root, key)).pipe(res);
}).listen(port, "127.0.0.1", () => {
  console.log(`Interface servie sur http://127.0.0.1:${port}/ (service : ${apiUrl()})`);
});
