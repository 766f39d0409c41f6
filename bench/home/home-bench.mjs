// The home data of a busy company against the profile, on one development
// service: p50 and p90 of GET /home (200 actions awaiting approval, 200 open
// missions today, 100 hidden points, 10 notices of files due for erasure)
// and of GET /me, measured alternately over the same keep-alive connection.
//   node bench/home/home-bench.mjs BASE_URL [ROUNDS]
const base = process.argv[2];
const rounds = Number(process.argv[3] || 400);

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
  if (answer.status >= 400) throw new Error(`${method} ${path}: ${answer.status} ${text}`);
  return text ? JSON.parse(text) : null;
}

async function owner() {
  const email = "banc@ardoxa.test";
  await call("POST", "/auth/signup", { organizationName: "Menuiserie du Banc", displayName: "Alex", email });
  const { messages } = await call("GET", "/dev/mailbox");
  const code = messages.find((message) => message.to === email && message.code).code;
  return (await call("POST", "/auth/login/verify", { email, code })).token;
}

async function busyCompany(token) {
  const me = await call("GET", "/me", undefined, token);
  const home = await call("GET", "/home", undefined, token);
  const today = new Intl.DateTimeFormat("en-CA", { timeZone: me.organization.timeZone }).format(
    new Date(home.serverNow),
  );
  const client = await call("POST", "/clients", { name: "Hélène Bérard", email: "helene@exemple.fr" }, token);
  // 200 delay notices awaiting approval, from 200 of today's missions (a notice goes once its mission closes).
  for (let i = 0; i < 200; i++) {
    const hour = String(7 + (i % 12)).padStart(2, "0");
    const { id } = await call(
      "POST",
      "/missions",
      { title: `Chantier ${i + 1}`, clientId: client.id, scheduledOn: today, startTime: `${hour}:30` },
      token,
    );
    await call("POST", `/missions/${id}/delay-notice`, {}, token);
  }
  for (let chunk = 0; chunk < 5; chunk++) {
    const subjects = Array.from({ length: 20 }, (_, i) => `request:${chunk * 20 + i}`);
    await call("POST", "/home/hide", { family: "DEMANDES", subjects }, token);
  }
  for (let i = 0; i < 10; i++) {
    await call("POST", "/dev/conservation", {
      organizationId: me.organization.id,
      purgeOn: "2030-01-01",
      lines: [
        { kind: "PHOTOS", id: `m${i}`, label: `Chantier ${i}`, count: 12 },
        { kind: "DOSSIER", id: `f${i}`, label: `Dossier ${i}` },
      ],
    });
  }
  const busy = await call("GET", "/home", undefined, token);
  const counts = {
    pendingActions: busy.pendingActions.length,
    missionsToday: busy.missionsToday,
    hidden: busy.hidden.length,
    conservation: busy.conservation.length,
  };
  const wanted = { pendingActions: 200, missionsToday: 200, hidden: 100, conservation: 10 };
  if (JSON.stringify(counts) !== JSON.stringify(wanted))
    throw new Error(`données inattendues : ${JSON.stringify(counts)}`);
  return counts;
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

async function timed(path, token) {
  const start = performance.now();
  const answer = await fetch(base + path, { headers: { authorization: `Bearer ${token}` } });
  await answer.arrayBuffer();
  if (answer.status !== 200) throw new Error(`${path}: ${answer.status}`);
  return performance.now() - start;
}

const token = await owner();
const counts = await busyCompany(token);
for (let i = 0; i < 50; i++) {
  await timed("/home", token);
  await timed("/me", token);
}
const home = [];
const me = [];
for (let i = 0; i < rounds; i++) {
  home.push(await timed("/home", token));
  me.push(await timed("/me", token));
}
home.sort((a, b) => a - b);
me.sort((a, b) => a - b);
const ms = (value) => `${value.toFixed(3)} ms`;
const ratio = quantile(home, 0.5) / quantile(me, 0.5);
console.log(`Données : ${JSON.stringify(counts)}, ${rounds} appels chacun, en alternance`);
console.log(`${"".padEnd(8)}${"p50".padStart(12)}${"p90".padStart(12)}`);
console.log(`${"/me".padEnd(8)}${ms(quantile(me, 0.5)).padStart(12)}${ms(quantile(me, 0.9)).padStart(12)}`);
console.log(`${"/home".padEnd(8)}${ms(quantile(home, 0.5)).padStart(12)}${ms(quantile(home, 0.9)).padStart(12)}`);
console.log(`rapport p50 /home / /me : ${ratio.toFixed(2)} (objectif : 5 au plus)`);
