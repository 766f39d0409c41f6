/// <reference types="vitest/config" />
import { cpSync, existsSync, mkdirSync, readdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import react from "@vitejs/plugin-react";
import { defineConfig, type Plugin } from "vite";
import { APP_VERSION, apiUrl } from "./config/build-settings.mjs";
import { buildPolicy } from "./config/csp.mjs";

const here = (p: string) => fileURLToPath(new URL(p, import.meta.url));

// The PDF renderer's data files: the packed character maps, the substitute
// fonts, the colour profile and the image decoders (compiled modules and
// their script fallbacks). Copied from the package into assets/pdfjs/, then
// into the build output under /pdfjs/.
const PDFJS_DATA: Record<string, (name: string) => boolean> = {
  cmaps: (n) => n.endsWith(".bcmap"),
  standard_fonts: (n) => !n.startsWith("LICENSE"),
  iccs: (n) => n.endsWith(".icc"),
  wasm: (n) => /^(jbig2|openjpeg|qcms_bg)\.wasm$|_nowasm_fallback\.js$/.test(n),
};

function pdfjsData(): Plugin {
  const source = here("./node_modules/pdfjs-dist/");
  const staged = here("./assets/pdfjs/");
  return {
    name: "ardoxa-pdfjs-data",
    apply: "build",
    buildStart() {
      for (const [dir, keep] of Object.entries(PDFJS_DATA)) {
        mkdirSync(`${staged}${dir}`, { recursive: true });
        for (const name of readdirSync(`${source}${dir}`).filter(keep)) {
          cpSync(`${source}${dir}/${name}`, `${staged}${dir}/${name}`);
        }
      }
    },
    writeBundle(options) {
      const out = options.dir ?? here("./dist");
      if (existsSync(staged)) cpSync(staged, `${out}/pdfjs`, { recursive: true });
    },
  };
}

export default defineConfig({
  root: here("./ui"),
  publicDir: here("./ui/public"),
  plugins: [react(), pdfjsData()],
  define: {
    __ARDOXA_API_URL__: JSON.stringify(apiUrl()),
    __ARDOXA_APP_VERSION__: JSON.stringify(APP_VERSION),
  },
  build: {
    outDir: here("./dist"),
    emptyOutDir: true,
    target: "es2022",
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
  },
  server: {
    host: "127.0.0.1",
    port: 1420,
    strictPort: true,
    headers: {
      "Content-Security-Policy": buildPolicy({ apiUrl: apiUrl(), dev: true, devHost: "127.0.0.1" }),
    },
  },
  test: {
    root: here("."),
    include: ["ui/**/*.test.{ts,tsx}", "scripts/**/*.test.ts"],
    environment: "happy-dom",
    restoreMocks: true,
    // A test's own time limit: room for a busy machine (loading a domain's
    // screens, drawing 200 lines in the test DOM), never a measure of speed.
    testTimeout: 20_000,
  },
});
