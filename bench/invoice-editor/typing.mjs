// Typing in the invoice editor, in Debian's Chromium on the built UI (dist/)
// against a development service: the time from a key to the next paint for
// keystrokes in the quantity of line 100 of a 200-line invoice draft, against
// the same keystrokes in the quantity of line 100 of a 200-line quote draft of
// the same lines, measured in the same run, alternating. Prints the p95
// (median of the rounds) and the ratio (goal: ≤ 1.2, and within one 60 Hz
// frame).
import {
  KEYS,
  parquetLine as line,
  median,
  ms,
  openSignedInPage,
  ROUNDS,
  startDemoService,
} from "../lib/editor-typing.mjs";

// A 200-line quote draft and a 200-line invoice draft of the same lines.
const demo = await startDemoService();
const { call, token } = demo;
const lines = Array.from({ length: 200 }, (_, i) => line(i));
// A client of its own, so that each draft is found by its client.
const client = await call("POST", "/clients", { name: "Banc d'essai de saisie" }, token);
await call(
  "POST",
  "/quotes",
  {
    clientId: client.id,
    site: null,
    note: null,
    validityDays: 30,
    depositBp: null,
    lines,
    localDraftId: crypto.randomUUID(),
    editedAt: new Date().toISOString(),
    baseEditedAt: null,
  },
  token,
);
await call(
  "POST",
  "/invoices",
  {
    clientId: client.id,
    site: null,
    operationDate: null,
    purchaseOrder: null,
    paymentDays: 30,
    note: null,
    lines: lines.map((l) => ({ ...l, nature: "BIEN" })),
  },
  token,
);

const { page, measure, close } = await openSignedInPage(demo);
try {
  const open = async (list, listView, editorView, back) => {
    const button = page.getByRole("button", { name: back });
    if (await button.count()) await button.click();
    else await page.getByRole("complementary").getByRole("button", { name: list }).click();
    await page.locator(`.frame[data-view="${listView}"]`).waitFor();
    await page.locator(".quote-row", { hasText: client.name }).first().click();
    await page.locator(`.frame[data-view="${editorView}"]`).waitFor();
    await page.getByRole("heading", { level: 1 }).waitFor();
  };
  const openQuote = () => open("Mes devis", "devis", "devis-brouillon", "Retour à mes devis");
  const openInvoice = () => open("Mes factures", "factures", "facture-brouillon", "Retour à mes factures");
  // Rounds alternate the editors; each figure is the median of the rounds' p95.
  const rounds = { invoice: [], quote: [] };
  for (let round = 0; round < ROUNDS; round++) {
    await openInvoice();
    const invoiceLine = page.getByRole("group", { name: "Ligne 100", exact: true });
    await invoiceLine.waitFor();
    // One untimed series in each editor, so that every side starts warm.
    await measure(invoiceLine.getByLabel("Quantité"), "5");
    rounds.invoice.push(await measure(invoiceLine.getByLabel("Quantité"), "5"));

    await openQuote();
    const quoteLine = page.getByRole("group", { name: "Ligne 100", exact: true });
    await quoteLine.waitFor();
    await measure(quoteLine.getByLabel("Quantité"), "5");
    rounds.quote.push(await measure(quoteLine.getByLabel("Quantité"), "5"));
  }
  const invoice = median(rounds.invoice);
  const quote = median(rounds.quote);
  console.log(
    `typing, key to next paint, p95 of ${KEYS} keys, median of ${ROUNDS} rounds: quantity of line 100 of a 200-line invoice ${ms(invoice)} / of a 200-line quote ${ms(quote)} → ratio ${(invoice / quote).toFixed(2)} (goal: ≤ 1.2, p95 ≤ 16.7 ms)`,
  );
} finally {
  await close();
  await demo.stop();
}
