// The domain tables of error sentences. Each table lives with its domain, which
// registers it through its domain declaration; `errorMessage` looks a code up here.

/** Code to sentence. */
export type MessageTable = Readonly<Record<string, string>>;

/** Where a failure is shown; `general` when the view names none. */
export type ErrorContext =
  | "general"
  | "connexion"
  | "acces"
  | "facture"
  | "recues"
  | "missions"
  | "banque"
  | "chiffres"
  | "frais"
  | "planning";

/** What a domain registers: the tables of its contexts, and one consulted in every context. */
export interface DomainMessages {
  readonly contexts?: Readonly<Partial<Record<ErrorContext, MessageTable>>>;
  /** Consulted in every context, after the code rules (the quote table). */
  readonly everyContext?: MessageTable;
}

const byContext = new Map<ErrorContext, MessageTable>();
let everyContext: readonly MessageTable[] = [];

/** Registers a domain's tables; a context registered again takes the newer table. */
export function registerMessages(messages: DomainMessages): void {
  for (const [context, table] of Object.entries(messages.contexts ?? {})) {
    if (table) byContext.set(context as ErrorContext, table);
  }
  const shared = messages.everyContext;
  if (shared && !everyContext.includes(shared)) everyContext = [...everyContext, shared];
}

/** The registered table of a context, if any. */
export function contextTable(context: ErrorContext): MessageTable | undefined {
  return byContext.get(context);
}

/** The first sentence the tables consulted in every context give for the code. */
export function everyContextSentence(code: string): string | undefined {
  for (const table of everyContext) {
    const sentence = sentenceIn(table, code);
    if (sentence !== undefined) return sentence;
  }
  return undefined;
}

/** The table's sentence for the code, if it has one (own entries only). */
export function sentenceIn(table: MessageTable | undefined, code: string): string | undefined {
  return table !== undefined && Object.hasOwn(table, code) ? table[code] : undefined;
}
