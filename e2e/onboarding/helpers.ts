// Steps shared by the onboarding journeys: a new owner signed in, the
// screenshots to look at, and the files a user would pick (old invoices as
// PDF, photos of a signature as PNG).
import { mkdirSync } from "node:fs";
import { deflateSync } from "node:zlib";
import { expect, type Page } from "@playwright/test";
import type { DevService } from "../devservice";
import { expectView, signIn } from "../session/helpers";

/** Signs up a new owner through the service, then signs in on the page: the walk begins. */
export async function newOwner(page: Page, service: DevService, email: string, organization = "Atelier Nova") {
  const signup = await service.request("POST", "/auth/signup", {
    organizationName: organization,
    displayName: "Alex",
    email,
  });
  expect(signup.status).toBe(204);
  await service.request("DELETE", "/dev/mailbox");
  await page.goto("/");
  await signIn(page, service, email);
  await expectView(page, "parcours");
}

/** The onboarding state of the owner signed in on the page, read from the service. */
export async function onboardingState(page: Page, service: DevService) {
  const token = (await page.evaluate(() => localStorage.getItem("ardoxa.session"))) ?? "";
  return await (await service.request("GET", "/onboarding", undefined, token)).json();
}

/** Calls an operation as the owner signed in on the page. */
export async function asOwner(page: Page, service: DevService, method: string, path: string, body?: unknown) {
  const token = (await page.evaluate(() => localStorage.getItem("ardoxa.session"))) ?? "";
  const answer = await service.request(method, path, body, token);
  expect(answer.status, `${method} ${path}`).toBeLessThan(300);
}

/** An identity saved by hand, in the postal code given. */
export function manualIdentity(postalCode = "35000") {
  return {
    siret: null,
    legalName: "Atelier Nova",
    addressLine1: "3 rue Haute",
    addressLine2: null,
    postalCode,
    city: "Rennes",
    legalFormCode: "1000",
    nafCode: null,
    nafNomenclature: null,
    source: "MANUAL",
  };
}

/** Answers the identity and the trade pack through the service, then reloads: the walk is at the taxes. */
export async function upToTheTaxes(page: Page, service: DevService, postalCode = "35000") {
  await asOwner(page, service, "PUT", "/company/identity", manualIdentity(postalCode));
  await asOwner(page, service, "PUT", "/company/trade-pack", { tradePack: "CHANTIER" });
  await page.reload();
  await expectStep(page, "Étape 3 sur 6", "Vos taux");
}

/** Waits for a step by its "Étape N sur 6" and title; the title has the focus. */
export async function expectStep(page: Page, line: string | null, title: string) {
  const heading = page.getByRole("heading", { level: 1, name: title });
  await expect(heading).toBeVisible();
  await expect(heading).toBeFocused();
  if (line) await expect(page.getByText(line, { exact: true })).toBeVisible();
}

export async function screenshot(page: Page, name: string) {
  mkdirSync("test-results/onboarding", { recursive: true });
  await page.screenshot({ path: `test-results/onboarding/${name}.png`, fullPage: true });
}

/** Draws a signature on the pad with the mouse: a few strokes across it. */
export async function drawSignature(page: Page) {
  const pad = page.getByRole("img", { name: "Cadre de signature" });
  const box = await pad.boundingBox();
  if (!box) throw new Error("no pad");
  const at = (x: number, y: number) => [box.x + box.width * x, box.y + box.height * y] as const;
  await page.mouse.move(...at(0.12, 0.7));
  await page.mouse.down();
  for (let i = 0; i <= 24; i++) {
    const x = 0.12 + (i / 24) * 0.7;
    const y = 0.5 + 0.25 * Math.sin(i * 1.1);
    await page.mouse.move(...at(x, y), { steps: 2 });
  }
  await page.mouse.up();
  await page.mouse.move(...at(0.15, 0.85));
  await page.mouse.down();
  await page.mouse.move(...at(0.85, 0.82), { steps: 12 });
  await page.mouse.up();
}

// A string shown in the PDF's standard Latin encoding: « € » is byte 128,
// accented letters their Latin-1 bytes, written as octal escapes.
function pdfString(text: string): string {
  let out = "";
  for (const char of text) {
    const code = char === "€" ? 0x80 : (char.codePointAt(0) ?? 0x3f);
    if (char === "(" || char === ")" || char === "\\") out += `\\${char}`;
    else if (code < 0x80) out += char;
    else out += `\\${code.toString(8).padStart(3, "0")}`;
  }
  return out;
}

/** A one-page PDF whose uncompressed content shows these lines. */
export function invoicePdf(lines: readonly string[]): Buffer {
  const content = `BT /F1 11 Tf 50 800 Td\n${lines.map((line) => `(${pdfString(line)}) Tj 0 -16 Td`).join("\n")}\nET\n`;
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${Buffer.byteLength(content, "latin1")} >>\nstream\n${content}endstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  ];
  let pdf = "%PDF-1.4\n";
  const offsets: number[] = [];
  objects.forEach((body, i) => {
    offsets.push(Buffer.byteLength(pdf, "latin1"));
    pdf += `${i + 1} 0 obj\n${body}\nendobj\n`;
  });
  const xref = Buffer.byteLength(pdf, "latin1");
  pdf += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) pdf += `${String(offset).padStart(10, "0")} 00000 n \n`;
  pdf += `trailer << /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(pdf, "latin1");
}

function crc32(bytes: Buffer): number {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type: string, data: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

/** An RGB PNG of `width` × `height` whose pixels `colour(x, y)` gives. */
export function png(
  width: number,
  height: number,
  colour: (x: number, y: number) => readonly [number, number, number],
) {
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) {
    const row = y * (width * 3 + 1);
    for (let x = 0; x < width; x++) rows.set(colour(x, y), row + 1 + x * 3);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows)),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

/** A photo of a signature: dark ink written across a white sheet. */
export function signaturePhoto(): Buffer {
  return png(800, 300, (x, y) => {
    const wave = 150 + 60 * Math.sin(x / 35);
    const onStroke = x > 120 && x < 680 && Math.abs(y - wave) < 4;
    const underline = x > 140 && x < 660 && Math.abs(y - 250) < 3;
    return onStroke || underline ? [25, 25, 40] : [246, 244, 240];
  });
}

/** A photo of a dark page: nothing but shadow. */
export function darkPage(): Buffer {
  return png(400, 300, (x, y) => [20 + ((x + y) % 7), 20, 24]);
}
