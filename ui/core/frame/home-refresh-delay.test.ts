import { describe, expect, it } from "vitest";
import { homeRefreshDelay } from "./home-refresh-delay";

const now = "2026-03-02T09:00:00Z";
const inSeconds = (s: number) => new Date(Date.parse(now) + s * 1000).toISOString();

describe("home refresh delay", () => {
  it.each<[string, { nextBoundary?: string | null; serverNow?: string | null } | null, number, number]>([
    ["a boundary 30 s away waits the 60 s minimum", { nextBoundary: inSeconds(30), serverNow: now }, 0, 60_000],
    ["a boundary 4 min away", { nextBoundary: inSeconds(240), serverNow: now }, 0, 240_000],
    ["time since the load is taken off", { nextBoundary: inSeconds(240), serverNow: now }, 60_000, 180_000],
    ["a boundary 10 min away waits at most 300 s", { nextBoundary: inSeconds(600), serverNow: now }, 0, 300_000],
    ["a boundary a year away too", { nextBoundary: inSeconds(365 * 86_400), serverNow: now }, 0, 300_000],
    ["but never below 60 s", { nextBoundary: inSeconds(100), serverNow: now }, 90_000, 60_000],
    ["no boundary", { serverNow: now }, 0, 300_000],
    ["a null boundary", { nextBoundary: null, serverNow: now }, 0, 300_000],
    ["an unreadable boundary", { nextBoundary: "demain", serverNow: now }, 0, 300_000],
    ["no home data", null, 0, 300_000],
  ])("%s", (_label, home, since, expected) => {
    expect(homeRefreshDelay(home, since)).toBe(expected);
  });
});
