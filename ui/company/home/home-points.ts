// The points of the day from everything the home receives: the service's
// cards, the agenda card, the device's cards and the erasure notices, merged;
// and the summary line.

import type { MissingEmail, RefusedInvoices } from "../../core/frame/home-data";
import type { HomeParams } from "../../core/frame/views";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import { agendaCard } from "./agenda-card";
import { conservationCards } from "./conservation";
import { type DeviceCardInput, deviceCards } from "./device-cards";
import type { HomeCard } from "./home-card";
import { readHome } from "./home-record";
import { groupCards, type PointCard, pointOf } from "./merge-cards";
import { summaryLine } from "./summary-line";

export interface HomePoints {
  /** Every point shown, hidden ones left out. */
  readonly points: readonly PointCard[];
  /** Whether any card exists at all, hidden or not. */
  readonly anyCard: boolean;
  /** The summary line, when the home data asks for it. */
  readonly summary: string | null;
}

/** The full list of cards, before merging. */
export function allCards(input: DeviceCardInput, pack: TradePack | null): HomeCard[] {
  const home = input.home;
  const agenda = agendaCard(home?.agendaStale ?? null);
  return [
    ...(home?.radarCandidates ?? []),
    ...(agenda ? [agenda] : []),
    ...deviceCards(input),
    ...conservationCards(home?.conservation ?? [], pack),
  ];
}

export function homePoints(input: DeviceCardInput, pack: TradePack | null): HomePoints {
  const cards = allCards(input, pack);
  const home = input.home;
  const everything = groupCards(cards, null);
  return {
    points: groupCards(cards, home?.hidden ?? []).map(pointOf),
    anyCard: everything.length > 0,
    summary: home?.briefing ? summaryLine(everything, home.missionsToday, pack) : null,
  };
}

/** What the home's points are built from; none of it when the home works from the cache. */
export function pointsInput(params: HomeParams): DeviceCardInput {
  const fromCache = params.offlineSince != null;
  return {
    onboarding: params.onboarding,
    actionsToApprove: params.actionsToApprove,
    budget: params.budget,
    micro: params.micro,
    toMatch: params.toMatch,
    toReview: params.toReview,
    newRequests: params.newRequests,
    refused: (params.refused ?? null) as RefusedInvoices | null,
    missingEmail: (params.missingEmail ?? null) as MissingEmail | null,
    reports: params.reports,
    home: fromCache ? null : readHome(params.home),
  };
}
