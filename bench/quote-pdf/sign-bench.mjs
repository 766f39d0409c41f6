// The measurements of bench/quote-pdf/run.sh: a fresh demo service, then
// ROUNDS drafts of 200 lines; for each one a save of its content (PUT,
// the reference) and its signing, timed over loopback.
import { spawn } from "node:child_process";
import { randomUUID } from "node:crypto";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

const binary = process.argv[2];
const rounds = Number(process.env.ROUNDS || 15);

const port = await new Promise((resolve) => {
  const server = createServer();
  server.listen(0, "127.0.0.1", () => {
    const { port: free } = server.address();
    server.close(() => resolve(free));
  });
});
const data = mkdtempSync(join(tmpdir(), "ardoxa-quote-pdf-"));
const child = spawn(binary, ["--port", String(port), "--data", data, "--seed", "demo"], { stdio: "ignore" });
const base = `http://127.0.0.1:${port}`;

async function call(method, path, body, token) {
  const headers = {};
  if (body !== undefined) headers["content-type"] = "application/json";
  if (token) headers.authorization = `Bearer ${token}`;
  const answer = await fetch(base + path, {
    method,
    headers,
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await answer.text();
  if (!answer.ok) throw new Error(`${method} ${path}: ${answer.status} ${text}`);
  return text ? JSON.parse(text) : null;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

try {
  for (let i = 0; i < 200; i++) {
    try {
      await fetch(`${base}/dev/health`);
      break;
    } catch {
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  await call("POST", "/auth/login/request", { email: "demo@ardoxa.test" });
  const { messages } = await call("GET", "/dev/mailbox");
  const code = messages.find((m) => m.to === "demo@ardoxa.test").code;
  const { token } = await call("POST", "/auth/login/verify", { email: "demo@ardoxa.test", code });
  const clients = await call("GET", "/clients", undefined, token);
  const clientId = (clients.clients ?? clients)[0].id;
  const lines = Array.from({ length: 200 }, (_, i) => ({
    catalogItemId: null,
    label: `Ligne ${i + 1} : fourniture et pose, finition soignée, reprise des abords`,
    unit: i % 3 === 0 ? "HEURE" : "PIECE",
    qtyMilli: 1000 + (i % 7) * 1000,
    unitPriceCents: 1250 + i * 37,
    vatCategory: i % 2 === 0 ? "NORMAL" : "INTERMEDIAIRE",
  }));
  const input = {
    clientId,
    site: "Chantier de démonstration",
    note: "Devis long.",
    validityDays: 30,
    depositBp: 3000,
    lines,
  };

  const saves = [];
  const signings = [];
  for (let round = 0; round < rounds; round++) {
    const created = await call(
      "POST",
      "/quotes",
      { ...input, localDraftId: randomUUID(), editedAt: new Date().toISOString(), baseEditedAt: null },
      token,
    );
    let start = performance.now();
    const saved = await call(
      "PUT",
      `/quotes/${created.id}`,
      { ...input, editedAt: new Date(Date.now() + 1000).toISOString(), baseEditedAt: created.editedAt },
      token,
    );
    saves.push(performance.now() - start);
    start = performance.now();
    await call(
      "POST",
      `/quotes/${created.id}/sign`,
      { updatedAt: saved.updatedAt, totalTtcCents: saved.totalTtcCents },
      token,
    );
    signings.push(performance.now() - start);
  }
  const save = median(saves);
  const sign = median(signings);
  console.log(`syncQuote (200 lignes), médiane : ${save.toFixed(1)} ms`);
  console.log(`signAndStamp (200 lignes, PDF compris), médiane : ${sign.toFixed(1)} ms`);
  console.log(`rapport signature / enregistrement : ${(sign / save).toFixed(2)}`);
  console.log(`objectif signature < 500 ms : ${sign < 500 ? "atteint" : "manqué"}`);
} finally {
  child.kill("SIGTERM");
  rmSync(data, { recursive: true, force: true });
}
