// Company and onboarding.

import {
  EMPTY,
  encoded,
  file,
  fileRead,
  get,
  json,
  pdfUpload,
  post,
  put,
  type ServiceRecord,
  upload,
} from "../declare";
import type { TradePack } from "../records/session";

export const companyOperations = {
  onboarding: json(() => get("/onboarding")),
  lookup: json((siret: string) => get(`/company/lookup?siret=${encoded(siret)}`)),
  saveIdentity: json((identity: ServiceRecord) => put("/company/identity", identity)),
  saveTradePack: json((body: { tradePack: TradePack | null }) => put("/company/trade-pack", body)),
  previewTaxes: json((answers: ServiceRecord) => post("/company/tax-settings/preview", answers)),
  confirmTaxes: json((body: { answers: ServiceRecord; rates: unknown }) => post("/company/tax-settings", body)),
  deferTaxes: json(() => post("/onboarding/taxes/later", EMPTY)),
  saveAccountant: json((body: { hasAccountant: boolean }) => put("/company/accountant", body)),
  saveMemory: json((memory: ServiceRecord) => put("/company/memory", memory)),
  deferMemory: json(() => post("/onboarding/memory/later", EMPTY)),
  proposeMemory: pdfUpload((pdf: Blob) => upload("/company/memory/proposal", pdf)),
  saveSignature: json((body: { imagePngBase64: string; source: string }) => put("/company/signature", body)),
  deferSignature: json(() => post("/onboarding/signature/later", EMPTY)),
  signatureBlob: fileRead(() => file("/company/signature")),
  stampBlob: fileRead(() => file("/company/stamp")),
};
