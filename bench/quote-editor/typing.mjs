// Typing in the quote editor, in Debian's Chromium on the built UI (dist/)
// against a development service: the time from a key to the next paint for
// keystrokes in the quantity of line 100 and in the note of a 200-line quote,
// and the same keystrokes in an editor with a single line (quantity) and in an
// empty one (note), measured in the same run, alternating. Prints the p95
// (median of the rounds) and the ratios.
import {
  KEYS,
  parquetLine as line,
  median,
  ms,
  openSignedInPage,
  ROUNDS,
  startDemoService,
} from "../lib/editor-typing.mjs";

// Three drafts on three clients: 200 lines, one line, none.
const demo = await startDemoService();
const { call, token } = demo;
// Clients of their own, so that each draft is found by its client.
const client = (name) => call("POST", "/clients", { name }, token);
const drafts = [
  { client: await client("Banc d'essai, 200 lignes"), lines: Array.from({ length: 200 }, (_, i) => line(i)) },
  { client: await client("Banc d'essai, une ligne"), lines: [line(0)] },
  { client: await client("Banc d'essai, vide"), lines: [] },
];
for (const draft of drafts) {
  await call(
    "POST",
    "/quotes",
    {
      clientId: draft.client.id,
      site: null,
      note: null,
      validityDays: 30,
      depositBp: null,
      lines: draft.lines,
      localDraftId: crypto.randomUUID(),
      editedAt: new Date().toISOString(),
      baseEditedAt: null,
    },
    token,
  );
}

const { page, measure, close } = await openSignedInPage(demo);
try {
  const openQuote = async (clientName) => {
    const back = page.getByRole("button", { name: "Retour à mes devis" });
    if (await back.count()) await back.click();
    else await page.getByRole("complementary").getByRole("button", { name: "Mes devis" }).click();
    await page.locator('.frame[data-view="devis"]').waitFor();
    await page.locator(".quote-row", { hasText: clientName }).click();
    await page.locator('.frame[data-view="devis-brouillon"]').waitFor();
    await page.getByRole("heading", { level: 1 }).waitFor();
  };
  // Rounds alternate the editors; each figure is the median of the rounds' p95.
  const rounds = { bigQuantity: [], bigNote: [], smallQuantity: [], emptyNote: [] };
  for (let round = 0; round < ROUNDS; round++) {
    await openQuote(drafts[0].client.name);
    const big = page.getByRole("group", { name: "Ligne 100", exact: true });
    await big.waitFor();
    // One untimed series in each editor, so that every side starts warm.
    await measure(big.getByLabel("Quantité"), "5");
    rounds.bigQuantity.push(await measure(big.getByLabel("Quantité"), "5"));
    rounds.bigNote.push(await measure(page.getByLabel("Note pour le client (facultatif)"), "a"));

    await openQuote(drafts[1].client.name);
    const single = page.getByRole("group", { name: "Ligne 1", exact: true });
    await measure(single.getByLabel("Quantité"), "5");
    rounds.smallQuantity.push(await measure(single.getByLabel("Quantité"), "5"));

    await openQuote(drafts[2].client.name);
    await measure(page.getByLabel("Note pour le client (facultatif)"), "a");
    rounds.emptyNote.push(await measure(page.getByLabel("Note pour le client (facultatif)"), "a"));
  }
  const bigQuantity = median(rounds.bigQuantity);
  const bigNote = median(rounds.bigNote);
  const smallQuantity = median(rounds.smallQuantity);
  const emptyNote = median(rounds.emptyNote);

  console.log(
    `typing, key to next paint, p95 of ${KEYS} keys, median of ${ROUNDS} rounds: quantity of line 100 of 200 ${ms(bigQuantity)} / one-line editor ${ms(smallQuantity)} → ratio ${(bigQuantity / smallQuantity).toFixed(2)} (goal: p95 ≤ 16 ms)`,
  );
  console.log(
    `typing, key to next paint, p95 of ${KEYS} keys, median of ${ROUNDS} rounds: note of a 200-line quote ${ms(bigNote)} / empty editor ${ms(emptyNote)} → ratio ${(bigNote / emptyNote).toFixed(2)} (goal: p95 ≤ 16 ms)`,
  );
} finally {
  await close();
  await demo.stop();
}
