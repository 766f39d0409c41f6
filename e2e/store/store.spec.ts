// The on-device store in a real browser: the databases, object stores and
// version it creates, and unsent work that outlives a reload. The store is
// driven through a small test page built from its own modules.
import { createReadStream, mkdtempSync, rmSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { expect, test } from "../fixtures";

const probeRoot = fileURLToPath(new URL("./probe", import.meta.url));
let outDir = "";
let server: Server;
let origin = "";

test.beforeAll(async () => {
  outDir = mkdtempSync(join(tmpdir(), "ardoxa-store-probe-"));
  await build({
    configFile: false,
    root: probeRoot,
    logLevel: "warn",
    build: { outDir, emptyOutDir: true, target: "es2022", modulePreload: { polyfill: false } },
  });
  server = createServer((req, res) => {
    const path = normalize(join(outDir, (req.url ?? "/").split("?")[0] === "/" ? "index.html" : (req.url ?? "")));
    if (!path.startsWith(outDir)) {
      res.writeHead(404).end();
      return;
    }
    const type = extname(path) === ".js" ? "text/javascript" : "text/html; charset=utf-8";
    createReadStream(path)
      .on("error", () => res.writeHead(404).end())
      .once("open", () => res.writeHead(200, { "content-type": type }))
      .pipe(res);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

test.afterAll(async () => {
  await new Promise((resolve) => server?.close(resolve));
  if (outDir) rmSync(outDir, { recursive: true, force: true });
});

test("the store's databases, stores and version, and unsent work kept across a reload", async ({ page }) => {
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.storeProbe !== undefined);
  await page.evaluate(() => window.storeProbe?.putUnsent("u-42", 3, 2));

  const layout = await page.evaluate(async () => {
    const storesOf = (name: string) =>
      new Promise<string[]>((resolve, reject) => {
        const open = indexedDB.open(name);
        open.onsuccess = () => {
          resolve([...open.result.objectStoreNames].sort());
          open.result.close();
        };
        open.onerror = () => reject(open.error);
      });
    const databases = (await indexedDB.databases()).map((d) => `${d.name}@${d.version}`).sort();
    return { databases, scopes: await storesOf("ardoxa-scopes"), user: await storesOf("ardoxa-u-42") };
  });
  expect(layout).toEqual({
    databases: ["ardoxa-scopes@1", "ardoxa-u-42@1"],
    scopes: ["meta", "scopes"],
    user: ["cache", "drafts", "meta", "outbox"],
  });

  await page.reload();
  await page.waitForFunction(() => window.storeProbe !== undefined);
  const kept = await page.evaluate(() => window.storeProbe?.readBack("u-42"));
  expect(kept?.reports).toEqual([
    { id: "r-0", state: "A_ENVOYER", type: "image/jpeg", content: "contenu 0" },
    { id: "r-1", state: "A_ENVOYER", type: "audio/webm", content: "contenu 1" },
    { id: "r-2", state: "A_ENVOYER", type: "image/jpeg", content: "contenu 2" },
  ]);
  expect(kept?.drafts).toEqual(["brouillon 0", "brouillon 1"]);
  expect(kept?.scope).toMatchObject({ userId: "u-42", organizationId: "org-e2e", lockedAt: null });
});
