/** Nature of a sold line (`nature`). */
export const LINE_NATURES = ["BIEN", "SERVICE"] as const;
export type LineNature = (typeof LINE_NATURES)[number];

export const LINE_NATURE_LABELS: Readonly<Record<LineNature, string>> = {
  BIEN: "Fourniture",
  SERVICE: "Main-d'œuvre / service",
};

/** Nature of the operation printed on invoices (`operationNature`). */
export const OPERATION_NATURES = ["BIENS", "SERVICES", "BIENS_ET_SERVICES"] as const;
export type OperationNature = (typeof OPERATION_NATURES)[number];

export const OPERATION_NATURE_LABELS: Readonly<Record<OperationNature, string>> = {
  BIENS: "Livraison de biens",
  SERVICES: "Prestation de services",
  BIENS_ET_SERVICES: "Livraison de biens et prestation de services",
};

/** Kind of a catalogue item: goods (`ARTICLE`) or a service (`PRESTATION`). */
export const CATALOGUE_KINDS = ["ARTICLE", "PRESTATION"] as const;
export type CatalogueKind = (typeof CATALOGUE_KINDS)[number];

/** The nature a line taken from a catalogue item takes. */
export function natureOfCatalogueKind(kind: CatalogueKind): LineNature {
  return kind === "ARTICLE" ? "BIEN" : "SERVICE";
}
