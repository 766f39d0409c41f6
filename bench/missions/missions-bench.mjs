// The missions module under load, each figure against a reference measured in
// the same run on the same development service, alternately:
//   - GET /missions?state=OPEN of a company with 300 open missions against one with 30;
//   - GET /field/missions of a field worker assigned to 300 open missions against one assigned to 30;
//   - POST /missions/{id}/reports of a 1.5 MB photo against a 150 KB one.
// Goal: each ratio at most 10 (no query per mission, no repeated copying of a body).
//   node bench/missions/missions-bench.mjs BASE_URL [ROUNDS]
const base = process.argv[2];
const rounds = Number(process.argv[3] || 200);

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

async function owner(name) {
  const email = `${name.toLowerCase()}@banc.ardoxa.test`;
  await call("POST", "/auth/signup", { organizationName: `Menuiserie ${name}`, displayName: "Alex", email });
  const { messages } = await call("GET", "/dev/mailbox");
  const code = messages.find((message) => message.to === email && message.code).code;
  return (await call("POST", "/auth/login/verify", { email, code })).token;
}

/** A company with `count` open missions, all assigned to its field worker: both tokens and a mission. */
async function company(name, count) {
  const token = await owner(name);
  const worker = await call("POST", "/team/field-users", { displayName: "Karim" }, token);
  const { token: field } = await call("POST", "/auth/pair", { code: worker.code });
  const client = await call("POST", "/clients", { name: "Hélène Bérard", email: "helene@exemple.fr" }, token);
  let first = null;
  for (let i = 0; i < count; i++) {
    const day = String(1 + (i % 28)).padStart(2, "0");
    const { id } = await call(
      "POST",
      "/missions",
      {
        title: `Chantier ${i + 1}`,
        clientId: client.id,
        place: "14 rue Sainte-Hélène\n69002 Lyon",
        scheduledOn: `2030-0${1 + (i % 9)}-${day}`,
        startTime: "08:30",
        durationMinutes: 120,
        steps: ["Protéger", "Poser", "Nettoyer"],
        assignees: [worker.userId],
      },
      token,
    );
    first ??= id;
  }
  return { token, field, mission: first };
}

/** A JPEG of 1200 × 900 pixels as the service reads it (its frame first), padded with comments to `bytes`. */
function photo(bytes) {
  const frame = [0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 8, 0x03, 0x84, 0x04, 0xb0, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1];
  const out = new Uint8Array(bytes);
  out.set(frame);
  let at = frame.length;
  while (bytes - at > 2 + 4) {
    const length = Math.min(65_535, bytes - at - 2 - 2);
    out.set([0xff, 0xfe, length >> 8, length & 0xff], at);
    for (let i = 4; i < length + 2; i++) out[at + i] = (i * 31 + at) & 0x7f;
    at += length + 2;
  }
  out.set([0xff, 0xd9], bytes - 2);
  return out;
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

async function timedGet(path, token) {
  const start = performance.now();
  const answer = await fetch(base + path, { headers: { authorization: `Bearer ${token}` } });
  await answer.arrayBuffer();
  if (answer.status !== 200) throw new Error(`${path}: ${answer.status}`);
  return performance.now() - start;
}

async function timedSend(missionId, token, body) {
  const start = performance.now();
  const answer = await fetch(`${base}/missions/${missionId}/reports`, {
    method: "POST",
    headers: {
      authorization: `Bearer ${token}`,
      "content-type": "image/jpeg",
      "x-report-id": crypto.randomUUID(),
      "x-captured-at": new Date().toISOString(),
    },
    body,
  });
  const text = await answer.text();
  if (answer.status !== 200) throw new Error(`sendReport: ${answer.status} ${text}`);
  return performance.now() - start;
}

/** Alternate calls of the reference and the measured one; p50 and p90 of each. */
async function pair(reference, measured, count, between = async () => undefined) {
  const a = [];
  const b = [];
  for (let i = 0; i < count; i++) {
    a.push(await reference());
    b.push(await measured());
    await between(i);
  }
  a.sort((x, y) => x - y);
  b.sort((x, y) => x - y);
  return { a, b, ratio: quantile(b, 0.5) / quantile(a, 0.5) };
}

const small = await company("Trente", 30);
const large = await company("Trois-Cents", 300);
const listed = (await call("GET", "/missions?state=OPEN", undefined, large.token)).missions.length;
const assigned = (await call("GET", "/field/missions", undefined, large.field)).missions.length;
if (listed !== 300 || assigned !== 300) throw new Error(`données inattendues : ${listed}, ${assigned}`);

const ms = (value) => `${value.toFixed(3)} ms`;
const line = (name, values) =>
  `${name.padEnd(34)}${ms(quantile(values, 0.5)).padStart(12)}${ms(quantile(values, 0.9)).padStart(12)}`;
console.log(`${rounds} appels chacun, en alternance`);
console.log(`${"".padEnd(34)}${"p50".padStart(12)}${"p90".padStart(12)}`);

const lists = await pair(
  () => timedGet("/missions?state=OPEN", small.token),
  () => timedGet("/missions?state=OPEN", large.token),
  rounds,
);
console.log(line("missions?state=OPEN, 30", lists.a));
console.log(line("missions?state=OPEN, 300", lists.b));
const field = await pair(
  () => timedGet("/field/missions", small.field),
  () => timedGet("/field/missions", large.field),
  rounds,
);
console.log(line("fieldMissions, 30", field.a));
console.log(line("fieldMissions, 300", field.b));

// Sends are limited per user and minute: the service's clock moves on a minute every 14 pairs.
const light = photo(150_000);
const heavy = photo(1_500_000);
const sends = Math.min(rounds, 100);
const reports = await pair(
  () => timedSend(small.mission, small.field, light),
  () => timedSend(small.mission, small.field, heavy),
  sends,
  async (i) => {
    if (i % 14 === 13) await call("POST", "/dev/clock", { advanceSeconds: 61 });
  },
);
console.log(line("sendReport, photo de 150 Ko", reports.a));
console.log(line("sendReport, photo de 1,5 Mo", reports.b));

console.log(`rapport p50 missions 300 / 30 : ${lists.ratio.toFixed(2)} (objectif : 10 au plus)`);
console.log(`rapport p50 fieldMissions 300 / 30 : ${field.ratio.toFixed(2)} (objectif : 10 au plus)`);
console.log(`rapport p50 sendReport 1,5 Mo / 150 Ko : ${reports.ratio.toFixed(2)} (objectif : 10 au plus)`);
