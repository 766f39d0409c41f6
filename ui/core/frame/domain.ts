// How a domain plugs into the frame. Each domain folder (`ui/sales/`,
// `ui/field/`, …) has one `index.ts` that declares, with `defineDomain`:
// - the views whose screens it gives, and one lazy `import()` of its screen
//   table, so that its code loads only when one of its views is shown;
// - its tables of error sentences, registered for `errorMessage`;
// - what it adds to the command palette.
// The page hands the list of domains to the frame (`ui/domains.ts`); the frame
// never imports a domain.

import type { DomainMessages } from "../api";
import type { FrameServices } from "./frame-context";
import type { Screens } from "./screen-props";
import type { ViewTableClues } from "./view-table";
import type { ViewName } from "./views";

/**
 * An entry a domain adds to the command palette (a creation: "Nouveau devis",
 * "Nouveau client"…). The palette lists the domains' entries, in the order of
 * the domains, before the sidebar's screens, and matches them by label.
 */
export interface PaletteEntry {
  /** Names the entry in tests and code, e.g. "nouveau-client". */
  readonly id: string;
  /** Its label; a function when its words depend on the trade pack. */
  readonly label: string | ((clues: ViewTableClues) => string);
  /** Still offered while the navigation counts as offline. */
  readonly offline?: boolean;
  /** What choosing it does (the palette has closed and the return targets are cleared). */
  readonly open: (frame: FrameServices) => void | Promise<void>;
}

export interface DomainDeclaration {
  /** Names the domain in messages and tests, e.g. "sales". */
  readonly name: string;
  /** The views this domain's screen table gives. */
  readonly views: readonly ViewName[];
  /** The screen table, when it ships with the first page (sign-in)… */
  readonly screens?: Screens;
  /** …or its lazy load: one `import()` of the domain's screen table. */
  readonly load?: () => Promise<Screens>;
  readonly messages?: DomainMessages;
  readonly palette?: readonly PaletteEntry[];
}

export function defineDomain(declaration: DomainDeclaration): DomainDeclaration {
  return declaration;
}
