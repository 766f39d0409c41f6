// Sign-in through the real shell: a development service on the address the
// shell was built with (port 3000), the e-mailed code from its mailbox; the
// demo owner lands on the home and opens the settings (both screens come from
// chunks loaded on demand), a new owner lands on the onboarding.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { ELEMENT, portInUse, repoRoot, shellBinary, startDisplay, startShellSession, waitFor } from "./harness.mjs";

// The shell's page calls the service at the address it was built with.
const PORT = 3000;
const SERVICE = `http://127.0.0.1:${PORT}`;
const serviceBinary = resolve(repoRoot, process.env.ARDOXA_DEVSERVICE || "build/service/ardoxa-devservice");

let display;
let service;
let dataDir;
let session;

before(async () => {
  shellBinary();
  if (await portInUse(PORT)) {
    throw new Error(`Port ${PORT} is already in use: this test starts its own development service there.`);
  }
  dataDir = mkdtempSync(join(tmpdir(), "ardoxa-shell-signin-"));
  service = spawn(serviceBinary, ["--port", String(PORT), "--data", dataDir, "--seed", "demo"], { stdio: "ignore" });
  await waitFor(() => portInUse(PORT), { what: "the development service" });
  display = await startDisplay();
  session = await startShellSession({ display: display.display });
});

after(async () => {
  await session?.close();
  await display?.stop();
  if (service && service.exitCode === null) {
    const exited = new Promise((done) => service.once("exit", done));
    service.kill("SIGTERM");
    await exited;
  }
  if (dataDir) rmSync(dataDir, { recursive: true, force: true });
});

async function shownView() {
  return session.executeScript(() => document.querySelector(".frame")?.getAttribute("data-view") ?? null);
}

async function waitForView(name) {
  await waitFor(async () => (await shownView()) === name, { what: `the view ${name}` });
}

/** The button whose text is exactly `text`. */
async function button(text) {
  const found = await waitFor(
    () =>
      session.executeScript(
        (wanted) => [...document.querySelectorAll("button")].find((b) => b.textContent === wanted) ?? null,
        [text],
      ),
    { what: `the button "${text}"` },
  );
  return found[ELEMENT];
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

/** Signs in from the sign-in page with the newest e-mailed code. */
async function signIn(email) {
  await waitForView("connexion");
  await session.sendKeys(await session.waitForElement("input[name=email]"), email);
  await session.click(await button("Recevoir mon code"));
  const codeField = await session.waitForElement("input[name=code]");
  await session.sendKeys(codeField, await latestCode(email));
  await session.click(await button("Me connecter"));
}

// In a network namespace whose only interface is the loopback one, the web
// view says it is offline although the service answers on 127.0.0.1, and the
// sidebar then offers only the screens that work offline. The page is told it
// is online, as on a connected machine.
async function markOnline() {
  await session.executeScript(() => {
    if (navigator.onLine) return;
    Object.defineProperty(Navigator.prototype, "onLine", { configurable: true, get: () => true });
    window.dispatchEvent(new Event("online"));
  });
}

async function heading() {
  return session.executeScript(() => document.querySelector("h1")?.textContent ?? null);
}

test("the demo owner reaches the home and the settings, each loaded on demand", async () => {
  await signIn("demo@ardoxa.test");
  await waitForView("accueil");
  await waitFor(async () => (await heading()) === "Bonjour Camille", { what: "the home's greeting" });
  await markOnline();
  await session.click(await button("Réglages"));
  await waitForView("reglages");
  await waitFor(async () => (await heading()) === "Réglages", { what: "the settings menu" });
  // The menu's entries, which only the settings chunk has.
  await button("Taux et cotisations");
  // The window is wide: the sidebar's "Accueil" leads home.
  await session.click(await button("Accueil"));
  await waitForView("accueil");
  await session.click(await button("Me déconnecter"));
  await waitForView("connexion");
  assert.deepEqual(await session.pageProblems(), []);
});

test("an owner signs in with the e-mailed code inside the shell", async () => {
  const email = "lucie@example.fr";
  const signup = await fetch(`${SERVICE}/auth/signup`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({ organizationName: "Plomberie Durand", displayName: "Lucie", email }),
  });
  assert.equal(signup.status, 204);
  // Sign-up sent a first code: sign-in must use the newest one.
  await fetch(`${SERVICE}/dev/mailbox`, { method: "DELETE" });

  await signIn(email);
  await waitForView("parcours");
  // The first step of the onboarding, once its code has loaded.
  await waitFor(async () => (await heading()) === "Votre entreprise", { what: "the identity step" });

  const page = await session.executeScript(() => ({
    token: localStorage.getItem("ardoxa.session") !== null,
    heading: document.querySelector("h1")?.textContent,
  }));
  assert.deepEqual(page, { token: true, heading: "Votre entreprise" });
  assert.deepEqual(await session.pageProblems(), []);
});
