import { describe, expect, it } from "vitest";
import { microSettings } from "./micro-settings";

const rates = [
  { tax: "TVA", rateBp: 550 },
  { tax: "URSSAF_MICRO", rateBp: 2120 },
  { tax: "TVA", rateBp: 2000 },
  { tax: "TVA", rateBp: 550 },
  { tax: "TVA", rateBp: 1000 },
];

describe("micro settings", () => {
  it("are absent for a company that is not a micro-enterprise, or without answers", () => {
    expect(microSettings({ taxes: { answers: { isMicro: false }, rates } })).toBeNull();
    expect(microSettings({ taxes: null })).toBeNull();
    expect(microSettings(null)).toBeNull();
  });

  it("list the distinct VAT rates, highest first, when VAT is charged", () => {
    const answers = { isMicro: true, chargesVat: "YES", microActivity: "SERVICES_BIC", secondMicroActivity: "VENTE" };
    expect(microSettings({ taxes: { answers, rates } })).toEqual({
      chargesVat: true,
      mixed: true,
      sellsGoods: true,
      vatRates: [2000, 1000, 550],
    });
  });

  it("keep no rate when VAT is not charged", () => {
    const answers = { isMicro: true, chargesVat: "UNKNOWN", microActivity: "LIBERAL_BNC", secondMicroActivity: null };
    expect(microSettings({ taxes: { answers, rates } })).toEqual({
      chargesVat: false,
      mixed: false,
      sellsGoods: false,
      vatRates: [],
    });
  });
});
