// The names under which files read from the service are saved on the device,
// and what a view says when the service has no file to give.

export const NO_FILE_MESSAGES = {
  quotePdf: "Le PDF de ce devis est introuvable.",
  invoicePdf: "Le PDF de cette pièce est introuvable.",
  documentVersion: "Ce fichier est introuvable.",
  pieceFile: "Ce fichier a été effacé.",
} as const;

const present = (number: string | null | undefined) => (number && number.trim() !== "" ? number : null);

/** A quote's PDF: its number, else "devis", then ".pdf". */
export function quotePdfName(number: string | null | undefined): string {
  return `${present(number) ?? "devis"}.pdf`;
}

/** An invoice's or a credit note's PDF: its number, else "facture", then ".pdf". */
export function invoicePdfName(number: string | null | undefined): string {
  return `${present(number) ?? "facture"}.pdf`;
}

/** Controls (C0, DEL, C1), line and paragraph separators, and the characters file names cannot hold. */
const TITLE_UNSAFE = /[\p{Cc}\u2028\u2029"\\/;:*?<>|]/gu;
const PDF_ENDING = /\.pdf$/iu;
const TITLE_MAX = 100;

/** Keeps the first `max` characters (code points, never half of one). */
function firstCharacters(text: string, max: number): string {
  return Array.from(text).slice(0, max).join("");
}

/**
 * A version of a document to sign: its title made safe, without a final
 * ".pdf", at most 100 characters, "document" when nothing is left; then
 * " - signé" for every version but the original (`seq` 0), and ".pdf".
 */
export function documentVersionName(title: string, seq: number): string {
  const cleaned = title.replace(TITLE_UNSAFE, " ").replace(/\s+/gu, " ").trim().replace(PDF_ENDING, "").trim();
  const base = firstCharacters(cleaned, TITLE_MAX).trim() || "document";
  return `${base}${seq === 0 ? "" : " - signé"}.pdf`;
}

const PIECE_LABEL_MAX = 60;
const PIECE_EXTENSIONS: Readonly<Record<string, string>> = {
  "image/jpeg": "jpg",
  "image/png": "png",
  "application/pdf": "pdf",
};

/**
 * A file received for a folder piece: the piece's label without accents,
 * every run of characters other than ASCII letters and digits made one "-",
 * no "-" at either end, cut to 60 characters ("piece" when nothing is left),
 * then "-", the file's `seq`, "." and the extension of its type.
 */
export function pieceFileName(label: string, seq: number, mime: string): string {
  const plain = label
    .normalize("NFD")
    .replace(/\p{M}/gu, "")
    .replace(/[^A-Za-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "");
  const base = plain.slice(0, PIECE_LABEL_MAX) || "piece";
  return `${base}-${seq}.${PIECE_EXTENSIONS[mime] ?? "bin"}`;
}

/** The archive of a whole folder. */
export function folderZipName(title: string): string {
  return `Dossier - ${title}.zip`;
}
