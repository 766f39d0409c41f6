// Builds the content-security policy header from config/csp.json.

import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";

const declared = JSON.parse(readFileSync(new URL("./csp.json", import.meta.url), "utf8"));

/** CSP hash source of a script's bytes: 'sha256-<base64>'. */
export function scriptHashSource(bytes) {
  return `'sha256-${createHash("sha256").update(bytes).digest("base64")}'`;
}

/**
 * @param {{apiUrl: string, scriptHashes?: string[], dev?: boolean, devHost?: string}} options
 */
export function buildPolicy({ apiUrl, scriptHashes = [], dev = false, devHost = "localhost" }) {
  const fill = (s) => s.replace("{apiUrl}", apiUrl).replace("{devHost}", devHost);
  return declared.directives
    .map(([name, sources]) => {
      let list = sources.map(fill);
      const extra = dev ? declared.devAdditions[name] : undefined;
      if (extra?.append) list = [...list, ...extra.append.map(fill)];
      if (extra?.insert) {
        const at = list.indexOf(extra.after) + 1;
        list = [...list.slice(0, at), ...extra.insert.map(fill), ...list.slice(at)];
      }
      if (name === "script-src" && !dev) list = [...list, ...scriptHashes];
      return `${name} ${list.join(" ")}`;
    })
    .join("; ");
}
