// The search query: what the palette and the search screen send, and how it
// is read (the service reads it the same way, service/rules/validation/
// search_query.h; both follow testdata/validation/search-queries.json).

import { characterCount, hasRefusedCharacter, isC0, isC1, isDel } from "../fields/characters";

/** Longest query, in characters, once cleaned. */
export const SEARCH_QUERY_MAX = 80;

const isControl = (codePoint: number): boolean => isC0(codePoint) || isDel(codePoint) || isC1(codePoint);

/** The text trimmed, each run of white space made one space. */
function collapseWhiteSpace(text: string): string {
  return text.trim().replace(/\s+/gu, " ");
}

/**
 * The query to send: the text trimmed with its runs of white space made one
 * space, when it then has no control character (C0, DEL, C1), 1 to 80
 * characters, and at least 2 characters or a single digit; otherwise null.
 */
export function searchQueryText(typed: string): string | null {
  const text = collapseWhiteSpace(typed);
  const count = characterCount(text);
  if (count < 1 || count > SEARCH_QUERY_MAX || hasRefusedCharacter(text, isControl)) return null;
  if (count === 1 && !/^[0-9]$/.test(text)) return null;
  return text;
}

export function isSearchQuery(typed: string): boolean {
  return searchQueryText(typed) !== null;
}

/** What a query is read as. */
export interface SearchQueryReading {
  /** The cleaned text. */
  readonly text: string;
  /** Lower case, without the accents of the listed letters. */
  readonly normalized: string;
  /** A document number in upper case, or null. */
  readonly number: string | null;
  /** An amount in cents, or null. */
  readonly amountCents: number | null;
}

const ACCENTS: ReadonlyArray<readonly [string, string]> = [
  ["àâäáãåÀÂÄÁÃÅ", "a"],
  ["çÇ", "c"],
  ["éèêëÉÈÊË", "e"],
  ["íìîïÍÌÎÏ", "i"],
  ["ñÑ", "n"],
  ["óòôöõÓÒÔÖÕ", "o"],
  ["úùûüÚÙÛÜ", "u"],
  ["ýÿÝŸ", "y"],
];
const PLAIN = new Map(ACCENTS.flatMap(([letters, plain]) => [...letters].map((letter) => [letter, plain] as const)));

/**
 * Lower case (A to Z and the listed letters only) with the accents of à â ä á ã
 * å ç é è ê ë í ì î ï ñ ó ò ô ö õ ú ù û ü ý ÿ and their capitals removed; any
 * other character is kept as it is.
 */
function normalize(text: string): string {
  let out = "";
  for (const character of text) {
    const plain = PLAIN.get(character);
    if (plain !== undefined) out += plain;
    else if (character >= "A" && character <= "Z") out += character.toLowerCase();
    else out += character;
  }
  return out;
}

/** Up to three letters, an optional "-", a digit, then digits and "-" only. */
const DOCUMENT_NUMBER = /^[a-zA-Z]{0,3}-?[0-9][0-9-]*$/;

/**
 * An amount as typed or as the screens print it: a final "€" and the white
 * space before it dropped, the spaces between digits dropped, then 1 to 9
 * digits with an optional "." or "," and 1 or 2 decimals.
 */
function amountCents(text: string): number | null {
  const compact = text.replace(/ *€$/u, "").replace(/(?<=[0-9]) (?=[0-9])/g, "");
  const match = /^([0-9]{1,9})(?:[.,]([0-9]{1,2}))?$/.exec(compact);
  if (!match) return null;
  const [, euros = "", decimals = ""] = match;
  return Number(euros) * 100 + Number(decimals.padEnd(2, "0"));
}

/** Reads a query: its normalised text, and whether it is a document number or an amount. */
export function readSearchQuery(typed: string): SearchQueryReading | null {
  const text = searchQueryText(typed);
  if (text === null) return null;
  const normalized = normalize(text);
  return {
    text,
    normalized,
    number: DOCUMENT_NUMBER.test(normalized) ? normalized.toUpperCase() : null,
    amountCents: amountCents(text),
  };
}
