// Drives the real desktop shell: a private X display (Xvfb), the shell
// started directly or through the web view's own WebDriver (WebKitWebDriver),
// and a small WebDriver client over plain HTTP.
//
//   const display = await startDisplay();
//   const session = await startShellSession({ display });
//   await session.executeScript(() => document.title);
//   await session.close();
//   await display.stop();

import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { freePort } from "../loopback-ports.mjs";

export { freePort, portInUse } from "../loopback-ports.mjs";

export const repoRoot = resolve(new URL("../..", import.meta.url).pathname);

/** Where screenshots and logs of the shell tests are kept. */
export const artifactsDir = join(repoRoot, "test-results", "shell");

/** The WebDriver key of an element reference. */
export const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

/** The shell under test: $ARDOXA_SHELL, or build/shell/ardoxa. Throws when it is missing. */
export function shellBinary() {
  const binary = resolve(repoRoot, process.env.ARDOXA_SHELL || "build/shell/ardoxa");
  if (!existsSync(binary)) {
    throw new Error(`The shell ${binary} does not exist: build it first (make build), or set ARDOXA_SHELL.`);
  }
  return binary;
}

// Every process started here is stopped when the test process ends, even on failure.
const running = new Set();
process.on("exit", () => {
  for (const child of running) killGroup(child, "SIGKILL");
});

function killGroup(child, signal = "SIGTERM") {
  if (child.exitCode !== null || child.signalCode !== null) return;
  try {
    process.kill(-child.pid, signal);
  } catch {
    // already gone
  }
}

/** Starts a command in its own process group, keeping its output. */
export function startProcess(command, args, { env = process.env, stdio } = {}) {
  const child = spawn(command, args, { env, detached: true, stdio: stdio ?? ["ignore", "pipe", "pipe"] });
  running.add(child);
  const output = { stdout: "", stderr: "" };
  child.stdout?.on("data", (chunk) => {
    output.stdout += chunk;
  });
  child.stderr?.on("data", (chunk) => {
    output.stderr += chunk;
  });
  const exited = new Promise((resolveExit) => {
    child.on("exit", (code, signal) => {
      running.delete(child);
      resolveExit({ code, signal });
    });
    child.on("error", (error) => {
      running.delete(child);
      output.stderr += String(error);
      resolveExit({ code: 127, signal: null });
    });
  });
  return {
    child,
    output,
    exited,
    /** Stops the process group; resolves with how the process ended. */
    async stop(timeoutMs = 5000) {
      killGroup(child);
      const ended = await Promise.race([exited, sleep(timeoutMs, undefined, { ref: false })]);
      if (ended) return ended;
      killGroup(child, "SIGKILL");
      return exited;
    },
  };
}

/** Polls `probe` until it returns a value other than undefined/false. */
export async function waitFor(probe, { timeoutMs = 20000, intervalMs = 100, what = "condition" } = {}) {
  const deadline = Date.now() + timeoutMs;
  let lastError;
  while (Date.now() < deadline) {
    try {
      const value = await probe();
      if (value !== undefined && value !== false && value !== null) return value;
    } catch (error) {
      lastError = error;
    }
    await sleep(intervalMs);
  }
  throw new Error(`Timed out waiting for ${what}${lastError ? `: ${lastError.message}` : ""}`);
}

/** A new, empty web profile directory for one shell (its storage and cache). */
export function freshProfileDir() {
  return mkdtempSync(join(tmpdir(), "ardoxa-profile-"));
}

/** Environment for programs shown on `display`, without any Wayland session. */
export function displayEnv(display, extra = {}) {
  const env = { ...process.env, DISPLAY: display, NO_AT_BRIDGE: "1", ...extra };
  delete env.WAYLAND_DISPLAY;
  return env;
}

/**
 * Starts Xvfb on a display number it picks itself.
 * @returns {Promise<{display: string, env: (extra?: object) => object, stop: () => Promise<void>}>}
 */
export async function startDisplay({ width = 1920, height = 1080 } = {}) {
  const xvfb = startProcess(
    "Xvfb",
    ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp", "-noreset"],
    { stdio: ["ignore", "ignore", "pipe", "pipe"] },
  );
  const number = await new Promise((resolveNumber, reject) => {
    let text = "";
    xvfb.child.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolveNumber(text.trim());
    });
    xvfb.exited.then(() => reject(new Error(`Xvfb stopped: ${xvfb.output.stderr}`)));
    setTimeout(() => reject(new Error("Xvfb did not start within 10 s")), 10000).unref();
  });
  const display = `:${number}`;
  return {
    display,
    env: (extra) => displayEnv(display, extra),
    async stop() {
      await xvfb.stop();
    },
  };
}

