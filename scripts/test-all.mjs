// Runs every test suite in turn, echoes each one's output (so its own closing
// line is visible), then prints the overall line "N passed, N failed".
// Exits non-zero when any suite fails or cannot be run.
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import os from "node:os";

const jobs = String(Math.max(2, os.cpus().length));
mkdirSync("build/test-results", { recursive: true });

const readJson = (file) => (existsSync(file) ? JSON.parse(readFileSync(file, "utf8")) : undefined);

/** Each suite: a command, and how to read its counts once it has run. */
const suites = [
  {
    name: "Static checks (tsc, biome, imports)",
    command: [
      "bash",
      "-c",
      "s=0; npx tsc --noEmit -p tsconfig.json && echo 'check passed: tsc' || s=1; npx biome check --diagnostic-level=error && echo 'check passed: biome' || s=1; node scripts/check-imports.mjs ui && echo 'check passed: imports' || s=1; exit $s",
    ],
    counts(output) {
      const passed = (output.match(/^check passed: /gm) || []).length;
      return { passed, failed: 3 - passed };
    },
  },
  {
    name: "C++ (ctest)",
    command: ["ctest", "--test-dir", "build", "--output-on-failure", "-j", jobs],
    counts(output) {
      const m = output.match(/(\d+)% tests passed, (\d+) tests? failed out of (\d+)/);
      if (!m) return /No tests were found/.test(output) ? { passed: 0, failed: 0 } : undefined;
      return { passed: Number(m[3]) - Number(m[2]), failed: Number(m[2]) };
    },
  },
  {
    name: "UI unit and component tests (vitest)",
    command: [
      "npx",
      "vitest",
      "run",
      "--reporter=default",
      "--reporter=json",
      "--outputFile.json=build/test-results/vitest.json",
    ],
    counts() {
      const r = readJson("build/test-results/vitest.json");
      return r && { passed: r.numPassedTests, failed: r.numFailedTests + (r.numFailedTestSuites ?? 0) };
    },
  },
  {
    name: "End-to-end tests (Playwright, Chromium)",
    command: ["npx", "playwright", "test"],
    counts() {
      const r = readJson("build/test-results/playwright.json");
      return r && { passed: r.stats.expected + r.stats.flaky, failed: r.stats.unexpected };
    },
  },
  {
    name: "Real shell (WebKitWebDriver, Xvfb)",
    command: ["node", "--test", "--test-concurrency=1", "e2e/shell/"],
    when: () => existsSync("e2e/shell"),
    counts(output) {
      const pass = output.match(/^# pass (\d+)/m);
      const fail = output.match(/^# fail (\d+)/m);
      return pass && fail ? { passed: Number(pass[1]), failed: Number(fail[1]) } : undefined;
    },
  },
];

function run(command) {
  return new Promise((resolve) => {
    const child = spawn(command[0], command.slice(1), { stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    const keep = (stream, out) =>
      stream.on("data", (chunk) => {
        out.write(chunk);
        output += chunk;
      });
    keep(child.stdout, process.stdout);
    keep(child.stderr, process.stderr);
    child.on("error", (err) => resolve({ code: 127, output: `${output}\n${err.message}` }));
    child.on("close", (code) => resolve({ code: code ?? 1, output }));
  });
}

let passed = 0;
let failed = 0;
let broken = false;
const lines = [];
for (const suite of suites) {
  if (suite.when && !suite.when()) continue;
  console.log(`\n=== ${suite.name} ===`);
  const started = Date.now();
  const { code, output } = await run(suite.command);
  // biome-ignore lint/suspicious/noControlCharactersInRegex: strips terminal colour codes
  const counts = suite.counts(output.replace(/\x1b\[[0-9;]*m/g, ""));
  const seconds = ((Date.now() - started) / 1000).toFixed(0);
  if (!counts) {
    broken = true;
    lines.push(`${suite.name}: no result (exit ${code}, ${seconds} s)`);
    continue;
  }
  if (code !== 0 && counts.failed === 0) broken = true;
  passed += counts.passed;
  failed += counts.failed;
  lines.push(`${suite.name}: ${counts.passed} passed, ${counts.failed} failed (exit ${code}, ${seconds} s)`);
}

console.log("\n=== Summary ===");
for (const line of lines) console.log(line);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 || broken ? 1 : 0);
