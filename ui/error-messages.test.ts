import { describe, expect, it } from "vitest";
import { ApiError, type ErrorContext, errorMessage } from "./core/api";
import { DomainRegistry } from "./core/frame/domain-registry";
import { DOMAINS } from "./domains";

// errorMessage with every domain's tables registered, as the frame does at start.
new DomainRegistry(DOMAINS);

const GENERIC = "Une erreur est survenue. Réessayez.";
const OFFLINE = "Impossible de joindre Ardoxa. Vérifiez votre connexion internet.";
const TOO_MANY = "Trop d'essais. Réessayez dans un quart d'heure.";
const CHECK_INPUT = "Vérifiez les informations saisies.";
const NOT_FOUND = "Introuvable. Il a peut-être été retiré.";
const RATES_CHANGED = "Les taux viennent de changer. Vérifiez la nouvelle liste avant de confirmer.";
const VAT_UNAVAILABLE = "Ce taux de TVA n'existe pas dans votre territoire. Choisissez-en un autre.";

const failure = (status: number, code: string) => new ApiError(status, code);

describe("errorMessage", () => {
  it.each<{ what: string; failure: unknown; context?: ErrorContext; sentence: string }>([
    // 1: anything that is not a service failure
    { what: "a plain error", failure: new Error("PLEIN"), sentence: GENERIC },
    { what: "nothing", failure: undefined, sentence: GENERIC },
    { what: "an error-like object", failure: { status: 0, code: "RESEAU" }, sentence: GENERIC },
    // 2: the context's table comes first, even before the status rules
    {
      what: "a bank code in banque, even on 429",
      failure: new ApiError(429, "BUDGET", 30000),
      context: "banque",
      sentence:
        "La lecture des relevés PDF est en pause jusqu'au mois prochain. Le fichier CSV de votre banque reste possible.",
    },
    {
      what: "an invoice code that the quote table also holds",
      failure: failure(409, "PAS_UN_BROUILLON"),
      context: "facture",
      sentence: "Cette facture est déjà émise : elle ne se modifie plus. Une correction passe par un avoir.",
    },
    {
      what: "a mission code that the quote table also holds",
      failure: failure(400, "TROP_LONG"),
      context: "missions",
      sentence: "Vocal trop long : 2 minutes au plus.",
    },
    {
      what: "a planning code",
      failure: failure(404, "INTROUVABLE"),
      context: "planning",
      sentence: "Cet agenda a déjà été retiré. Rechargez la page.",
    },
    // 3 and 4: status rules
    { what: "no answer", failure: failure(0, "RESEAU"), sentence: OFFLINE },
    { what: "cancelled", failure: failure(0, "ARRETE"), context: "facture", sentence: OFFLINE },
    { what: "no answer, a code of no table", failure: failure(0, "PAS_UN_BROUILLON"), sentence: OFFLINE },
    { what: "too many attempts", failure: failure(429, "TROP_D_ESSAIS"), sentence: TOO_MANY },
    {
      what: "a dictation on pause, on 429",
      failure: failure(429, "DICTEE_EN_PAUSE"),
      sentence: "La dictée est en pause jusqu'au mois prochain. Vous pouvez créer votre devis à la main.",
    },
    // 5 and 6: sign-in and pairing
    {
      what: "401 at sign-in",
      failure: failure(401, "CODE_INVALIDE"),
      context: "connexion",
      sentence: "Le code n'est pas bon ou a expiré. Demandez-en un nouveau.",
    },
    {
      what: "401 at pairing",
      failure: failure(401, "ERREUR"),
      context: "acces",
      sentence: "Ce code d'accès n'est pas bon ou a expiré. Demandez-en un nouveau à votre responsable.",
    },
    { what: "401 elsewhere", failure: failure(401, "ERREUR"), sentence: GENERIC },
    // 7 to 11: catalogue codes, before the quote table and the 400 rule
    {
      what: "whole units",
      failure: failure(400, "UNITE_ENTIERE"),
      sentence: "Cette unité se compte en nombres entiers.",
    },
    { what: "VAT unavailable, in a quote", failure: failure(400, "TVA_INDISPONIBLE"), sentence: VAT_UNAVAILABLE },
    {
      what: "catalogue full",
      failure: failure(409, "CATALOGUE_PLEIN"),
      sentence: "Votre catalogue compte déjà 500 fiches. Retirez-en une pour en ajouter.",
    },
    {
      what: "item withdrawn",
      failure: failure(409, "ARTICLE_RETIRE"),
      sentence: "Cet article a été retiré du catalogue : rien n'a été enregistré.",
    },
    {
      what: "stock balance out of bounds",
      failure: failure(400, "SOLDE_HORS_BORNES"),
      sentence: "Quantité trop grande : rien n'a été enregistré.",
    },
    // 12: the quote table in any context
    {
      what: "a quote code in frais",
      failure: failure(409, "DEVIS_CHANGE"),
      context: "frais",
      sentence:
        "Le devis a changé depuis cet aperçu (modification ou nouveau taux). Relisez-le avant de signer : rien n'a été signé.",
    },
    {
      what: "a quote code on 400",
      failure: failure(400, "SANS_CLIENT"),
      sentence: "Choisissez d'abord le client.",
    },
    // 13 before 14 and 15
    { what: "400 with a duplicate name", failure: failure(400, "NOM_EN_DOUBLE"), sentence: CHECK_INPUT },
    { what: "400 with a frozen type", failure: failure(400, "TYPE_FIGE"), sentence: CHECK_INPUT },
    {
      what: "409 with a duplicate name",
      failure: failure(409, "NOM_EN_DOUBLE"),
      sentence: "Ce nom existe déjà dans votre catalogue.",
    },
    {
      what: "409 with a frozen type",
      failure: failure(409, "TYPE_FIGE"),
      sentence: "Cet article a déjà du stock enregistré : son type et son unité ne changent plus.",
    },
    // 16 to 18
    { what: "404 without a known code", failure: failure(404, "ERREUR"), sentence: NOT_FOUND },
    { what: "409 with an unknown code", failure: failure(409, "AUTRE_CHOSE"), sentence: RATES_CHANGED },
    {
      what: "a bank code outside banque",
      failure: failure(409, "DEJA_POINTEE"),
      context: "general",
      sentence: RATES_CHANGED,
    },
    { what: "500", failure: failure(500, "ERREUR"), sentence: GENERIC },
    // codes are looked up as own entries only
    {
      what: "a code named like an object member",
      failure: failure(500, "constructor"),
      context: "facture",
      sentence: GENERIC,
    },
  ])("$what", ({ failure, context, sentence }) => {
    expect(context === undefined ? errorMessage(failure) : errorMessage(failure, context)).toBe(sentence);
  });
});