/**
 * One private display for all the tests of a file: the shell must be built;
 * Xvfb starts before the first test and stops after the last. Its `display`
 * is read inside the tests and their hooks.
 */
export function displayForFile() {
  let started;
  before(async () => {
    shellBinary();
    started = await startDisplay();
  });
  after(async () => {
    await started?.stop();
  });
  return {
    get display() {
      return started.display;
    },
  };
}

/** Runs an X11 tool on `display` and returns its standard output. */
export function x11(display, command, args) {
  const result = spawnSync(command, args, { env: displayEnv(display), encoding: "utf8", timeout: 15000 });
  if (result.status !== 0) {
    throw new Error(`${command} ${args.join(" ")} failed: ${result.stderr || result.error}`);
  }
  return result.stdout;
}

/** The id of the visible top-level window titled exactly `title`, once it is mapped. */
export function findWindow(display, title = "Ardoxa", timeoutMs = 20000) {
  return waitFor(
    () => {
      const result = spawnSync("xdotool", ["search", "--onlyvisible", "--name", `^${title}$`], {
        env: displayEnv(display),
        encoding: "utf8",
      });
      return result.stdout.trim().split("\n").filter(Boolean)[0];
    },
    { timeoutMs, what: `the window "${title}"` },
  );
}

/** Inner size and position of a window, from xwininfo. */
export function windowGeometry(display, windowId) {
  const info = x11(display, "xwininfo", ["-id", windowId]);
  const read = (label) => Number(info.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return {
    x: read("Absolute upper-left X"),
    y: read("Absolute upper-left Y"),
    width: read("Width"),
    height: read("Height"),
  };
}

/** Saves a screenshot of the whole display under test-results/shell/. Returns its path. */
export function saveScreenshot(display, name) {
  mkdirSync(artifactsDir, { recursive: true });
  const file = join(artifactsDir, name);
  x11(display, "import", ["-window", "root", file]);
  return file;
}

/**
 * Starts the shell directly (no WebDriver) with a fresh profile unless one is given.
 * Returns the process handle plus its profile directory.
 */
export function startShell({ display, env = {}, profileDir = freshProfileDir() }) {
  const shell = startProcess(shellBinary(), [], {
    env: displayEnv(display, { ARDOXA_PROFILE_DIR: profileDir, ...env }),
  });
  return { ...shell, profileDir };
}

// ---------------------------------------------------------------------------
// WebDriver

export class WebDriverError extends Error {
  constructor(method, path, status, value) {
    super(`${method} ${path}: ${status} ${value?.error ?? ""} ${value?.message ?? JSON.stringify(value)}`);
    this.status = status;
    this.value = value;
  }
}

async function call(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  const value = text ? JSON.parse(text).value : null;
  if (!response.ok) throw new WebDriverError(method, path, response.status, value);
  return value;
}

/** A script for executeScript: a function (called with the arguments) or a script body. */
function scriptSource(script) {
  return typeof script === "function" ? `return (${script}).apply(null, arguments);` : script;
}

/** A WebDriver session: the shell's, or any WebKitGTK browser's. */
export class WebDriverSession {
  constructor({ base, id, driver }) {
    this.base = base;
    this.id = id;
    this.driver = driver;
    /** The shell's profile directory, for sessions made by startShellSession. */
    this.profileDir = undefined;
    this.onClose = () => {};
  }

  /** A raw WebDriver command on this session. */
  command(method, path = "", body) {
    return call(this.base, method, `/session/${this.id}${path}`, body);
  }

  url() {
    return this.command("GET", "/url");
  }

  navigate(url) {
    return this.command("POST", "/url", { url });
  }

  title() {
    return this.command("GET", "/title");
  }

  /** Runs `script` in the page and returns its (JSON) result. */
  executeScript(script, args = []) {
    return this.command("POST", "/execute/sync", { script: scriptSource(script), args });
  }

  /**
   * Runs an async function in the page and returns what its promise resolves to;
   * a rejection becomes an error here.
   */
  async evaluate(asyncFunction, args = []) {
    const result = await this.command("POST", "/execute/async", {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve((${asyncFunction}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
          .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`,
      args,
    });
    if (result?.error) throw new Error(`page script failed: ${result.error}`);
    return result?.value;
  }

  /** The first element matching a CSS selector (throws when none). */
  async findElement(css) {
    const value = await this.command("POST", "/element", { using: "css selector", value: css });
    return value[ELEMENT];
  }

  async findElements(css) {
    const values = await this.command("POST", "/elements", { using: "css selector", value: css });
    return values.map((value) => value[ELEMENT]);
  }

  /** Waits until an element matches a CSS selector, then returns it. */
  waitForElement(css, timeoutMs = 20000) {
    return waitFor(async () => (await this.findElements(css))[0], { timeoutMs, what: `element ${css}` });
  }

  click(element) {
    return this.command("POST", `/element/${element}/click`, {});
  }

  sendKeys(element, text) {
    return this.command("POST", `/element/${element}/value`, { text });
  }

  clear(element) {
    return this.command("POST", `/element/${element}/clear`, {});
  }

  text(element) {
    return this.command("GET", `/element/${element}/text`);
  }

  attribute(element, name) {
    return this.command("GET", `/element/${element}/attribute/${encodeURIComponent(name)}`);
  }

  /** A PNG screenshot of the page, as a Buffer. */
  async screenshot() {
    return Buffer.from(await this.command("GET", "/screenshot"), "base64");
  }

  /**
   * Policy violations and uncaught errors the page met since it started
   * (recorded by the shell under automation).
   */
  pageProblems() {
    return this.executeScript(() => [...(window.__ARDOXA_PAGE_PROBLEMS__ ?? ["problem recorder missing"])]);
  }

  /** Ends the session (the browser closes), stops the driver, removes a profile made for it. */
  async close() {
    try {
      await this.command("DELETE");
    } catch {
      // the browser may already be gone
    }
    await this.driver.stop();
    this.onClose();
  }
}

/**
 * Starts WebKitWebDriver on a free port; the browsers it launches inherit `env`.
 * @returns {Promise<{base: string, process: object, stop: () => Promise<object>}>}
 */
export async function startWebDriver({ display, env = {} }) {
  const port = await freePort();
  const driver = startProcess("WebKitWebDriver", [`--port=${port}`], { env: displayEnv(display, env) });
  const base = `http://127.0.0.1:${port}`;
  try {
    await waitFor(async () => (await call(base, "GET", "/status"))?.ready, {
      timeoutMs: 15000,
      what: "WebKitWebDriver",
    });
  } catch (error) {
    await driver.stop();
    throw new Error(`${error.message}\nWebKitWebDriver output: ${driver.output.stdout}${driver.output.stderr}`);
  }
  return { base, process: driver, stop: () => driver.stop() };
}

/** Opens a session in which WebKitWebDriver launches `binary` with `args`. */
export async function createSession(driver, { binary, args = [] }) {
  const created = await call(driver.base, "POST", "/session", {
    capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args } } },
  });
  return new WebDriverSession({ base: driver.base, id: created.sessionId, driver });
}

/**
 * Starts WebKitWebDriver and opens a session on the shell, which starts with
 * ARDOXA_AUTOMATION=1 and a fresh profile (or `profileDir`); resolves once
 * the page has loaded. `env` is added to the shell's environment
 * (WebKitWebDriver passes its own on).
 */
export async function startShellSession({ display, env = {}, profileDir } = {}) {
  if (!display) throw new Error("startShellSession needs a display: await startDisplay() first");
  const binary = shellBinary();
  const ownsProfile = !profileDir;
  const profile = profileDir ?? freshProfileDir();
  const removeProfile = () => {
    if (ownsProfile) rmSync(profile, { recursive: true, force: true });
  };
  let driver;
  try {
    driver = await startWebDriver({ display, env: { ARDOXA_AUTOMATION: "1", ARDOXA_PROFILE_DIR: profile, ...env } });
    const session = await createSession(driver, { binary });
    session.profileDir = profile;
    session.onClose = removeProfile;
    await waitFor(() => session.executeScript(() => document.readyState === "complete"), { what: "the page to load" });
    return session;
  } catch (error) {
    await driver?.stop();
    removeProfile();
    const output = driver
      ? `\nWebKitWebDriver output: ${driver.process.output.stdout}${driver.process.output.stderr}`
      : "";
    throw new Error(`${error.message}${output}`);
  }
}
