// Starts the development service with the demo company and times
// POST /auth/login/request (requestCode) ROUNDS times for the demo owner's
// address and ROUNDS times for addresses without an account, alternating
// which goes first, on one kept-alive connection. The limits on code
// requests (5 per 15 minutes per address and per client) are stepped over
// by moving the development clock forward between rounds, outside the timed
// calls. Prints both medians and their ratio; writes them to
// bench/out/service-code-timing.txt.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import http from "node:http";
import net from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

const ROUNDS = Number(process.env.ROUNDS || 200);
const BINARY = process.env.ARDOXA_DEVSERVICE || "build/service/ardoxa-devservice";

const freePort = () =>
  new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });

const port = await freePort();
const data = mkdtempSync(join(tmpdir(), "ardoxa-bench-code-"));
const service = spawn(BINARY, ["--port", String(port), "--data", data, "--seed", "demo"], { stdio: "ignore" });
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });

// One request; its status and how long it took in microseconds.
const call = (method, path, body) =>
  new Promise((resolve, reject) => {
    const text = body === undefined ? undefined : JSON.stringify(body);
    const start = process.hrtime.bigint();
    const request = http.request(
      { host: "127.0.0.1", port, method, path, agent, headers: text ? { "content-type": "application/json" } : {} },
      (response) => {
        response.resume();
        response.on("end", () =>
          resolve({ status: response.statusCode, us: Number(process.hrtime.bigint() - start) / 1000 }),
        );
      },
    );
    request.on("error", reject);
    request.end(text);
  });

try {
  for (let i = 0; ; i++) {
    try {
      if ((await call("GET", "/dev/health")).status === 200) break;
    } catch {}
    if (i > 200) throw new Error("le service ne répond pas");
    await new Promise((r) => setTimeout(r, 50));
  }
  const known = [];
  const unknown = [];
  for (let round = 0; round < ROUNDS; round++) {
    // Two requests a round: two rounds stay within the limits, then the
    // clock moves past them.
    if (round % 2 === 0) await call("POST", "/dev/clock", { advanceSeconds: 16 * 60 });
    const pair = [
      [known, "demo@ardoxa.test"],
      [unknown, `personne-${round}@ardoxa.test`],
    ];
    if (round % 2 === 1) pair.reverse();
    for (const [list, email] of pair) {
      const { status, us } = await call("POST", "/auth/login/request", { email });
      if (status !== 204) throw new Error(`requestCode : ${status}`);
      list.push(us);
    }
  }
  const median = (list) => {
    const sorted = [...list].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
  };
  const ms = (us) => `${(us / 1000).toFixed(3)} ms`;
  const lines = [
    `Service de développement, requestCode (${ROUNDS} appels de chaque sorte)`,
    `${"adresse avec un compte".padEnd(26)}médiane ${ms(median(known))}`,
    `${"adresse sans compte".padEnd(26)}médiane ${ms(median(unknown))}`,
    `rapport des médianes avec / sans : ${(median(known) / median(unknown)).toFixed(3)}`,
  ];
  console.log(lines.join("\n"));
  mkdirSync("bench/out", { recursive: true });
  writeFileSync("bench/out/service-code-timing.txt", `${lines.join("\n")}\n`);
} finally {
  agent.destroy();
  service.kill("SIGTERM");
  rmSync(data, { recursive: true, force: true });
}
process.exit(0);
