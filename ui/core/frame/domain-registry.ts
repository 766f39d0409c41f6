// The frame's index of the domains it was given: which domain shows a view,
// and each domain's screen table, loaded once on first use. A failed load is
// forgotten, so that "Réessayer" asks for the chunk again.

import { registerMessages } from "../api";
import type { DomainDeclaration, PaletteEntry } from "./domain";
import type { Screens } from "./screen-props";
import type { ViewName } from "./views";

export type ScreensState =
  | { readonly status: "ready"; readonly screens: Screens }
  | { readonly status: "loading"; readonly done: Promise<unknown> }
  | { readonly status: "failed"; readonly error: unknown };

export class DomainRegistry {
  private readonly owners = new Map<ViewName, DomainDeclaration>();
  private readonly states = new Map<DomainDeclaration, ScreensState>();

  constructor(readonly domains: readonly DomainDeclaration[]) {
    for (const domain of domains) {
      for (const name of domain.views) {
        const other = this.owners.get(name);
        if (other) throw new Error(`La vue ${name} est déclarée par ${other.name} et ${domain.name}`);
        this.owners.set(name, domain);
      }
      if (domain.screens) this.states.set(domain, { status: "ready", screens: domain.screens });
      if (domain.messages) registerMessages(domain.messages);
    }
  }

  /** The domain that declares this view, if any. */
  owner(name: ViewName): DomainDeclaration | undefined {
    return this.owners.get(name);
  }

  /** Where the domain's screens stand; none until a load was asked for. */
  state(domain: DomainDeclaration): ScreensState | undefined {
    return this.states.get(domain);
  }

  /** Starts the domain's load unless it is loaded or loading; the new state. */
  load(domain: DomainDeclaration): ScreensState {
    const current = this.states.get(domain);
    if (current && current.status !== "failed") return current;
    const { load } = domain;
    if (!load) {
      const failed: ScreensState = { status: "failed", error: new Error(`${domain.name} n'a pas d'écrans`) };
      this.states.set(domain, failed);
      return failed;
    }
    const done = load().then(
      (screens) => this.states.set(domain, { status: "ready", screens }),
      (error: unknown) => this.states.set(domain, { status: "failed", error }),
    );
    const loading: ScreensState = { status: "loading", done };
    this.states.set(domain, loading);
    return loading;
  }

  /** Every domain's palette entries, in the domains' order. */
  paletteEntries(): readonly PaletteEntry[] {
    return this.domains.flatMap((domain) => domain.palette ?? []);
  }
}
