// The shell driven through WebKitWebDriver: the page's origin, secure context
// and language (French whatever the desktop's locale), the asset scheme's
// answers and headers as the page sees them, the enforced policy, the shell
// marker and the web storage.
import assert from "node:assert/strict";
import { readdirSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { after, before, describe, test } from "node:test";
import { buildPolicy } from "../../config/csp.mjs";
import { displayForFile, freshProfileDir, startShellSession } from "./harness.mjs";

const apiUrl = process.env.ARDOXA_API_URL || "http://127.0.0.1:3000";

/** The scripts of the web build the shell embeds: the entry, each domain's chunk, the renderer's. */
const builtScripts = readdirSync(new URL("../../dist/", import.meta.url), { recursive: true }).filter((name) =>
  /\.m?js$/.test(String(name)),
).length;

const display = displayForFile();

describe("one shell session", () => {
  let session;
  before(async () => {
    session = await startShellSession({ display: display.display });
  });
  after(async () => {
    await session?.close();
  });

  test("the page is ardoxa://localhost/ in a secure context, with no policy violation", async () => {
    assert.equal(await session.url(), "ardoxa://localhost/");
    assert.equal(await session.title(), "Ardoxa");
    const page = await session.executeScript(() => ({
      origin: location.origin,
      secure: window.isSecureContext,
      mounted: document.getElementById("root")?.childElementCount ?? 0,
      lang: document.documentElement.lang,
      language: navigator.language,
      firstLanguage: navigator.languages[0],
      size: [window.innerWidth, window.innerHeight],
    }));
    assert.deepEqual(page, {
      origin: "ardoxa://localhost",
      secure: true,
      mounted: 1,
      lang: "fr",
      language: "fr-FR",
      firstLanguage: "fr-FR",
      size: [1280, 800],
    });
    assert.deepEqual(await session.pageProblems(), []);
  });

  test("unknown paths give the page with the policy; assets come typed and without it", async () => {
    const answers = await session.evaluate(async () => {
      const headers = async (path) => {
        const response = await fetch(path);
        return {
          status: response.status,
          type: response.headers.get("content-type"),
          policy: response.headers.get("content-security-policy"),
        };
      };
      const stylesheet = document.querySelector("link[rel=stylesheet]").getAttribute("href");
      return {
        deep: await headers("/a/b/c/d"),
        root: await headers("/"),
        spaced: await headers("/mon%20devis/"),
        stylesheet: await headers(stylesheet),
        script: await headers(document.querySelector("script[src]").getAttribute("src")),
        wasm: await headers("/pdfjs/wasm/openjpeg.wasm"),
        icon: await headers("/favicon.svg"),
      };
    });
    for (const name of ["deep", "root", "spaced"]) {
      assert.equal(answers[name].status, 200, name);
      assert.equal(answers[name].type, "text/html", name);
    }
    const policy = answers.deep.policy;
    const hashes = policy.match(/'sha256-[A-Za-z0-9+/]+=*'/g) ?? [];
    assert.equal(hashes.length, builtScripts, "one hash per script of the build");
    assert.equal(policy, buildPolicy({ apiUrl, scriptHashes: hashes }));
    assert.equal(answers.root.policy, policy);
    assert.deepEqual(answers.stylesheet, { status: 200, type: "text/css", policy: null });
    assert.deepEqual(answers.script, { status: 200, type: "text/javascript", policy: null });
    assert.deepEqual(answers.wasm, { status: 200, type: "application/wasm", policy: null });
    assert.deepEqual(answers.icon, { status: 200, type: "image/svg+xml", policy: null });
  });

  test("the policy lists the hash of the script the page actually loads", async () => {
    const { hash, policy } = await session.evaluate(async () => {
      const bytes = await (await fetch(document.querySelector("script[src]").getAttribute("src"))).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      const policy = (await fetch("/")).headers.get("content-security-policy");
      return { hash: `'sha256-${btoa(String.fromCharCode(...digest))}'`, policy };
    });
    const scriptSrc = policy.split("; ").find((d) => d.startsWith("script-src "));
    assert.ok(scriptSrc.split(" ").includes(hash), `${hash} in ${scriptSrc}`);
  });

  test("the page knows it runs in the shell", async () => {
    const marker = await session.executeScript(() => {
      const before = JSON.stringify(window.__ARDOXA_SHELL__);
      window.__ARDOXA_SHELL__ = { platform: "web" };
      try {
        window.__ARDOXA_SHELL__.platform = "web";
      } catch {
        // frozen: assignment throws in strict code
      }
      return { before, after: JSON.stringify(window.__ARDOXA_SHELL__), userAgent: navigator.userAgent };
    });
    assert.equal(marker.before, JSON.stringify({ platform: "linux", version: "0.1.1" }));
    assert.equal(marker.after, marker.before, "the marker is read-only");
    assert.match(marker.userAgent, /Linux.* ArdoxaShell\/0\.1\.1$/);
  });

  test("web storage, the object database and cross-window locks work", async () => {
    const result = await session.evaluate(async () => {
      localStorage.setItem("ardoxa.session", "jeton");
      const database = await new Promise((resolve, reject) => {
        const open = indexedDB.open("ardoxa-scopes", 1);
        open.onupgradeneeded = () => open.result.createObjectStore("scopes");
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
      await new Promise((resolve, reject) => {
        const tx = database.transaction("scopes", "readwrite");
        tx.objectStore("scopes").put({ user: "u1" }, "u1");
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
      database.close();
      const held = await navigator.locks.request("ardoxa-sync", { mode: "exclusive" }, async () => "held");
      return { stored: localStorage.getItem("ardoxa.session"), held };
    });
    assert.deepEqual(result, { stored: "jeton", held: "held" });
  });

  test("the policy is enforced: inline scripts and other addresses are refused", async () => {
    const result = await session.evaluate(async () => {
      const script = document.createElement("script");
      script.textContent = "window.__inlineRan = true;";
      document.head.append(script);
      let fetchError = "";
      try {
        await fetch("http://127.0.0.1:9/elsewhere");
      } catch (error) {
        fetchError = String(error);
      }
      await new Promise((resolve) => setTimeout(resolve, 200));
      return { inlineRan: window.__inlineRan === true, fetchError };
    });
    assert.equal(result.inlineRan, false);
    assert.notEqual(result.fetchError, "");
    const problems = await session.pageProblems();
    assert.ok(
      problems.some((p) => p.startsWith("CSP violation: script-src")),
      `inline script reported: ${problems}`,
    );
    assert.ok(
      problems.some((p) => p.startsWith("CSP violation: connect-src http://127.0.0.1:9")),
      `connection reported: ${problems}`,
    );
  });
});

test("the page reaches the service address across origins", async (t) => {
  const { hostname, port } = new URL(apiUrl);
  const seen = [];
  const server = createServer((request, response) => {
    seen.push({ origin: request.headers.origin, path: request.url });
    response.writeHead(200, {
      "access-control-allow-origin": "ardoxa://localhost",
      "content-type": "application/json",
    });
    response.end(JSON.stringify({ serverTime: 1 }));
  });
  const listening = await new Promise((resolve) => {
    server.once("error", () => resolve(false));
    server.listen(Number(port), hostname, () => resolve(true));
  });
  if (!listening) {
    t.skip(`${apiUrl} is in use by another program`);
    return;
  }
  const session = await startShellSession({ display: display.display });
  try {
    const body = await session.evaluate(async (url) => (await fetch(`${url}/v1/ping`)).json(), [apiUrl]);
    assert.deepEqual(body, { serverTime: 1 });
    assert.deepEqual(seen, [{ origin: "ardoxa://localhost", path: "/v1/ping" }]);
    assert.deepEqual(await session.pageProblems(), []);
  } finally {
    await session.close();
    server.close();
  }
});

test("web storage persists from one run of the shell to the next", async () => {
  const profileDir = freshProfileDir();
  const first = await startShellSession({ display: display.display, profileDir });
  try {
    await first.evaluate(async () => {
      localStorage.setItem("ardoxa.session", "jeton-1");
      const database = await new Promise((resolve, reject) => {
        const open = indexedDB.open("ardoxa-u1", 1);
        open.onupgradeneeded = () => open.result.createObjectStore("outbox");
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
      await new Promise((resolve, reject) => {
        const tx = database.transaction("outbox", "readwrite");
        tx.objectStore("outbox").put({ kind: "report" }, 1);
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      });
      database.close();
    });
  } finally {
    await first.close();
  }
  const second = await startShellSession({ display: display.display, profileDir });
  try {
    const kept = await second.evaluate(async () => {
      const database = await new Promise((resolve, reject) => {
        const open = indexedDB.open("ardoxa-u1", 1);
        open.onupgradeneeded = () => reject(new Error("the database was not kept"));
        open.onsuccess = () => resolve(open.result);
      });
      const entry = await new Promise((resolve) => {
        const get = database.transaction("outbox").objectStore("outbox").get(1);
        get.onsuccess = () => resolve(get.result);
      });
      database.close();
      return { token: localStorage.getItem("ardoxa.session"), entry };
    });
    assert.deepEqual(kept, { token: "jeton-1", entry: { kind: "report" } });
  } finally {
    await second.close();
    rmSync(profileDir, { recursive: true, force: true });
  }
});
