// The server of a built UI, under the production policy and with the desktop
// shell's path rules (unknown paths give the page). `roots` are looked up in
// order, so a test page can be served over the web build without entering it.
import { createReadStream, readdirSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, resolve } from "node:path";
import { buildPolicy, scriptHashSource } from "../config/csp.mjs";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".json": "application/json",
  ".woff2": "font/woff2",
  ".wasm": "application/wasm",
  ".pdf": "application/pdf",
  ".png": "image/png",
};

function listFiles(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? listFiles(join(dir, e.name)) : [join(dir, e.name)],
  );
}

/** The production policy naming the hash of every script under the roots. */
export function productionPolicy(roots, apiUrl) {
  const scriptHashes = roots
    .flatMap((root) => listFiles(root))
    .filter((f) => /\.m?js$/.test(f))
    .sort()
    .map((f) => scriptHashSource(readFileSync(f)));
  return buildPolicy({ apiUrl, scriptHashes });
}

/**
 * @param {{roots: string[], apiUrl: string, mounts?: Record<string, string>, policy?: string}} options
 *   `mounts` serves a folder under a path prefix ("/fixtures/" → a folder), as files only;
 *   `policy` replaces the production policy (a test replays the desktop shell's own).
 */
export function createUiServer({ roots, apiUrl, mounts = {}, policy: givenPolicy }) {
  const dirs = roots.map((root) => resolve(root));
  const policy = givenPolicy ?? productionPolicy(dirs, apiUrl);

  const fileIn = (dir, key) => {
    const path = join(dir, key);
    if (!path.startsWith(dir + "/")) return undefined;
    try {
      return statSync(path).isFile() ? path : undefined;
    } catch {
      return undefined;
    }
  };
  const find = (key) => {
    for (const dir of dirs) {
      const path = fileIn(dir, key);
      if (path) return path;
    }
    return undefined;
  };
  const lookup = (rawPath) => {
    let p = rawPath.split("?")[0].replace(/\/$/, "");
    try {
      p = decodeURIComponent(p);
    } catch {
      p = "";
    }
    for (const [prefix, dir] of Object.entries(mounts)) {
      if (p.startsWith(prefix)) return fileIn(resolve(dir), p.slice(prefix.length)) ?? 404;
    }
    const key = p === "" ? "index.html" : p.replace(/^\//, "");
    for (const candidate of [key, `${key}.html`, `${key}/index.html`, "index.html"]) {
      const path = find(candidate);
      if (path) return path;
    }
    // Not even the page: the build is missing.
    return 500;
  };

  return createServer((req, res) => {
    const path = lookup(req.url || "/");
    if (typeof path === "number") {
      res.writeHead(path).end();
      return;
    }
    const headers = { "content-type": TYPES[extname(path)] || "application/octet-stream", "cache-control": "no-store" };
    if (path.endsWith(".html")) headers["content-security-policy"] = policy;
    res.writeHead(200, headers);
    createReadStream(path).pipe(res);
  });
}
