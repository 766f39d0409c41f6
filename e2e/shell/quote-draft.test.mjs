// A quote draft in the real shell: typed while the development service
// cannot be reached, it is kept on the device through closing and reopening
// the shell, and reaches the service once the service answers again.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import {
  ELEMENT,
  freshProfileDir,
  portInUse,
  repoRoot,
  shellBinary,
  startDisplay,
  startShellSession,
  waitFor,
} from "./harness.mjs";

// The shell's page calls the service at the address it was built with.
const PORT = 3000;
const SERVICE = `http://127.0.0.1:${PORT}`;
const OWNER = "demo@ardoxa.test";
const LABEL = "Habillage de fenêtre en chêne";
const serviceBinary = resolve(repoRoot, process.env.ARDOXA_DEVSERVICE || "build/service/ardoxa-devservice");

let display;
let dataDir;
let service;
const profileDir = freshProfileDir();

async function startService() {
  service = spawn(serviceBinary, ["--port", String(PORT), "--data", dataDir, "--seed", "demo"], { stdio: "ignore" });
  await waitFor(() => portInUse(PORT), { what: "the development service" });
}

async function stopService() {
  if (!service || service.exitCode !== null) return;
  const exited = new Promise((done) => service.once("exit", done));
  service.kill("SIGTERM");
  await exited;
  await waitFor(async () => !(await portInUse(PORT)), { what: "the service to stop" });
}

before(async () => {
  shellBinary();
  if (await portInUse(PORT)) {
    throw new Error(`Port ${PORT} is already in use: this test starts its own development service there.`);
  }
  dataDir = mkdtempSync(join(tmpdir(), "ardoxa-shell-quote-"));
  await startService();
  display = await startDisplay();
});

after(async () => {
  await display?.stop();
  await stopService();
  if (dataDir) rmSync(dataDir, { recursive: true, force: true });
  rmSync(profileDir, { recursive: true, force: true });
});

function on(session) {
  const shownView = () =>
    session.executeScript(() => document.querySelector(".frame")?.getAttribute("data-view") ?? null);
  return {
    async waitForView(name) {
      await waitFor(async () => (await shownView()) === name, { what: `the view ${name}`, timeoutMs: 30000 });
    },
    async button(text) {
      const found = await waitFor(
        () =>
          session.executeScript(
            (wanted) => [...document.querySelectorAll("button")].find((b) => b.textContent === wanted) ?? null,
            [text],
          ),
        { what: `the button "${text}"` },
      );
      return found[ELEMENT];
    },
    /** The field labelled `text`, inside the element matching `within`. */
    async field(text, within = "main") {
      const found = await waitFor(
        () =>
          session.executeScript(
            (wanted, scope) => {
              const label = [...document.querySelectorAll(`${scope} label`)].find((l) => l.textContent === wanted);
              return label ? document.getElementById(label.htmlFor) : null;
            },
            [text, within],
          ),
        { what: `the field "${text}"` },
      );
      return found[ELEMENT];
    },
    status() {
      return session.executeScript(() => document.querySelector(".quote-editor [role=status]")?.textContent ?? null);
    },
    // In a network namespace whose only interface is the loopback one, the web
    // view says it is offline although the service may answer on 127.0.0.1.
    // The page is told it is online, as on a connected machine.
    markOnline() {
      return session.executeScript(() => {
        Object.defineProperty(Navigator.prototype, "onLine", { configurable: true, get: () => true });
        window.dispatchEvent(new Event("online"));
      });
    },
  };
}

async function latestCode(email) {
  return waitFor(
    async () => {
      const { messages } = await (await fetch(`${SERVICE}/dev/mailbox`)).json();
      return messages.find((m) => m.to === email && m.kind === "CODE_CONNEXION")?.code;
    },
    { what: "the sign-in code" },
  );
}

/** A token of the demo owner, to read the quotes behind the shell's back. */
async function ownerToken() {
  await fetch(`${SERVICE}/dev/mailbox`, { method: "DELETE" });
  const post = (path, body) =>
    fetch(`${SERVICE}${path}`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify(body),
    });
  await post("/auth/login/request", { email: OWNER });
  const answer = await post("/auth/login/verify", { email: OWNER, code: await latestCode(OWNER) });
  return (await answer.json()).token;
}

test("a draft typed while the service cannot be reached outlives the shell and reaches the service", async () => {
  const first = await startShellSession({ display: display.display, profileDir });
  let quoteId;
  try {
    const page = on(first);
    await page.waitForView("connexion");
    await first.sendKeys(await first.waitForElement("input[name=email]"), OWNER);
    await first.click(await page.button("Recevoir mon code"));
    await first.sendKeys(await first.waitForElement("input[name=code]"), await latestCode(OWNER));
    await first.click(await page.button("Me connecter"));
    await page.waitForView("accueil");
    await page.markOnline();
    await first.click(await page.button("Mes devis"));
    await page.waitForView("devis");
    await first.click(await page.button("Nouveau devis"));
    await page.waitForView("devis-brouillon");
    await waitFor(async () => (await page.status()) === "Brouillon enregistré.", {
      what: "the new draft on the service",
    });

    await stopService();
    await first.click(await page.button("+ Ligne libre"));
    await first.sendKeys(await page.field("Désignation", ".quote-line"), LABEL);
    await first.sendKeys(await page.field("Prix HT (€)", ".quote-line"), "340");
    await waitFor(
      async () => (await page.status()) === "Enregistré sur l'appareil — sera envoyé au retour du réseau.",
      { what: "the draft kept on the device" },
    );
    const drafts = await first.evaluate(async () => {
      const names = (await indexedDB.databases())
        .map((d) => d.name)
        .filter((n) => n?.startsWith("ardoxa-") && n !== "ardoxa-scopes");
      const database = await new Promise((done, fail) => {
        const open = indexedDB.open(names[0]);
        open.onsuccess = () => done(open.result);
        open.onerror = () => fail(open.error);
      });
      const all = await new Promise((done) => {
        const read = database.transaction("drafts").objectStore("drafts").getAll();
        read.onsuccess = () => done(read.result);
      });
      database.close();
      return all.map((d) => ({ quoteId: d.quoteId, dirty: d.dirty, label: d.input.lines[0]?.label ?? null }));
    });
    assert.equal(drafts.length, 1);
    assert.equal(drafts[0].dirty, true);
    assert.equal(drafts[0].label, LABEL);
    quoteId = drafts[0].quoteId;
    assert.ok(quoteId);
    assert.deepEqual(await first.pageProblems(), []);
  } finally {
    await first.close();
  }

  // Reopened while the service is still away, then the service answers again.
  const second = await startShellSession({ display: display.display, profileDir });
  try {
    const page = on(second);
    await page.waitForView("accueil");
    await startService();
    await page.markOnline();
    const token = await ownerToken();
    const label = await waitFor(
      async () => {
        const answer = await fetch(`${SERVICE}/quotes/${quoteId}`, { headers: { authorization: `Bearer ${token}` } });
        const quote = await answer.json();
        return quote.lines?.[0]?.label ?? null;
      },
      { what: "the draft on the service", timeoutMs: 60000, intervalMs: 500 },
    );
    assert.equal(label, LABEL);
    assert.deepEqual(await second.pageProblems(), []);
  } finally {
    await second.close();
  }
});
