// Builds the PDF test page (harness/) into its own folder, with the real
// renderer, and serves it beside the web build (dist/, for /pdfjs/) under
// the production policy, with the fixtures of testdata/pdf/ under /fixtures/.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import react from "@vitejs/plugin-react";
import { build } from "vite";
import { createUiServer } from "../../scripts/ui-server.mjs";

const here = (p) => fileURLToPath(new URL(p, import.meta.url));

/** The address of the test page under a harness server. */
export const HARNESS_PAGE = "/viewer-test.html";

/** Builds the test page into a fresh folder; returns it. */
export async function buildHarness() {
  const outDir = mkdtempSync(join(tmpdir(), "ardoxa-pdf-harness-"));
  await build({
    configFile: false,
    root: here("./harness"),
    logLevel: "warn",
    plugins: [react()],
    build: {
      outDir,
      emptyOutDir: true,
      target: "es2022",
      assetsInlineLimit: 0,
      modulePreload: { polyfill: false },
      rollupOptions: { input: here("./harness/viewer-test.html") },
    },
  });
  return outDir;
}

/**
 * Serves a built test page on a free loopback port. Returns its origin and a stop.
 * @param {{outDir: string, apiUrl: string, policy?: string}} options
 *   `policy` replaces the production policy built for these files.
 */
export async function serveHarness({ outDir, apiUrl, policy }) {
  const server = createUiServer({
    roots: [outDir, here("../../dist")],
    apiUrl,
    policy,
    mounts: { "/fixtures/": here("../../testdata/pdf") },
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}

export function removeHarness(outDir) {
  rmSync(outDir, { recursive: true, force: true });
}
