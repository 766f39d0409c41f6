import { describe, expect, it } from "vitest";
import {
  cancelButtonText,
  EMPTY_QUEUE,
  elapsedAt,
  isPending,
  labelOrDefault,
  pendingSuffixes,
  type QueueEntry,
  type QueueState,
  remainingSeconds,
  withEntry,
  withoutEntry,
  withoutRunning,
  withRunning,
} from "./queue";

const entry = (id: string, deadline: number, label = id): QueueEntry => ({ id, deadline, label });

describe("countdown", () => {
  it.each([
    [5000, 5],
    [4001, 5],
    [4000, 4],
    [3000, 3],
    [2001, 3],
    [999, 1],
    [1, 1],
    [0, 1],
    [-800, 1],
    [7000, 5],
  ])("%i ms left shows %i s", (left, seconds) => {
    expect(remainingSeconds(10_000 + left, 10_000)).toBe(seconds);
  });

  it("words the button as Annuler (3 s)", () => {
    expect(cancelButtonText(3)).toBe("Annuler (3 s)");
  });

  it("labels an entry scheduled without a label as a send", () => {
    expect(labelOrDefault(undefined)).toBe("Envoi programmé");
    expect(labelOrDefault("")).toBe("Envoi programmé");
    expect(labelOrDefault("Pointage programmé")).toBe("Pointage programmé");
  });
});

describe("queue state", () => {
  it("keeps scheduling order and replaces an entry scheduled again under the same id", () => {
    let state: QueueState = EMPTY_QUEUE;
    state = withEntry(state, entry("a", 5000));
    state = withEntry(state, entry("b", 6000));
    state = withEntry(state, entry("a", 9000, "again"));
    expect(state.scheduled).toEqual([entry("b", 6000), entry("a", 9000, "again")]);
    expect(withoutEntry(state, "missing")).toBe(state);
    expect(withoutEntry(state, "b").scheduled.map((e) => e.id)).toEqual(["a"]);
  });

  it("reports as elapsed exactly the entries whose deadline has passed", () => {
    const state = withEntry(withEntry(withEntry(EMPTY_QUEUE, entry("a", 5000)), entry("b", 7000)), entry("c", 4000));
    expect(elapsedAt(state, 4999).map((e) => e.id)).toEqual(["c"]);
    expect(elapsedAt(state, 5000).map((e) => e.id)).toEqual(["a", "c"]);
    expect(elapsedAt(state, 3000)).toEqual([]);
  });

  it("counts an id as pending while queued or running, running ids counted per run", () => {
    let state: QueueState = withEntry(EMPTY_QUEUE, entry("banque-ligne-1", 5000));
    expect(isPending(state, "banque-ligne-1")).toBe(true);
    state = withoutEntry(state, "banque-ligne-1");
    expect(isPending(state, "banque-ligne-1")).toBe(false);
    state = withRunning(withRunning(state, "x"), "x");
    state = withoutRunning(state, "x");
    expect(isPending(state, "x")).toBe(true);
    state = withoutRunning(state, "x");
    expect(isPending(state, "x")).toBe(false);
    expect(withoutRunning(state, "x")).toBe(state);
  });

  it("lists the pending ids under a prefix without the prefix, each once", () => {
    let state: QueueState = EMPTY_QUEUE;
    state = withEntry(state, entry("recette-annul-r1", 1));
    state = withEntry(state, entry("recette-4f1c", 1));
    state = withRunning(state, "recette-annul-r2");
    state = withRunning(state, "recette-annul-r1");
    expect(pendingSuffixes(state, "recette-annul-")).toEqual(["r1", "r2"]);
  });
});
