// The requests list, the reader and the free-slot search, each against a
// tenth of its load, alternately on one development service (p50 of each).
//   node bench/requests/requests-bench.mjs BASE_URL [ROUNDS]
const base = process.argv[2];
const rounds = Number(process.argv[3] || 60);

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

let owners = 0;
async function owner() {
  const email = `banc${++owners}@ardoxa.test`;
  await call("POST", "/auth/signup", { organizationName: `Menuiserie ${owners}`, displayName: "Alex", email });
  const { messages } = await call("GET", "/dev/mailbox");
  const code = messages.find((message) => message.to === email && message.code).code;
  const { token } = await call("POST", "/auth/login/verify", { email, code });
  await call(
    "PUT",
    "/company/memory",
    {
      offers: [],
      workDays: ["MON", "TUE", "WED", "THU", "FRI"],
      workHours: { start: "08:00", end: "17:00" },
      clientAddress: "VOUS",
      tone: "SOBRE",
    },
    token,
  );
  await call(
    "POST",
    "/catalog",
    {
      kind: "PRESTATION",
      label: "Pose de porte",
      reference: null,
      unit: "FORFAIT",
      unitPriceCents: 18000,
      purchasePriceCents: null,
      vatCategory: "NORMAL",
      restockDays: null,
      durationMinutes: 60,
    },
    token,
  );
  return token;
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const p50 = (times) =>
  quantile(
    [...times].sort((a, b) => a - b),
    0.5,
  );

async function timed(work) {
  const start = performance.now();
  await work();
  return performance.now() - start;
}

async function pasted(token, count) {
  for (let i = 0; i < count; i++) {
    await call(
      "POST",
      "/requests/paste",
      { text: `Bonjour, il me faudrait ${1 + (i % 3)} pose de porte. Demande ${i}` },
      token,
    );
  }
}

async function withMissions(token, count) {
  const home = await call("GET", "/home", undefined, token);
  const start = Date.parse(home.serverNow);
  for (let i = 0; i < count; i++) {
    const day = new Date(start + (1 + Math.floor(i / 8)) * 86400000).toISOString().slice(0, 10);
    const hour = String(8 + (i % 8)).padStart(2, "0");
    await call("POST", "/missions", { title: `Chantier ${i}`, scheduledOn: day, startTime: `${hour}:00` }, token);
  }
  const { id } = await call("POST", "/requests/paste", { text: "Bonjour, il me faudrait 1 pose de porte." }, token);
  await call("POST", "/dev/clock", { advanceSeconds: 6 });
  await call(
    "PUT",
    `/requests/${id}/contact`,
    { name: "Julie", email: "julie@exemple.fr", phone: null, address: null },
    token,
  );
  return id;
}

const small = await owner();
const large = await owner();
await pasted(small, 100);
await pasted(large, 1000);
const listSmall = [];
const listLarge = [];
for (let i = 0; i < rounds; i++) {
  listSmall.push(await timed(() => call("GET", "/requests?etat=actives", undefined, small)));
  listLarge.push(await timed(() => call("GET", "/requests?etat=actives", undefined, large)));
}

const reader = await owner();
const sentence = "Bonjour, nous voudrions 2 pose de porte pour la maison, et repeindre aussi le couloir. ";
const text = (length) => sentence.repeat(Math.ceil(length / sentence.length)).slice(0, length);
const readShort = [];
const readLong = [];
for (let i = 0; i < Math.min(rounds, 30); i++) {
  for (const [length, times] of [
    [2000, readShort],
    [20000, readLong],
  ]) {
    const { id } = await call("POST", "/requests/paste", { text: text(length) }, reader);
    await call("POST", "/dev/clock", { advanceSeconds: 6 });
    times.push(await timed(() => call("GET", `/requests/${id}`, undefined, reader)));
  }
}

const fewMissions = await owner();
const manyMissions = await owner();
const fewId = await withMissions(fewMissions, 40);
const manyId = await withMissions(manyMissions, 400);
const slotFew = [];
const slotMany = [];
for (let i = 0; i < rounds; i++) {
  slotFew.push(await timed(() => call("GET", `/requests/${fewId}/reply`, undefined, fewMissions)));
  slotMany.push(await timed(() => call("GET", `/requests/${manyId}/reply`, undefined, manyMissions)));
}

const line = (what, reference, measured, goal) => {
  const ratio = p50(measured) / p50(reference);
  console.log(
    `${what}: ${p50(measured).toFixed(2)} ms against ${p50(reference).toFixed(2)} ms, ratio ${ratio.toFixed(2)} (goal ≤ ${goal})`,
  );
};
line("requests, 1 000 against 100", listSmall, listLarge, 10);
line("reader, 20 000 characters against 2 000", readShort, readLong, 10);
line("reply slot search, 400 missions against 40", slotFew, slotMany, 10);
