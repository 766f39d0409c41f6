// Starts the development service with the demo company, signs the owner in,
// then measures GET /me (p50, p99 over REQUESTS calls, CONCURRENCY at a time,
// each caller on its own kept-alive connection) with no other connection,
// then while HELD connections are kept open (by a second process), then with
// none again; the reference is the mean of the two runs without. Held: a third
// of them idle, a third sending a request head one byte every 200 ms that
// never ends, a third kept alive after an answer. The service closes them
// after its deadlines; the holder opens them again at once, so that HELD stay
// open throughout. Prints the figures and the ratios; writes them to
// bench/out/service-slow.txt.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import http from "node:http";
import net from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

// Holder mode: keeps `count` connections to `port` open, a third idle, a
// third sending a head that never ends, a third kept alive after an answer,
// opening a new one whenever the service closes one. Prints "ready" once all
// are open, and the number open on SIGUSR2.
if (process.argv[2] === "--hold") {
  const port = Number(process.argv[3]);
  const count = Number(process.argv[4]);
  let open = 0;
  let ready = false;
  const hold = (kind) => {
    const socket = net.connect(port, "127.0.0.1");
    socket.on("error", () => {});
    socket.on("data", () => {});
    let timer;
    socket.on("connect", () => {
      open++;
      if (!ready && open === count) {
        ready = true;
        process.stdout.write("ready\n");
      }
      if (kind === "slow") {
        const head = "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lent: ";
        let sent = 0;
        timer = setInterval(() => socket.write(sent < head.length ? head[sent++] : "a"), 200);
      } else if (kind === "kept") {
        socket.write("GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      }
    });
    socket.on("close", () => {
      clearInterval(timer);
      open--;
      hold(kind);
    });
  };
  for (let i = 0; i < count; i++) hold(["idle", "slow", "kept"][i % 3]);
  process.on("SIGUSR2", () => process.stdout.write(`${open}\n`));
  process.on("SIGTERM", () => process.exit(0));
} else {
  const REQUESTS = Number(process.env.REQUESTS || 4000);
  const CONCURRENCY = Number(process.env.CONCURRENCY || 4);
  const HELD = Number(process.env.HELD || 256);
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
  const data = mkdtempSync(join(tmpdir(), "ardoxa-bench-slow-"));
  const service = spawn(BINARY, ["--port", String(port), "--data", data, "--seed", "demo"], { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const stop = () => {
    service.kill("SIGTERM");
    rmSync(data, { recursive: true, force: true });
  };

  try {
    for (let i = 0; ; i++) {
      try {
        if ((await fetch(`${base}/dev/health`)).ok) break;
      } catch {}
      if (i > 200) throw new Error("le service ne répond pas");
      await new Promise((r) => setTimeout(r, 50));
    }
    const post = (path, body) =>
      fetch(base + path, {
        method: "POST",
        headers: { "content-type": "application/json" },
        body: JSON.stringify(body),
      });
    await post("/auth/login/request", { email: "demo@ardoxa.test" });
    const { messages } = await (await fetch(`${base}/dev/mailbox`)).json();
    const { token } = await (
      await post("/auth/login/verify", { email: "demo@ardoxa.test", code: messages[0].code })
    ).json();

    // REQUESTS calls of GET /me, CONCURRENCY callers; latencies in microseconds.
    const measure = async () => {
      const latencies = [];
      let left = REQUESTS;
      const caller = async () => {
        const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
        while (left-- > 0) {
          const start = process.hrtime.bigint();
          const status = await new Promise((resolve, reject) => {
            const request = http.get(
              `${base}/me`,
              { agent, headers: { authorization: `Bearer ${token}` } },
              (response) => {
                response.resume();
                response.on("end", () => resolve(response.statusCode));
              },
            );
            request.on("error", reject);
          });
          if (status !== 200) throw new Error(`GET /me : ${status}`);
          latencies.push(Number(process.hrtime.bigint() - start) / 1000);
        }
        agent.destroy();
      };
      await Promise.all(Array.from({ length: CONCURRENCY }, caller));
      latencies.sort((a, b) => a - b);
      const at = (q) => latencies[Math.min(latencies.length - 1, Math.floor(q * latencies.length))];
      return { p50: at(0.5), p99: at(0.99) };
    };

    const idle = await measure();
    // The held connections come from another process, so that they do not
    // slow the measuring client down.
    const holder = spawn(process.execPath, [new URL(import.meta.url).pathname, "--hold", String(port), String(HELD)], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    await new Promise((resolve) => holder.stdout.once("data", resolve));
    const held = await measure();
    const stillOpen = await new Promise((resolve) => {
      holder.stdout.once("data", (d) => resolve(Number(String(d).trim())));
      holder.kill("SIGUSR2");
    });
    holder.kill("SIGTERM");
    await new Promise((resolve) => holder.once("exit", resolve));
    // The reference again, after the held connections have gone: the machine's
    // drift between the runs shows there.
    const after = await measure();
    const reference = { p50: (idle.p50 + after.p50) / 2, p99: (idle.p99 + after.p99) / 2 };

    const ms = (us) => `${(us / 1000).toFixed(3)} ms`;
    const lines = [
      `Service de développement, GET /me avec ${HELD} connexions lentes ou inactives ouvertes (${REQUESTS} appels, ${CONCURRENCY} à la fois)`,
      `${"".padEnd(28)}${"p50".padStart(12)}${"p99".padStart(12)}`,
      `${"sans autre connexion".padEnd(28)}${ms(idle.p50).padStart(12)}${ms(idle.p99).padStart(12)}`,
      `${`avec ${stillOpen} connexions tenues`.padEnd(28)}${ms(held.p50).padStart(12)}${ms(held.p99).padStart(12)}`,
      `${"sans, de nouveau".padEnd(28)}${ms(after.p50).padStart(12)}${ms(after.p99).padStart(12)}`,
      `rapport tenues / sans (moyenne des deux) : p50 ${(held.p50 / reference.p50).toFixed(2)}, p99 ${(held.p99 / reference.p99).toFixed(2)}`,
    ];
    console.log(lines.join("\n"));
    mkdirSync("bench/out", { recursive: true });
    writeFileSync("bench/out/service-slow.txt", `${lines.join("\n")}\n`);
  } finally {
    stop();
  }
  process.exit(0);
}
