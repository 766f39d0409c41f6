// The buttons of the owner's mission view: the primary one (the first that
// applies) and the secondary ones, in their order.

import type { MissionWording } from "../../rules/trade-packs/mission-wording";
import type { MissionStatus } from "./mission-record";
import { isOpen, reopenTarget } from "./mission-status";
import { missionWords, missionTexts as t } from "./mission-texts";

export type MissionButton =
  | { readonly kind: "status"; readonly to: MissionStatus; readonly label: string }
  | { readonly kind: "invoice" | "folder" | "edit" | "cancel" | "back"; readonly label: string };

export interface ButtonClues {
  readonly status: MissionStatus;
  readonly startedAt: string | null;
  readonly clientId: string | null;
  /** The mission's quote is accepted and has no invoice yet. */
  readonly invoiceOffer: boolean;
  /** Administrative folders can be opened. */
  readonly folders: boolean;
}

export function primaryButton(m: ButtonClues, w: MissionWording): MissionButton | null {
  const words = missionWords(w);
  if (m.status === "A_FAIRE") return { kind: "status", to: "COMMENCEE", label: words.markStarted };
  if (m.status === "COMMENCEE") return { kind: "status", to: "TERMINEE", label: words.markFinished };
  if (m.status === "TERMINEE" && m.invoiceOffer) return { kind: "invoice", label: t.prepareInvoice };
  const target = reopenTarget(m);
  return target ? { kind: "status", to: target, label: t.reopen } : null;
}

export function secondaryButtons(m: ButtonClues, w: MissionWording): MissionButton[] {
  const words = missionWords(w);
  const buttons: MissionButton[] = [];
  if (m.status === "A_FAIRE") buttons.push({ kind: "status", to: "TERMINEE", label: words.markFinished });
  const target = reopenTarget(m);
  if (target && primaryButton(m, w)?.kind === "invoice") buttons.push({ kind: "status", to: target, label: t.reopen });
  if (m.clientId && m.folders) buttons.push({ kind: "folder", label: t.openFolder });
  if (isOpen(m.status)) {
    buttons.push({ kind: "edit", label: t.edit });
    buttons.push({ kind: "cancel", label: words.cancelLink });
  }
  buttons.push({ kind: "back", label: words.backToList });
  return buttons;
}
